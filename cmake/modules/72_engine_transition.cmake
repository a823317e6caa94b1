# engine_transition: the composite display object and the transition window
# (the stage the program builds) with its timed scene effects (dissolve,
# iris, wipe, shake) and the slot of the running effect.
qv_library(engine_transition
  SOURCES engine/VXTransitionEffects.cpp engine/VXEffectSlot.cpp engine/VXTransitionWindow.cpp
          engine/VXMultiTrinket.cpp engine/VXMultiTrinketInput.cpp engine/VXMultiTrinketScript.cpp
  DEPS engine_stage engine_core platform_draw platform_core)

qv_test(test_engine_transition
  SOURCES tests/engine/test_transition_effects.cpp tests/engine/test_effect_slot.cpp tests/test_game_stub.cpp
  DEPS engine_transition)

qv_test(test_transition_stage
  SOURCES tests/engine/test_transition_window.cpp tests/engine/test_multi_trinket.cpp
          tests/engine/transition_fixture.cpp tests/test_game_stub.cpp
  DEPS engine_transition tools_aseq)

qv_bench(bench_engine_transition SOURCES bench/bench_engine_transition.cpp bench/bench_game_stub.cpp
  DEPS engine_transition)
