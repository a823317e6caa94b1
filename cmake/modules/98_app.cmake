# app: the one place that wires the layers together, and the program kestrl32
# (the game over the SDL backend).
qv_library(app_wiring SOURCES app/Wiring.cpp DEPS game activities_puzzle platform_files platform_font platform_input platform_sound)
add_executable(kestrl32 app/kestrl32_main.cpp)
target_link_libraries(kestrl32 PRIVATE app_wiring host_sdl)

# The whole start-up and shutdown, headless, wired as the program wires it.
qv_test(test_game_main SOURCES tests/game/test_game_main.cpp DEPS app_wiring tools_rsc tools_smk tools_aseq)

if(QV_BUILD_TESTS)
  # The real program through the SDL backend: starts, opens its window and
  # ends by itself; a second copy raises it. Terminate signals end it through
  # the normal shutdown; with no display and no driver asked for it says so.
  foreach(test kestrl32 signals no_display)
    add_test(NAME smoke_${test} COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_${test}.sh $<TARGET_FILE:kestrl32>)
    set_tests_properties(smoke_${test} PROPERTIES TIMEOUT 90)
  endforeach()
  # A change to a missing script ends the real program with status 1.
  add_test(NAME smoke_missing_script
    COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_missing_script.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_missing_script PROPERTIES TIMEOUT 60)
  # Its own X server killed under it (the server picks a free display itself).
  find_program(QV_XVFB Xvfb)
  if(QV_XVFB)
    add_test(NAME smoke_display_loss
      COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_display_loss.sh $<TARGET_FILE:kestrl32>)
    set_tests_properties(smoke_display_loss PROPERTIES TIMEOUT 90 RESOURCE_LOCK xvfb)
  endif()
  # Start-up beside a damaged player data file and the leftovers of interrupted saves.
  add_test(NAME smoke_data_file COMMAND ${PROJECT_SOURCE_DIR}/tests/smoke/run_data_file.sh $<TARGET_FILE:kestrl32>)
  set_tests_properties(smoke_data_file PROPERTIES TIMEOUT 60)
endif()

# The start-up tests play sounds made by the wave writer.
if(TARGET test_game_main)
  target_link_libraries(test_game_main PRIVATE tools_wave)
endif()

# Start-up and quit of the whole program beside a bare SDL program
# (bench/startup_reference.cpp), on the benchmark's own X server.
if(QV_BUILD_BENCH AND benchmark_FOUND)
  add_executable(bench_startup_reference bench/startup_reference.cpp)
  target_link_libraries(bench_startup_reference PRIVATE PkgConfig::SDL2)
  qv_bench(bench_startup SOURCES bench/bench_startup.cpp)
  add_dependencies(bench_startup kestrl32 bench_startup_reference demo_content)
  target_compile_definitions(bench_startup PRIVATE QV_BENCH_KESTRL32="$<TARGET_FILE:kestrl32>"
                             QV_BENCH_REFERENCE="$<TARGET_FILE:bench_startup_reference>" QV_BENCH_DEMO_DIR="${QV_DEMO_DIR}")
endif()
# The data activities (datasets, graphs, the predator and prey simulator).
target_link_libraries(app_wiring PUBLIC activities_data)
# The script animation and the actions that drive animations.
target_link_libraries(app_wiring PUBLIC activities_anim)
# The talking characters and the character actions.
target_link_libraries(app_wiring PUBLIC activities_character)

# The map path and its action.
target_link_libraries(app_wiring PUBLIC activities_map)
# The picture dialog (also the pause dialog), the backpack and the in-game device.
target_link_libraries(app_wiring PUBLIC activities_dialog activities_backpack activities_device)
