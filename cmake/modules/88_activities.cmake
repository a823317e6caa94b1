# activities: the game's activity classes, starting with the puzzle kit
# (answers, containers, the puzzle, attribute containers) and the hot spot.
qv_library(activities
  SOURCES activities/ObjectRef.cpp activities/RAnswer.cpp activities/RAnswerMembers.cpp activities/RContainer.cpp
          activities/RAttributeContainer.cpp activities/RAttributeContainerMembers.cpp activities/RPuzzleSet.cpp
          activities/RPuzzle.cpp activities/RPuzzlePlay.cpp activities/RPuzzleMembers.cpp activities/RHotSpot.cpp
          activities/Activities.cpp
  DEPS game_shell engine_stock engine_transition engine_stage engine_script engine_object platform_draw)

# The kit on the headless stage: scenes of answers dragged onto containers,
# every member from scripts, the faults it guards against, the hot spot.
qv_test(test_activities
  SOURCES tests/activities/kit_fixture.cpp tests/activities/test_puzzle_drags.cpp tests/activities/test_kit_faults.cpp tests/activities/test_kit_members.cpp tests/activities/test_answer.cpp tests/activities/test_attribute_container.cpp tests/activities/test_puzzle_sets.cpp tests/activities/test_hot_spot.cpp
          tests/engine/script/script_fixture.cpp
  DEPS activities tools_aseq platform_input platform_font)

# The kit in the demo, played headless through the program's own start.
qv_test(test_activities_demo SOURCES tests/game/demo_run.cpp tests/activities/test_demo_grove.cpp DEPS app_wiring)
if(TARGET test_activities_demo)
  target_compile_definitions(test_activities_demo PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_demo demo_content)
endif()
