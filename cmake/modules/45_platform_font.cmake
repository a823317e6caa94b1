# platform_font: the system, bitmap ("NFNT") and TrueType fonts, their
# measuring, and the text hooks through which canvases draw them.
qv_library(platform_font
  SOURCES platform/font/VXFont.cpp platform/font/VXNFNTData.cpp platform/font/VXNFNTFont.cpp platform/font/VXTTFont.cpp
          platform/font/VXTextDraw.cpp
  DEPS platform_draw platform_files host_text)

qv_test(test_platform_font
  SOURCES tests/platform/font/test_ttfont.cpp tests/platform/font/test_nfnt.cpp tests/platform/font/test_text_draw.cpp
  DEPS platform_font tools_nfnt tools_rsc)

qv_fuzz(fuzz_nfnt SOURCES fuzz/fuzz_nfnt.cpp DEPS platform_font)

qv_bench(bench_platform_font SOURCES bench/bench_platform_font.cpp
  DEPS platform_font tools_nfnt PkgConfig::FREETYPE)
