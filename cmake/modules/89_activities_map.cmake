# activities_map: the map path (the script class "RIWS2Map") and the leaf
# action "IWS2MapAction" that runs one of its moves, with their install
# function.
qv_library(activities_map
  SOURCES activities/map/RIWS2Map.cpp activities/map/RIWS2MapMembers.cpp activities/map/IWS2MapAction.cpp
          activities/map/MapActivities.cpp
  DEPS game_shell game_actions engine_transition engine_stage engine_script engine_object platform_draw host_core)

# The map on the headless stage: the growing line in time, its end, the
# drawn path in its colours, every member; the action in groups.
qv_test(test_activities_map
  SOURCES tests/activities/map/map_fixture.cpp tests/activities/map/test_map.cpp tests/activities/map/test_map_action.cpp
          tests/game/actions/action_fixture.cpp tests/engine/script/script_fixture.cpp
  DEPS activities_map engine_stock platform_input platform_font tools_wave tools_aseq tools_smk)

# The map scene of the demo, played headless through the program's own start.
qv_test(test_activities_map_demo SOURCES tests/game/demo_run.cpp tests/activities/map/test_demo_map.cpp
        DEPS app_wiring golden_check)
if(TARGET test_activities_map_demo)
  target_compile_definitions(test_activities_map_demo PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_map_demo demo_content)
endif()
