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
qv_test(test_input_sdl SOURCES tests/host/test_keys_sdl.cpp tests/test_game_stub.cpp DEPS platform_input
  ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;QV_MESSAGEBOX=stderr;ASAN_OPTIONS=detect_leaks=0")
find_program(QV_XVFB_RUN xvfb-run)
if(QV_BUILD_TESTS AND QV_XVFB_RUN)
  add_test(NAME test_input_sdl_xvfb COMMAND ${QV_XVFB_RUN} -a $<TARGET_FILE:test_input_sdl>)
  set_tests_properties(test_input_sdl_xvfb PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;QV_MESSAGEBOX=stderr;ASAN_OPTIONS=detect_leaks=0")
endif()

qv_fuzz(fuzz_cursor_image SOURCES fuzz/fuzz_cursor_image.cpp platform/VXCursorImage.cpp)
