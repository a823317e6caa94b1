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
  SOURCES tests/activities/kit_fixture.cpp tests/activities/test_puzzle_drags.cpp tests/activities/test_kit_faults.cpp
          tests/engine/script/script_fixture.cpp
  DEPS activities tools_aseq platform_input platform_font)
