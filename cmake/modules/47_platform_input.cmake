# platform_input: the frame's keyboard and mouse handling (engine key codes,
# held keys, key state), cursors, and the menu model.
qv_library(platform_input
  SOURCES platform/input/VXKeyboard.cpp platform/input/VXFrameInput.cpp platform/input/VXCursor.cpp platform/input/VXCursorImage.cpp
          platform/input/VXMenu.cpp platform/input/VXPopupMenu.cpp
  DEPS platform_draw platform_files platform_core host_cursor)

qv_test(test_platform_input
  SOURCES tests/platform/input/test_keyboard.cpp tests/platform/input/test_frame_input.cpp tests/platform/input/test_menu.cpp
          tests/platform/input/test_cursor.cpp
  DEPS platform_input tools_rsc)

# Typed text and Escape through the SDL backend: offscreen, and under Xvfb
# with the X11 driver when xvfb-run is installed.
qv_sdl_test(test_input_sdl SOURCES tests/host/sdl/test_keys_sdl.cpp DEPS platform_input host_sdl
  ENV "SDL_AUDIODRIVER=dummy;QV_MESSAGEBOX=stderr;ASAN_OPTIONS=detect_leaks=0")

qv_fuzz(fuzz_cursor_image SOURCES fuzz/fuzz_cursor_image.cpp platform/input/VXCursorImage.cpp)
