# Compiles `#include "<HEADER>"` with only the include roots ROOTS and checks the outcome:
# ALLOWED must compile; REFUSED must fail because the header is not found (any other failure
# would prove nothing about the layers).
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/check.cpp "#include \"${HEADER}\"\n")
set(flags)
foreach(root ${ROOTS})
  list(APPEND flags -I${root})
endforeach()
# Qt's own headers are reachable from the layers that may use Qt; keep them out of the question
foreach(dir ${QT_DIRS})
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${WORK}/check.cpp
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(OUTCOME STREQUAL "ALLOWED")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be reachable:\n${errors}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} compiled, but this layer must not see it")
  endif()
  string(FIND "${errors}" "${HEADER}" mentioned)
  if(NOT errors MATCHES "No such file or directory|file not found" OR mentioned EQUAL -1)
    message(FATAL_ERROR "${HEADER} failed for another reason:\n${errors}")
  endif()
endif()
