# game: the whole run from start-up to shutdown (gameMain).
qv_library(game SOURCES game/GameMain.cpp DEPS game_shell platform_core platform_draw platform_input platform_font engine_script)

if(QV_BUILD_TESTS)
  add_test(NAME check_layers COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh)
  # The check itself fails on planted faults.
  add_test(NAME check_layers_planted COMMAND ${PROJECT_SOURCE_DIR}/tests/scripts/check_layers_test.sh)
endif()
