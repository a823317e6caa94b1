# engine_stage: animation sequences and cel drawing, the palette cache.
qv_library(engine_stage
  SOURCES engine/VXAseq.cpp engine/VXCelBlit.cpp engine/VXCelEncode.cpp engine/VXCelSpans.cpp engine/VXPaletteCache.cpp
  DEPS platform_core)

# The fixture writer of animation resources and palettes.
qv_library(tools_aseq SOURCES tools/AseqBuilder.cpp)

qv_test(test_engine_stage
  SOURCES tests/engine/test_aseq.cpp tests/engine/test_cel_blit.cpp tests/engine/test_palette_cache.cpp tests/test_game_stub.cpp
  DEPS engine_stage tools_aseq)

add_executable(aseq_tool tools/aseq_tool.cpp)
target_link_libraries(aseq_tool PRIVATE tools_aseq)

qv_fuzz(fuzz_aseq SOURCES fuzz/fuzz_aseq.cpp DEPS engine_stage)

# Benchmarks may use SDL for their reference loops.
qv_bench(bench_engine_stage SOURCES bench/bench_engine_stage.cpp DEPS engine_stage tools_aseq PkgConfig::SDL2)
