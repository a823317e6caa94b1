# engine_stage: display objects and the stage, backgrounds, animation
# sequences with their cel drawing, animation playback, the palette cache.
qv_library(engine_stage
  SOURCES engine/stage/VXAseq.cpp engine/stage/VXCelBlit.cpp engine/stage/VXCelHitTest.cpp engine/stage/VXCelEdit.cpp engine/stage/VXCelEncode.cpp engine/stage/VXCelSpans.cpp engine/stage/VXPaletteCache.cpp
          engine/stage/VXAseqDraw.cpp engine/stage/VXBackground.cpp engine/stage/VXTrinket.cpp engine/stage/VXTrinketDraw.cpp
          engine/stage/VXTrinketWindow.cpp engine/stage/VXTrinketWindowInput.cpp engine/stage/VXAseqResource.cpp
          engine/stage/VXAnimation.cpp engine/stage/VXAnimationTick.cpp engine/stage/VXAnimationSound.cpp engine/stage/VXAnimationDraw.cpp
          engine/stage/VXAnimationEdit.cpp engine/stage/VXAnimationMembers.cpp
  DEPS engine_script platform_draw platform_sound platform_files)

qv_test(test_engine_stage
  SOURCES tests/engine/stage/test_aseq.cpp tests/engine/stage/test_cel_blit.cpp tests/engine/stage/test_palette_cache.cpp
          tests/engine/stage/test_stage.cpp tests/engine/stage/test_animation.cpp tests/engine/stage/test_animation_sound.cpp
          tests/engine/stage/test_animation_script.cpp
  DEPS engine_stage engine_script tools_aseq tools_wave)

qv_fuzz(fuzz_aseq SOURCES fuzz/fuzz_aseq.cpp DEPS engine_stage)

# Benchmarks may use SDL for their reference loops.
qv_bench(bench_engine_stage SOURCES bench/bench_engine_stage.cpp
  DEPS engine_stage tools_aseq PkgConfig::SDL2)

# "RRGB" palettes and the palette cache.
qv_fuzz(fuzz_palette SOURCES fuzz/fuzz_palette.cpp DEPS engine_stage)
