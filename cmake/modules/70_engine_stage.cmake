# engine_stage: display objects and the stage, backgrounds, animation
# sequences with their cel drawing, animation playback, the palette cache.
qv_library(engine_stage
  SOURCES engine/VXAseq.cpp engine/VXCelBlit.cpp engine/VXCelEncode.cpp engine/VXCelSpans.cpp engine/VXPaletteCache.cpp
          engine/VXAseqDraw.cpp engine/VXBackground.cpp engine/VXTrinket.cpp engine/VXTrinketDraw.cpp
          engine/VXTrinketWindow.cpp engine/VXTrinketWindowInput.cpp engine/VXAseqResource.cpp
          engine/VXAnimation.cpp engine/VXAnimationTick.cpp engine/VXAnimationSound.cpp engine/VXAnimationDraw.cpp
          engine/VXAnimationEdit.cpp engine/VXAnimationScript.cpp
  DEPS engine_core platform_draw platform_sound platform_files)

# The fixture writer of animation resources and palettes.
qv_library(tools_aseq SOURCES tools/AseqBuilder.cpp)

qv_test(test_engine_stage
  SOURCES tests/engine/test_aseq.cpp tests/engine/test_cel_blit.cpp tests/engine/test_palette_cache.cpp
          tests/engine/test_stage.cpp tests/engine/test_animation.cpp tests/engine/test_animation_sound.cpp
          tests/engine/test_animation_script.cpp tests/test_game_stub.cpp
  DEPS engine_stage engine_script tools_aseq tools_wave)

add_executable(aseq_tool tools/aseq_tool.cpp)
target_link_libraries(aseq_tool PRIVATE tools_aseq)

qv_fuzz(fuzz_aseq SOURCES fuzz/fuzz_aseq.cpp DEPS engine_stage)

# Benchmarks may use SDL for their reference loops.
qv_bench(bench_engine_stage SOURCES bench/bench_engine_stage.cpp bench/bench_game_stub.cpp
  DEPS engine_stage tools_aseq PkgConfig::SDL2)
