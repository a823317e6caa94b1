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
