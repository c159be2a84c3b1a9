# The manual pages brontevaskil(1), brontevaskil-mini(1) and brontevaskil-cli(1), in Spanish,
# made at build time by help2man from the programs' own --help, so they say what the programs
# say (the tool's page has a subsection for each of its commands);
# the title is the program's name with the package's version (the programs' --version says
# "BRONTEVASKIL" and the edition's label). Compressed as Debian wants them; installed with the
# programs.
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip)
if(NOT HELP2MAN_EXECUTABLE OR NOT GZIP_EXECUTABLE)
  message(STATUS "help2man or gzip not found: no manual pages (scripts/setup installs them)")
  return()
endif()

set(BRONTEVASKIL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(man_pages)
# Spanish pages: help2man's Spanish catalogue names the sections (NOMBRE, SINOPSIS,
# DESCRIPCIÓN, "Órdenes de usuario") and the month, and finds the synopsis by the words
# "Modo de empleo:". The programs say "Uso:", so help2man runs each through a small script
# that words the first line so and makes each command of the tool a subsection
# (packaging/man/help_for_man.sed). The date is the commit's (SOURCE_DATE_EPOCH).
set(BRONTEVASKIL_MAN_LOCALE es_ES.UTF-8)
execute_process(COMMAND locale -a OUTPUT_VARIABLE available_locales ERROR_QUIET)
string(TOLOWER "${available_locales}" available_locales)
if(NOT available_locales MATCHES "es_es\\.utf-?8")
  message(WARNING "No es_ES.UTF-8 locale: the manual pages' section names stay in English (scripts/setup makes it)")
endif()
# brontevaskil_man_page(<target>): its NOMBRE, INFORMAR DE ERRORES and VÉASE TAMBIÉN sections
# come from packaging/man/<target>.h2m.
function(brontevaskil_man_page target)
  set(page ${BRONTEVASKIL_MAN_DIR}/${target}.1)
  set(sections ${CMAKE_SOURCE_DIR}/packaging/man/${target}.h2m)
  # named as the program, since help2man names the page after the file it runs
  set(wording ${BRONTEVASKIL_MAN_DIR}/programs/${target})
  file(GENERATE OUTPUT ${wording}
       CONTENT "#!/bin/sh\n\"$<TARGET_FILE:${target}>\" \"$@\" | sed -f \"${CMAKE_SOURCE_DIR}/packaging/man/help_for_man.sed\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRONTEVASKIL_MAN_DIR}
    # no display: the programs answer --help before they need one; the help is UTF-8
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            SOURCE_DATE_EPOCH=${BRONTEVASKIL_SOURCE_DATE_EPOCH}
            ${HELP2MAN_EXECUTABLE} --locale=${BRONTEVASKIL_MAN_LOCALE} --no-info --section=1 --include=${sections}
            "--version-string=${target} ${BRONTEVASKIL_PACKAGE_VERSION}" --output=${page} ${wording}
    COMMAND ${GZIP_EXECUTABLE} -9nf ${page}
    DEPENDS ${target} ${sections} ${CMAKE_SOURCE_DIR}/packaging/man/help_for_man.sed
    COMMENT "Manual page of ${target}"
    VERBATIM)
  set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()

brontevaskil_man_page(brontevaskil)
brontevaskil_man_page(brontevaskil-mini)
brontevaskil_man_page(brontevaskil-cli)
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
