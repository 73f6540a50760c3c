# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(mirvok_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# mirvok_test(NAME n LABEL unit|integration SOURCES ... [LIBS ...] [ENV ...]
#             [TIMEOUT seconds] [OWN_MAIN])
# One GoogleTest binary, its tests registered with CTest under the label.
# Tests run headless. OWN_MAIN: the binary brings its own main().
function(mirvok_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_LABEL MATCHES "^(unit|integration)$")
    message(FATAL_ERROR "mirvok_test(${T_NAME}): LABEL must be unit or integration")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    MIRVOK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MIRVOK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(env QT_QPA_PLATFORM=offscreen ${T_ENV})
  if(MIRVOK_SANITIZE MATCHES "thread")
    # Qt's own threads hand memory over where the tool cannot see it (see the file); the longer
    # history lets it name both sides of a report.
    list(APPEND env
      "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/tsan.supp:history_size=7")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# mirvok_bench(NAME n SOURCES ... [LIBS ...]): a Google Benchmark program, never run by CTest.
function(mirvok_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every folder below DIR (at any depth) that has a CMakeLists.txt, in path order.
# Those files never add_subdirectory() themselves.
function(mirvok_add_tree dir)
  file(GLOB_RECURSE lists ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(child ${list_file} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()
