# Installs the program like a desktop program:
#   bin/                                  brontevaskil, brontevaskil-mini, brontevaskil-cli
#   share/brontevaskil/                   the manual and the data files of data/
#   share/applications/<id>.desktop       one menu entry per edition
#   share/metainfo/<id>.metainfo.xml      one AppStream description per edition
#   share/icons/hicolor/*/apps/           the icon, scalable and in fixed sizes
#   share/man/man1/                       a manual page per program (cmake/man_pages.cmake)
#   share/doc/brontevaskil/               copyright (the terms of LICENSE), changelog.gz, CHANGELOG.md
# The program looks for its files beside itself, then in the user's data folders, then in
# <prefix>/share/brontevaskil and the system data folders, so the prefix can be anywhere.
# `cpack -G DEB` in the build folder makes a Debian package of the same files.
include(GNUInstallDirs)

set(BRONTEVASKIL_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/brontevaskil)
set(BRONTEVASKIL_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brontevaskil)
# One version label everywhere: the program's, the package's and the metainfo's release.
string(REPLACE " " "" BRONTEVASKIL_PACKAGE_VERSION "${BRONTEVASKIL_VERSION_LABEL}")

install(TARGETS brontevaskil brontevaskil-mini brontevaskil-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET manual)
  install(FILES ${BRONTEVASKIL_MANUAL_PDF} DESTINATION ${BRONTEVASKIL_DATA_DESTINATION})
  install(FILES ${BRONTEVASKIL_ICONS_DIR}/brontevaskil.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size ${BRONTEVASKIL_ICON_SIZES})
    install(FILES ${BRONTEVASKIL_ICONS_DIR}/${size}x${size}/brontevaskil.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

# Files the program reads from its data folder (game catalogue, language file), when the
# project ships any.
file(GLOB brontevaskil_data_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
if(brontevaskil_data_files)
  install(FILES ${brontevaskil_data_files} DESTINATION ${BRONTEVASKIL_DATA_DESTINATION})
endif()
# the library of systems, one file per entry
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/systems DESTINATION ${BRONTEVASKIL_DATA_DESTINATION}
        FILES_MATCHING PATTERN "*.txt")

# The time of the commit built (or the SOURCE_DATE_EPOCH the caller gives): the date of the
# manual pages and of the files in the package, so that two builds of one commit agree.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(BRONTEVASKIL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_program(BRONTEVASKIL_GIT_EXECUTABLE git)
  set(BRONTEVASKIL_SOURCE_DATE_EPOCH "")
  if(BRONTEVASKIL_GIT_EXECUTABLE)
    execute_process(COMMAND ${BRONTEVASKIL_GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE BRONTEVASKIL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT BRONTEVASKIL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP BRONTEVASKIL_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()

include(${CMAKE_SOURCE_DIR}/packaging/debian/build_flags.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)

# The licence terms of LICENSE, in the machine-readable form Debian reads; the Debian
# changelog, compressed as Debian wants it; the project's changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
string(STRIP "${license_text}" license_text)
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " BRONTEVASKIL_LICENSE_TEXT " ${license_text}")
set(doc_out ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${doc_out}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${doc_out}/changelog @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
  OUTPUT ${doc_out}/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9n -c ${doc_out}/changelog > ${doc_out}/changelog.gz
  DEPENDS ${doc_out}/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${doc_out}/changelog.gz)
install(FILES ${doc_out}/copyright ${doc_out}/changelog.gz ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${BRONTEVASKIL_DOC_DESTINATION})

# brontevaskil_desktop_entry(<executable> <id> <name> <comment> <summary> <edition text>)
function(brontevaskil_desktop_entry exec id name comment summary edition_text)
  set(DESKTOP_EXEC ${exec})
  set(DESKTOP_NAME ${name})
  set(DESKTOP_COMMENT ${comment})
  set(APP_ID ${id})
  set(APP_SUMMARY ${summary})
  set(APP_EDITION_TEXT ${edition_text})
  set(out ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/brontevaskil.desktop.in ${out}/${id}.desktop @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/brontevaskil.metainfo.xml.in ${out}/${id}.metainfo.xml @ONLY)
  install(FILES ${out}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${out}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endfunction()

brontevaskil_desktop_entry(brontevaskil example.brontevaskil.brontevaskil "BRONTEVASKIL"
  "Genera, filtra, reduce y evalúa sistemas de apuestas de loterías de números"
  "Sistemas de apuestas para loterías de números"
  "Edición completa: ocho tipos de juego, juegos propios de un catálogo, hasta 90 números y de 2 a 12 números por apuesta.")
brontevaskil_desktop_entry(brontevaskil-mini example.brontevaskil.brontevaskil_mini "BRONTEVASKIL Mini"
  "Sistemas de apuestas para Primitiva y Bonoloto"
  "Sistemas de apuestas para Primitiva y Bonoloto"
  "Edición Mini: sólo Primitiva y Bonoloto, 49 números y 6 números por apuesta.")

# Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brontevaskil)
set(CPACK_PACKAGE_VENDOR "BRONTEVASKIL")
set(CPACK_PACKAGE_VERSION ${BRONTEVASKIL_PACKAGE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sistemas de apuestas para loterías de números")
# lines of at most 80 characters, as Debian's control files want them
set(CPACK_PACKAGE_DESCRIPTION
    "Genera, filtra con doce filtros de condiciones, reduce con garantía y evalúa
sistemas de apuestas de loterías de números. Incluye la edición completa, la
edición Mini (Primitiva y Bonoloto), la herramienta de línea de órdenes
brontevaskil-cli y el manual en PDF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "BRONTEVASKIL <soporte@brontevaskil.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins the programs load at run time, which no library they link names: the windows'
# platform plugin and the SQLite driver of the draw history (libqt6sql6 only recommends one
# driver, and another one would not do). The TLS and image-format plugins come with the
# libraries shlibdeps finds. The help and reports open through xdg-open.
set(BRONTEVASKIL_RUNTIME_PLUGIN_PACKAGES qt6-qpa-plugins libqt6sql6-sqlite)
list(JOIN BRONTEVASKIL_RUNTIME_PLUGIN_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
# Two packages of one commit are the same bytes: cpack dates every file of the package with
# SOURCE_DATE_EPOCH, which packaging/debian/reproducible.cmake sets to the commit's time
# unless the caller gives one.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/reproducible.cmake)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/reproducible.cmake.in ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
include(CPack)
