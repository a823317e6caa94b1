# engine_transition: the composite display object and the transition window
# (the stage the program builds) with its timed scene effects (dissolve,
# iris, wipe, shake) and the slot of the running effect.
qv_library(engine_transition
  SOURCES engine/transition/VXTransitionEffects.cpp engine/transition/VXEffectSlot.cpp engine/transition/VXTransitionWindow.cpp
          engine/transition/VXMultiTrinket.cpp engine/transition/VXMultiTrinketInput.cpp engine/transition/VXMultiTrinketMembers.cpp
  DEPS engine_stage engine_script platform_draw platform_core)

qv_test(test_engine_transition
  SOURCES tests/engine/transition/test_transition_effects.cpp tests/engine/transition/test_effect_slot.cpp
  DEPS engine_transition)

qv_test(test_transition_stage
  SOURCES tests/engine/transition/test_transition_window.cpp tests/engine/transition/test_multi_trinket.cpp
          tests/engine/transition/transition_fixture.cpp
  DEPS engine_transition tools_aseq)

qv_bench(bench_engine_transition SOURCES bench/bench_engine_transition.cpp
  DEPS engine_transition)

# The composite's script members, driven by a script.
qv_test(test_multi_trinket_members
  SOURCES tests/engine/transition/test_multi_trinket_members.cpp tests/engine/transition/transition_fixture.cpp
  DEPS engine_transition engine_script tools_aseq)
