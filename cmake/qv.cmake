# Helpers that every module file uses.
#   qv_library(name SOURCES ... DEPS ...)   static library, includes relative to the root
#   qv_test(name SOURCES ... DEPS ...)      GoogleTest binary, one ctest entry
#   qv_bench(name SOURCES ... DEPS ...)     Google Benchmark binary (built, not run by ctest)
#   qv_sdl_test(name SOURCES ... DEPS ... ENV ...) SDL test, offscreen and under Xvfb
#   qv_xvfb_test(name SOURCES ... DEPS ... ENV ...) test that needs a real X server (Xvfb only)
#   qv_fuzz(name SOURCES ... DEPS ...)      libFuzzer target under clang; under gcc a replay
#                                           binary that runs fuzz/corpus/<name>/* as a ctest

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
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QV_SOURCE_DIR=${PROJECT_SOURCE_DIR};QV_BINARY_DIR=${PROJECT_BINARY_DIR};${A_ENV}")
endfunction()

# Runs a built test binary under its own X server with the X11 driver (when
# xvfb-run is installed). X server tests take turns, since xvfb-run -a
# chooses its display number racily.
function(qv_add_xvfb_run name env)
  find_program(QV_XVFB_RUN xvfb-run)
  if(QV_BUILD_TESTS AND QV_XVFB_RUN)
    add_test(NAME ${name}_xvfb COMMAND ${QV_XVFB_RUN} -a $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_xvfb PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb ENVIRONMENT "SDL_VIDEODRIVER=x11;${env}")
  endif()
endfunction()

# An SDL test run twice: with the offscreen driver, and under Xvfb.
function(qv_sdl_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  qv_test(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} ENV "SDL_VIDEODRIVER=offscreen;${A_ENV}")
  qv_add_xvfb_run(${name} "${A_ENV}")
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
  qv_add_xvfb_run(${name} "${A_ENV}")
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
