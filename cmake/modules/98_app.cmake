# app: the one place that wires the layers together, and the program kestrl32
# (the game over the SDL backend).
qv_library(app_wiring SOURCES app/Wiring.cpp DEPS game platform_files platform_font platform_input platform_sound)
add_executable(kestrl32 app/kestrl32_main.cpp)
target_link_libraries(kestrl32 PRIVATE app_wiring host_sdl)

# The whole start-up and shutdown, headless, wired as the program wires it.
qv_test(test_game_main SOURCES tests/game/test_game_main.cpp DEPS app_wiring tools_rsc tools_smk tools_aseq)

if(QV_BUILD_TESTS)
  # The real program through the SDL backend: starts, opens its window and ends on a close request.
  add_test(NAME smoke_kestrl32 COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_kestrl32.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_kestrl32 PROPERTIES TIMEOUT 60)
  # Start-up beside a damaged player data file and the leftovers of interrupted saves.
  add_test(NAME smoke_data_file COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_data_file.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_data_file PROPERTIES TIMEOUT 60)
endif()
