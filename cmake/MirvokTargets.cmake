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

# mirvok_test_environment(out [TSAN_OPTIONS options] [VAR=value ...]): the environment of every
# test: headless Qt, the sanitizers' options of this build (with the test's own ThreadSanitizer
# options after them), then the extra variables.
function(mirvok_test_environment out)
  cmake_parse_arguments(E "" "TSAN_OPTIONS" "" ${ARGN})
  set(env QT_QPA_PLATFORM=offscreen)
  if(MIRVOK_SANITIZE MATCHES "thread")
    # The one suppression file (see there); the longer history lets the tool name both sides
    # of a report.
    set(tsan "suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/tsan.supp:history_size=7")
    if(E_TSAN_OPTIONS)
      string(APPEND tsan ":${E_TSAN_OPTIONS}")
    endif()
    list(APPEND env "TSAN_OPTIONS=${tsan}")
    # No session bus (an empty address): Qt's bus thread fills Qt's type registry while the
    # QML loader thread reads and grows it, both under Qt's own lock, wholly inside Qt (README).
    # The notifications road test names its private bus itself.
    list(APPEND env "DBUS_SESSION_BUS_ADDRESS=")
  endif()
  if(MIRVOK_SANITIZE MATCHES "address")
    # intercept_tls_get_addr=0: this toolchain's leak checker guesses where a dynamic TLS block
    # starts from its address alone; a block of a dlopened Qt library that happens to sit 16
    # bytes into a page is misread as a header and the checker crashes scanning the garbage
    # range at exit. Without the guess the blocks are left alone and leaks are still reported.
    list(APPEND env "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0")
  endif()
  if(MIRVOK_SANITIZE MATCHES "undefined")
    list(APPEND env "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
  set(${out} ${env} ${E_UNPARSED_ARGUMENTS} PARENT_SCOPE)
endfunction()

# Compile options of the tests' own code (test programs, their shared fixtures, the fuzz
# replays) and of the stand-in libraries (platform/backend, platform/card and their shared
# standin_common), each after the build type's; the client's own code keeps the build type's.
# In an optimised build the test code is half the build's compile time, most of it spent
# optimising and describing code that only drives the client: the tests take -O1 with line
# tables (file, line and function in every backtrace), compiled in less than half the time.
# In a build without optimisation (the sanitizers' Debug builds) a stand-in call is mostly JSON
# read and written through nlohmann's templates, whose every small function stays a real call,
# one the thread sanitizer enters and leaves: the stand-ins take -O1, which reads a request
# three to four times as fast while every memory access is still checked. Empty: the build
# type's flags (-DMIRVOK_TEST_FLAGS= or -DMIRVOK_STANDIN_FLAGS= to step through with locals).
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
  set(mirvok_test_flags_default "-O1;-g1")
  set(mirvok_standin_flags_default "")
else()
  set(mirvok_test_flags_default "")
  set(mirvok_standin_flags_default "-O1")
endif()
set(MIRVOK_TEST_FLAGS "${mirvok_test_flags_default}" CACHE STRING
  "Compile options of the tests' own code, after the build type's")
set(MIRVOK_STANDIN_FLAGS "${mirvok_standin_flags_default}" CACHE STRING
  "Compile options of the stand-in libraries, after the build type's")

# mirvok_build_file_definitions(target NAME=file ...): definitions of the target's sources
# that name files of the build (FILE: an absolute path below the build folder, generator
# expressions allowed) by their place in it, the build folder found when the program runs
# (tests/support/build_paths.h). A path compiled in would make the object's text differ from
# one clone to the next, so that it missed ccache in every other clone.
function(mirvok_build_file_definitions target)
  foreach(pair ${ARGN})
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} name)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${pair}" ${start} -1 file)
    target_compile_definitions(${target} PRIVATE
      "${name}=build_paths::inBuild(\"$<PATH:RELATIVE_PATH,${file},${CMAKE_BINARY_DIR}>\")")
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# Test sources a unity compile of a test program takes at once (1: each file alone).
set(MIRVOK_TEST_UNITY_BATCH 4 CACHE STRING "Sources of a test program compiled as one unit")

# mirvok_test_fixture(out source program libs...): the object library of a fixture source that
# several test programs share (a file named *_fixture.cpp below tests/), made by the first
# program that names it and compiled once for all of them, with that program's include folders
# and definitions (those set after mirvok_test() too).
function(mirvok_test_fixture out source program)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
  string(MAKE_C_IDENTIFIER "${rel}" id)
  set(lib objects_${id})
  if(NOT TARGET ${lib})
    add_library(${lib} OBJECT ${source})
    target_link_libraries(${lib} PRIVATE ${ARGN} GTest::gmock GTest::gtest)
    target_compile_options(${lib} PRIVATE ${MIRVOK_TEST_FLAGS})
    target_include_directories(${lib} PRIVATE $<TARGET_PROPERTY:${program},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${lib} PRIVATE $<TARGET_PROPERTY:${program},COMPILE_DEFINITIONS>)
  endif()
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# mirvok_test_unity_batches(target): the target's own .cpp files, in their order, as batch files
# of MIRVOK_TEST_UNITY_BATCH each, and the files taken into a batch no longer compiled alone.
# CMake's own unity files include each source by its absolute path, so their text (and the
# preprocessor's output) differs from one checkout to the next and a second clone misses
# ccache; these include them by a path relative to the batch file, the same in every clone,
# and are written only when their text changes.
function(mirvok_test_unity_batches target)
  get_target_property(unity ${target} UNITY_BUILD)
  if(unity STREQUAL "OFF")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/batches)
  file(MAKE_DIRECTORY ${folder})
  set(batch)
  set(number 0)
  list(APPEND sources "")  # flushes the last batch
  foreach(source IN LISTS sources)
    if(NOT source STREQUAL "")
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      get_source_file_property(skip ${path} SKIP_UNITY_BUILD_INCLUSION)
      if(path MATCHES "\\.cpp$" AND NOT skip)
        list(APPEND batch ${path})
      endif()
    endif()
    list(LENGTH batch size)
    if(size GREATER 0 AND (size EQUAL MIRVOK_TEST_UNITY_BATCH OR source STREQUAL ""))
      if(size GREATER 1)
        set(text "/* a unity batch of ${target}: see mirvok_test_unity_batches */\n")
        foreach(file ${batch})
          file(RELATIVE_PATH rel ${folder} ${file})
          string(APPEND text "#include \"${rel}\"\n")
        endforeach()
        set(out ${folder}/batch_${number}.cpp)
        file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
        set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
        target_sources(${target} PRIVATE ${out})
        math(EXPR number "${number} + 1")
      endif()
      set(batch)
    endif()
  endforeach()
endfunction()

# mirvok_test(NAME n LABEL unit|integration SOURCES ... [LIBS ...] [ENV ...]
#             [TIMEOUT seconds] [TSAN_OPTIONS options] [OWN_MAIN])
# One GoogleTest binary, its tests registered with CTest under the label.
# Tests run headless. OWN_MAIN: the binary brings its own main(). TSAN_OPTIONS: ThreadSanitizer
# options of these tests only, after the build's (the test says why).
# The program's own sources compile in unity batches of MIRVOK_TEST_UNITY_BATCH files (one
# compile reads the shared headers once for the batch); a file whose names clash with another's
# of the same program says so with SKIP_UNITY_BUILD_INCLUSION beside its mirvok_test().
function(mirvok_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME;LABEL;TIMEOUT;TSAN_OPTIONS" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_LABEL MATCHES "^(unit|integration)$")
    message(FATAL_ERROR "mirvok_test(${T_NAME}): LABEL must be unit or integration")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(sources)
  set(fixtures)
  foreach(source ${T_SOURCES})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(path MATCHES "^${CMAKE_SOURCE_DIR}/tests/.*_fixture\\.cpp$")
      mirvok_test_fixture(fixture ${path} ${T_NAME} ${T_LIBS})
      list(APPEND fixtures ${fixture})
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${fixtures} ${T_LIBS} GTest::gmock GTest::gtest)
  list(LENGTH sources count)
  if(MIRVOK_TEST_UNITY_BATCH GREATER 1 AND count GREATER 1)
    # At the end of the folder, once SKIP_UNITY_BUILD_INCLUSION and UNITY_BUILD OFF are set.
    # (A deferred call reads its arguments when it runs: the name goes in as text.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL mirvok_test_unity_batches [[${T_NAME}]])")
  endif()
  if(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${T_NAME} PRIVATE ${MIRVOK_TEST_FLAGS})
  # The cases are listed right after the program links, so the build lists them in parallel
  # and a listing that fails fails the build. Listed when ctest starts instead, one program
  # after another, the sanitize build's 248 listings took ctest 2 to 3.5 minutes before its
  # first test. A large sanitized program on a loaded machine needs far more than the default
  # 5 s (scripts/check-test-counts.sh makes the test command fail if one is left out anyway).
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
  # gtest_discover_tests flattens a list given among its PROPERTIES, so that only the first
  # variable would arrive: the environment is set by a file that CTest reads after the
  # discovery, on the tests it found.
  if(T_TSAN_OPTIONS)
    mirvok_test_environment(env TSAN_OPTIONS ${T_TSAN_OPTIONS} ${T_ENV})
  else()
    mirvok_test_environment(env ${T_ENV})
  endif()
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_environment.cmake)
  file(WRITE ${env_file}
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
  # One line for `scripts/test.sh whole`, which runs each program once with all its cases:
  # the program, its working folder, then its environment, separated by tabs.
  list(JOIN env "\t" env_fields)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test_programs/${T_NAME}.txt
    CONTENT "$<TARGET_FILE:${T_NAME}>\t${CMAKE_CURRENT_BINARY_DIR}\t${env_fields}\n")
endfunction()

# mirvok_fuzz(NAME n SOURCES ... [LIBS ...] [DEPENDS targets...] [INCLUDES dirs...]
#             CORPUS folder)
# A fuzz target: SOURCES define LLVMFuzzerTestOneInput (client_core is linked); DEPENDS are
# targets built first (one that writes a header the sources include, say); INCLUDES are more
# include folders (a stand-in's own sources, compiled in). The fuzz build
# (MIRVOK_BUILD_FUZZ, clang) makes the libFuzzer program n_fuzz for campaigns; every other
# build makes the replay program n_replay, which feeds each file of the checked-in corpus to
# the same function, registered with CTest as the test fuzz.n under the label fuzz.
function(mirvok_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS;DEPENDS;INCLUDES" ${ARGN})
  if(NOT F_NAME OR NOT F_SOURCES OR NOT F_CORPUS)
    message(FATAL_ERROR "mirvok_fuzz: NAME, SOURCES and CORPUS are required")
  endif()
  get_filename_component(corpus ${F_CORPUS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "mirvok_fuzz(${F_NAME}): no corpus folder ${corpus}")
  endif()
  # The support sources every target shares compile once, as one object library.
  set(support ${CMAKE_SOURCE_DIR}/fuzz/support)
  if(NOT TARGET fuzz_support)
    if(MIRVOK_BUILD_FUZZ)
      add_library(fuzz_support OBJECT ${support}/fuzz_check.cpp)
    else()
      add_library(fuzz_support OBJECT ${support}/fuzz_check.cpp ${support}/replay_main.cpp)
    endif()
    target_include_directories(fuzz_support PRIVATE ${CMAKE_SOURCE_DIR})
    if(NOT MIRVOK_BUILD_FUZZ)
      target_compile_options(fuzz_support PRIVATE ${MIRVOK_TEST_FLAGS})
    endif()
    target_link_libraries(fuzz_support PRIVATE client_core)
  endif()
  if(MIRVOK_BUILD_FUZZ)
    set(program ${F_NAME}_fuzz)
    add_executable(${program} ${F_SOURCES})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY MIRVOK_FUZZ_TARGETS "${F_NAME} ${corpus}")
  elseif(MIRVOK_BUILD_TESTS)
    set(program ${F_NAME}_replay)
    add_executable(${program} ${F_SOURCES})
    target_compile_options(${program} PRIVATE ${MIRVOK_TEST_FLAGS})
    add_test(NAME fuzz.${F_NAME} COMMAND ${program} ${corpus})
    mirvok_test_environment(env)
    set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300 ENVIRONMENT "${env}")
  else()
    return()
  endif()
  # Sources a target writes at build time lie at the same place below the build folder.
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
    ${F_INCLUDES})
  target_link_libraries(${program} PRIVATE fuzz_support client_core ${F_LIBS})
  if(F_DEPENDS)
    add_dependencies(${program} ${F_DEPENDS})
  endif()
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
