# platform_draw: canvases and palettes, off-screen and window canvases,
# bitmaps, child windows and the display modes' host side.
qv_library(platform_draw
  SOURCES platform/VXCanvas.cpp platform/VXCanvasShapes.cpp platform/VXBlit.cpp platform/VXMemCanvas.cpp
          platform/VXWndCanvas.cpp platform/VXBitmap.cpp platform/VXWindow.cpp platform/VXWindowProc.cpp
          platform/VXDisplayMode.cpp
  DEPS platform_core host_display)

qv_test(test_platform_draw
  SOURCES tests/platform/test_canvas.cpp tests/platform/test_window.cpp tests/test_game_stub.cpp
  DEPS platform_draw)

# The SDL display end to end (software renderer, so pixels read back exactly;
# the video drivers' system libraries keep allocations to the end).
qv_sdl_test(test_display_sdl
  SOURCES tests/host/test_display_sdl.cpp tests/test_game_stub.cpp
  DEPS platform_draw
  ENV "SDL_RENDER_DRIVER=software;QV_MESSAGEBOX=stderr;ASAN_OPTIONS=detect_leaks=0")

qv_bench(bench_platform_draw SOURCES bench/bench_platform_draw.cpp bench/bench_game_stub.cpp
  DEPS platform_draw PkgConfig::SDL2 PkgConfig::PIXMAN)

qv_fuzz(fuzz_bitmap SOURCES fuzz/fuzz_bitmap.cpp tests/test_game_stub.cpp DEPS platform_draw)
