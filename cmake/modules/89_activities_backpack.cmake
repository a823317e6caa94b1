# activities_backpack: the backpack RBackPack and its three leaf actions;
# installed by the activities' install function.
qv_library(activities_backpack
  SOURCES activities/backpack/RBackPack.cpp activities/backpack/BackPackActions.cpp activities/backpack/Backpack.cpp
  DEPS activities_puzzle game_actions game_shell engine_stock engine_transition engine_stage engine_script engine_object)

# The backpack and its actions on the headless stage, with a player made
# through the world port and recording sound hooks.
qv_test(test_activities_backpack
  SOURCES tests/activities/backpack/test_backpack.cpp tests/activities/backpack/test_backpack_actions.cpp
          tests/activities/backpack/backpack_fixture.cpp tests/engine/script/script_fixture.cpp
  DEPS activities_backpack app_wiring tools_aseq tools_rsc platform_input platform_font)
