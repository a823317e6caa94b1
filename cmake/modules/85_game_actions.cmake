# game_actions: timed script work as trees of actions: the action model and
# its registry of leaf classes, the script classes "RCompositeAction",
# "RQueue" and "RRandomAction", and the timing, object-model, media and
# resource-cache leaves (the port's caching reaches them through
# game/actions/CachePort.h).
qv_library(game_actions
  SOURCES game/actions/Action.cpp game/actions/ActionRegistry.cpp game/actions/ActionGroup.cpp
          game/actions/ActionRef.cpp game/actions/RCompositeAction.cpp game/actions/RQueue.cpp
          game/actions/RRandomAction.cpp game/actions/LeafArgs.cpp game/actions/Retire.cpp
          game/actions/TimingActions.cpp game/actions/ObjectActions.cpp game/actions/MediaActions.cpp
          game/actions/CacheActions.cpp game/actions/ActionClasses.cpp
  DEPS engine_object engine_script engine_stage engine_stock engine_movie platform_core platform_files
       platform_sound host_core)

# Content discovery installs the sound action's resolver; the game registers
# the leaf classes at its start.
target_link_libraries(game_shell PUBLIC game_actions)

qv_test(test_game_actions
  SOURCES tests/game/actions/action_fixture.cpp tests/game/actions/test_action_groups.cpp tests/game/actions/test_leaf_actions.cpp tests/game/actions/test_media_actions.cpp tests/game/actions/test_cache_actions.cpp
          tests/engine/script/script_fixture.cpp
  DEPS game_actions engine_stock engine_script platform_input platform_font tools_wave tools_aseq tools_smk)

qv_fuzz(fuzz_action_tree SOURCES fuzz/fuzz_action_tree.cpp DEPS game_actions)

# Leaf classes provided by the game's classes before the places are made.
if(TARGET test_game_actions)
  target_sources(test_game_actions PRIVATE tests/game/actions/test_registry_provide.cpp)
endif()
