# platform_input: the frame's keyboard and mouse handling (engine key codes,
# held keys, key state), cursors, and the menu model.
qv_library(platform_input
  SOURCES platform/VXKeyboard.cpp platform/VXFrameInput.cpp platform/VXCursor.cpp platform/VXCursorImage.cpp
          platform/VXMenu.cpp platform/VXPopupMenu.cpp
  DEPS platform_draw platform_files platform_core host_cursor)

qv_test(test_platform_input
  SOURCES tests/platform/test_keyboard.cpp tests/platform/test_frame_input.cpp tests/platform/test_menu.cpp
          tests/platform/test_cursor.cpp tests/test_game_stub.cpp
  DEPS platform_input tools_rsc)

# Typed text and Escape through the SDL backend: offscreen, and under Xvfb
# with the X11 driver when xvfb-run is installed.
qv_sdl_test(test_input_sdl SOURCES tests/host/test_keys_sdl.cpp tests/test_game_stub.cpp DEPS platform_input
  ENV "SDL_AUDIODRIVER=dummy;QV_MESSAGEBOX=stderr;ASAN_OPTIONS=detect_leaks=0")

qv_fuzz(fuzz_cursor_image SOURCES fuzz/fuzz_cursor_image.cpp platform/VXCursorImage.cpp)
