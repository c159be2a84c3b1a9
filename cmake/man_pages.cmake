# The manual pages brontevaskil(1), brontevaskil-mini(1) and brontevaskil-cli(1), made at
# build time by help2man from the programs' own --help, so they say what the programs say;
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
# brontevaskil_man_page(<target>): its NAME, REPORTING BUGS and SEE ALSO sections come from
# packaging/man/<target>.h2m.
function(brontevaskil_man_page target)
  set(page ${BRONTEVASKIL_MAN_DIR}/${target}.1)
  set(sections ${CMAKE_SOURCE_DIR}/packaging/man/${target}.h2m)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRONTEVASKIL_MAN_DIR}
    # no display: the programs answer --help before they need one; the help is UTF-8
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            ${HELP2MAN_EXECUTABLE} --locale=C.UTF-8 --no-info --section=1 --include=${sections}
            "--version-string=${target} ${BRONTEVASKIL_PACKAGE_VERSION}" --output=${page}
            $<TARGET_FILE:${target}>
    COMMAND ${GZIP_EXECUTABLE} -9nf ${page}
    DEPENDS ${target} ${sections}
    COMMENT "Manual page of ${target}"
    VERBATIM)
  set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()

brontevaskil_man_page(brontevaskil)
brontevaskil_man_page(brontevaskil-mini)
brontevaskil_man_page(brontevaskil-cli)
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
