# cmake -DCOMPILER=... -DSOURCE=... -DINCLUDES="a;b" -DEXPECT=pass|fail -P check_compiles.cmake
# Compiles one file for syntax only and fails unless the outcome is the expected one.
set(args -std=c++20 -fsyntax-only)
foreach(dir ${INCLUDES})
  list(APPEND args -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} ${args} ${SOURCE} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "pass" AND NOT result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} should compile:\n${err}")
elseif(EXPECT STREQUAL "fail" AND result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiled, but its record does not match its event")
endif()
