# Debian's build flags for a package build (-DBRONTEVASKIL_DEBIAN_FLAGS=ON, which
# scripts/package turns on): the hardening flags dpkg-buildflags gives with every hardening
# feature on (fortified functions, stack protector, format checks, RELRO and BIND_NOW) and
# the file-prefix map that keeps build paths out of the programs. The programs parse files
# from anywhere. The optimisation level stays the project's.
option(BRONTEVASKIL_DEBIAN_FLAGS "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
if(NOT BRONTEVASKIL_DEBIAN_FLAGS)
  return()
endif()
find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags REQUIRED)

# dpkg-buildflags --get NAME, run where the sources are so that the prefix map names them
function(brontevaskil_debian_flags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS_EXECUTABLE} --get ${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # the project's own optimisation and debug settings stay
  list(FILTER flags EXCLUDE REGEX "^-O[0-9s]?$|^-g$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

brontevaskil_debian_flags(CPPFLAGS cppflags)
brontevaskil_debian_flags(CXXFLAGS cxxflags)
brontevaskil_debian_flags(LDFLAGS ldflags)
target_compile_options(brontevaskil_settings INTERFACE ${cppflags} ${cxxflags})
target_link_options(brontevaskil_settings INTERFACE ${ldflags})
message(STATUS "Debian build flags: ${cppflags} ${cxxflags} | ${ldflags}")
