# Checks that every tracked C++ file is formatted as .clang-format says:
#   cmake -DSOURCE_DIR=<root> -DGIT=<git> -DCLANG_FORMAT=<clang-format> -P format_check.cmake
# Without git, clang-format or a git checkout it says "format check skipped" (the test is then
# reported as skipped, not passed).
cmake_policy(SET CMP0007 NEW)  # lists keep no empty entries; a script starts without policies
foreach(tool GIT CLANG_FORMAT)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message("format check skipped: ${tool} not found")
    return()
  endif()
endforeach()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} -c core.quotePath=false ls-files -- "*.cpp" "*.h"
                RESULT_VARIABLE listed OUTPUT_VARIABLE files ERROR_VARIABLE why)
if(NOT listed EQUAL 0)
  message("format check skipped: no git checkout (${why})")
  return()
endif()
string(REPLACE "\n" ";" files "${files}")
list(FILTER files EXCLUDE REGEX "^$")
# a file deleted but not yet committed is no longer there to check
set(present)
foreach(file ${files})
  if(EXISTS "${SOURCE_DIR}/${file}")
    list(APPEND present "${file}")
  endif()
endforeach()
set(files ${present})
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "git lists no C++ file under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Files not formatted (clang-format -i on them fixes it):\n${errors}")
endif()
message("${count} files formatted")
