# activities_puzzle: the puzzle kit
# (answers, containers, the puzzle, attribute containers) and the hot spot.
qv_library(activities_puzzle
  SOURCES activities/puzzle/ObjectRef.cpp activities/puzzle/RAnswer.cpp activities/puzzle/RAnswerMembers.cpp activities/puzzle/RContainer.cpp
          activities/puzzle/RAttributeContainer.cpp activities/puzzle/RAttributeContainerMembers.cpp activities/puzzle/RPuzzleSet.cpp
          activities/puzzle/RPuzzle.cpp activities/puzzle/RPuzzlePlay.cpp activities/puzzle/RPuzzleMembers.cpp activities/puzzle/RHotSpot.cpp
          activities/puzzle/RGraphicAnswer.cpp activities/puzzle/RGraphicTextAnswer.cpp activities/puzzle/RStackingContainer.cpp activities/puzzle/RVerticalContainer.cpp
          activities/puzzle/RDoubleGraphicTextAnswer.cpp activities/puzzle/RGridContainer.cpp
          activities/puzzle/Activities.cpp
  DEPS game_shell engine_stock engine_transition engine_stage engine_script engine_object platform_draw)

# The kit on the headless stage: scenes of answers dragged onto containers,
# every member from scripts, the faults it guards against, the hot spot.
qv_test(test_activities
  SOURCES tests/activities/puzzle/kit_fixture.cpp tests/activities/puzzle/test_puzzle_drags.cpp tests/activities/puzzle/test_kit_faults.cpp tests/activities/puzzle/test_kit_members.cpp tests/activities/puzzle/test_answer.cpp tests/activities/puzzle/test_attribute_container.cpp tests/activities/puzzle/test_puzzle_sets.cpp tests/activities/puzzle/test_hot_spot.cpp tests/activities/puzzle/test_card_answers.cpp tests/activities/puzzle/test_stacking_container.cpp tests/activities/puzzle/test_vertical_container.cpp tests/activities/puzzle/test_double_answer.cpp tests/activities/puzzle/test_grid_container.cpp
          tests/engine/script/script_fixture.cpp
  DEPS activities_puzzle tools_aseq platform_input platform_font)

# The kit in the demo, played headless through the program's own start.
qv_test(test_activities_demo SOURCES tests/game/demo_run.cpp tests/activities/puzzle/test_demo_grove.cpp DEPS app_wiring)
if(TARGET test_activities_demo)
  target_compile_definitions(test_activities_demo PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_demo demo_content)
endif()

# Grid pieces of any attribute text on grids of any small size.
qv_fuzz(fuzz_grid_piece SOURCES fuzz/fuzz_grid_piece.cpp DEPS activities_puzzle tools_world)

# The demo's puzzle corner, solved headless through the program's own start.
qv_test(test_activities_demo_puzzle SOURCES tests/game/demo_run.cpp tests/activities/puzzle/test_demo_puzzle.cpp
        DEPS app_wiring golden_check)
if(TARGET test_activities_demo_puzzle)
  target_compile_definitions(test_activities_demo_puzzle PRIVATE QV_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
  add_dependencies(test_activities_demo_puzzle demo_content)
endif()
