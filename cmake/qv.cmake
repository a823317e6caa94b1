# Helpers that every module file uses.
#   qv_library(name SOURCES ... DEPS ...)   static library, includes relative to the root
#   qv_test(name SOURCES ... DEPS ...)      GoogleTest binary, one ctest entry per test case
#   qv_bench(name SOURCES ... DEPS ...)     Google Benchmark binary (built, not run by ctest)
#   qv_sdl_test(name SOURCES ... DEPS ... ENV ...) SDL test, offscreen and under Xvfb
#   qv_xvfb_test(name SOURCES ... DEPS ... ENV ...) test that needs a real X server (Xvfb only)
#   qv_fuzz(name SOURCES ... DEPS ...)      libFuzzer target under clang; under gcc a replay
#                                           binary that runs fuzz/corpus/<name>/* as a ctest
include(GoogleTest)

function(qv_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

function(qv_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  qv_discover_cases(${name} ${name} "QV_SOURCE_DIR=${PROJECT_SOURCE_DIR};QV_BINARY_DIR=${PROJECT_BINARY_DIR};${A_ENV}" "" "")
endfunction()

# Every case of a GoogleTest binary becomes its own ctest entry, named
# <prefix>.<Suite>.<Case>, so ctest lists and times each one. The cases are
# listed when ctest starts (the build never runs a test binary), and the
# environment and other properties are set on them after that listing: the
# list form of ENVIRONMENT does not survive gtest_discover_tests' PROPERTIES.
# The cases of one binary take turns (a lock named by the prefix, with the
# extra locks): they were written to run one after the other and some share
# scratch files by name.
function(qv_discover_cases target prefix env locks extra_properties)
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}." TEST_LIST ${prefix}_cases DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${prefix}_properties.cmake)
  set(all_locks ${prefix} ${locks})
  file(WRITE ${file} "if(${prefix}_cases)\n"
    "  set_tests_properties(\${${prefix}_cases} PROPERTIES ENVIRONMENT [==[${env}]==]\n"
    "    RESOURCE_LOCK [==[${all_locks}]==] ${extra_properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# The X11 cases of a test binary: each runs through tests/run_test.sh, which
# starts an X server for the case (not for the listing). X server tests take
# turns, since xvfb-run -a chooses its display number racily.
function(qv_add_xvfb_cases name env)
  find_program(QV_XVFB_RUN xvfb-run)
  if(QV_BUILD_TESTS AND QV_XVFB_RUN)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/run_test.sh)
    qv_discover_cases(${name} ${name}_xvfb "QV_TEST_XVFB=1;SDL_VIDEODRIVER=x11;${env}" xvfb "TIMEOUT 60")
  endif()
endfunction()

# An SDL test run twice: with the offscreen driver, and under Xvfb.
function(qv_sdl_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  qv_test(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} ENV "SDL_VIDEODRIVER=offscreen;${A_ENV}")
  qv_add_xvfb_cases(${name} "${A_ENV}")
endfunction()

# A test that needs a real X server: built always, run only under Xvfb.
function(qv_xvfb_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  qv_add_xvfb_cases(${name} "${A_ENV}")
endfunction()

function(qv_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT QV_BUILD_BENCH OR NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

function(qv_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  if(QV_FUZZ_WITH_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  endif()
  if(QV_BUILD_TESTS)
    # Every saved input (crash reproducers included) replays as a regression test.
    add_test(NAME ${name}_corpus COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
endfunction()
