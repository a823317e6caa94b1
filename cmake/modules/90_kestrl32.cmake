# The game layer and the program kestrl32.
qv_library(game SOURCES game/GameMain.cpp DEPS game_shell platform_core platform_draw platform_input platform_font engine_script)
add_executable(kestrl32 game/kestrl32_main.cpp)
target_link_libraries(kestrl32 PRIVATE game)

if(QV_BUILD_TESTS)
  # The real program through the SDL backend: starts, opens its window and
  # ends by itself; a second copy raises it. Terminate signals end it through
  # the normal shutdown; with no display and no driver asked for it says so.
  foreach(test kestrl32 signals no_display)
    add_test(NAME smoke_${test} COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_${test}.sh $<TARGET_FILE:kestrl32>)
    set_tests_properties(smoke_${test} PROPERTIES TIMEOUT 90)
  endforeach()
  # Its own X server killed under it (the server picks a free display itself).
  find_program(QV_XVFB Xvfb)
  if(QV_XVFB)
    add_test(NAME smoke_display_loss
      COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_display_loss.sh $<TARGET_FILE:kestrl32>)
    set_tests_properties(smoke_display_loss PROPERTIES TIMEOUT 90 RESOURCE_LOCK xvfb)
  endif()
endif()

if(QV_BUILD_TESTS)
  add_test(NAME check_layers COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh)
endif()
