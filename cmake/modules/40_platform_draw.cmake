# platform_draw: canvases and palettes, off-screen and window canvases,
# bitmaps, child windows and the display modes' host side.
qv_library(platform_draw
  SOURCES platform/draw/VXCanvas.cpp platform/draw/VXCanvasShapes.cpp platform/draw/VXBlit.cpp platform/draw/VXMemCanvas.cpp
          platform/draw/VXWndCanvas.cpp platform/draw/VXBitmap.cpp platform/draw/VXWindow.cpp platform/draw/VXWindowProc.cpp platform/draw/VXWindowFrame.cpp
          platform/draw/VXDisplayMode.cpp
  DEPS platform_core host_display)

qv_test(test_platform_draw
  SOURCES tests/platform/draw/test_canvas.cpp tests/platform/draw/test_window.cpp
  DEPS platform_draw)

# The SDL display end to end (software renderer, so pixels read back exactly;
# the video drivers' system libraries keep allocations to the end).
qv_sdl_test(test_display_sdl
  SOURCES tests/host/sdl/test_display_sdl.cpp
  DEPS platform_draw host_sdl
  ENV "SDL_RENDER_DRIVER=software;QV_MESSAGEBOX=stderr;ASAN_OPTIONS=detect_leaks=0")

qv_bench(bench_platform_draw SOURCES bench/bench_platform_draw.cpp
  DEPS platform_draw PkgConfig::SDL2 PkgConfig::PIXMAN)

qv_fuzz(fuzz_bitmap SOURCES fuzz/fuzz_bitmap.cpp DEPS platform_draw)
