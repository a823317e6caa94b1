# The game layer and the program kestrl32.
qv_library(game SOURCES game/GameMain.cpp DEPS game_shell platform_core platform_draw platform_input platform_font engine_script)
add_executable(kestrl32 game/kestrl32_main.cpp)
target_link_libraries(kestrl32 PRIVATE game)

if(QV_BUILD_TESTS)
  # The real program through the SDL backend: starts, opens its window and ends on a close request.
  add_test(NAME smoke_kestrl32 COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_kestrl32.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_kestrl32 PROPERTIES TIMEOUT 60)
  # A change to a missing script ends the real program with status 1.
  add_test(NAME smoke_missing_script
    COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_missing_script.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_missing_script PROPERTIES TIMEOUT 60)
endif()

if(QV_BUILD_TESTS)
  add_test(NAME check_layers COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh)
endif()
