# What the player sees: pictures checked against small PNG files under
# tests/golden (tests/golden.h), and the demo played headless from a replay
# of timed input.
if(QV_BUILD_TESTS)
  qv_library(golden_check SOURCES tests/golden.cpp DEPS tools_png host_display GTest::gtest)
  target_include_directories(golden_check PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(golden_check PRIVATE QV_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/golden")
endif()

qv_test(test_golden SOURCES tests/tools/test_png_golden.cpp DEPS golden_check platform_draw host_files)

qv_test(test_demo_headless
  SOURCES tests/game/demo_run.cpp tests/game/test_demo_frames.cpp tests/game/test_demo_replay.cpp
  DEPS app_wiring golden_check)
if(TARGET test_demo_headless)
  target_compile_definitions(test_demo_headless PRIVATE QV_DEMO_DIR="${QV_DEMO_DIR}")
  add_dependencies(test_demo_headless demo_content)
endif()


# The demo's greeting, an action queue over its title screen.
qv_test(test_demo_greeting SOURCES tests/game/demo_run.cpp tests/game/test_demo_greeting.cpp DEPS app_wiring golden_check)
if(TARGET test_demo_greeting)
  target_compile_definitions(test_demo_greeting PRIVATE QV_DEMO_DIR="${QV_DEMO_DIR}")
  add_dependencies(test_demo_greeting demo_content)
endif()

# The backpack in the demo, played headless through the program's own start.
qv_test(test_backpack_demo SOURCES tests/game/demo_run.cpp tests/activities/backpack/test_demo_backpack.cpp
        DEPS app_wiring golden_check)
if(TARGET test_backpack_demo)
  target_compile_definitions(test_backpack_demo PRIVATE QV_DEMO_DIR="${QV_DEMO_DIR}")
  add_dependencies(test_backpack_demo demo_content)
endif()
