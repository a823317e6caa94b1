# activities_anim: the script animation "RAnimation" (frame notification,
# click-to-carry, painting into the background) and the leaves that drive
# animations ("AnimAction" and the move actions), with their install function.
qv_library(activities_anim
  SOURCES activities/anim/RAnimation.cpp activities/anim/RAnimationMembers.cpp activities/anim/AnimActions.cpp
          activities/anim/AnimActivities.cpp
  DEPS game_shell game_actions engine_stage engine_script engine_object platform_draw)

# On the headless stage of the action tests, by script and "debug.txt" lines.
qv_test(test_activities_anim
  SOURCES tests/activities/anim/test_animation.cpp tests/activities/anim/test_move_actions.cpp
          tests/activities/anim/test_anim_action.cpp
          tests/game/actions/action_fixture.cpp tests/engine/script/script_fixture.cpp
  DEPS activities_anim engine_stock platform_input platform_font tools_wave tools_aseq tools_smk)

# The animation classes in the demo, played headless through the program's own start.
qv_test(test_activities_anim_demo SOURCES tests/game/demo_run.cpp tests/activities/anim/test_demo_motion.cpp DEPS app_wiring)
if(TARGET test_activities_anim_demo)
  target_compile_definitions(test_activities_anim_demo PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_anim_demo demo_content)
endif()
