# host_report: problems reported on the terminal.
qv_library(host_report SOURCES host/report.cpp)

# game_shell: the game's services: settings and checks with their messages,
# location codes, the world port's globals and the player data file, content
# discovery and the resource port, the font cache, the global commands, the
# shell (application, stage, pause dialog, exit movie).
qv_library(game_shell
  SOURCES game/LocationCodes.cpp game/SystemChecks.cpp game/Settings.cpp game/FunctorProperty.cpp
          game/PlayerDataFile.cpp game/RWorldPort.cpp game/CheckDialogs.cpp game/StartupChecks.cpp
          game/ResourceMap.cpp game/RResourcePort.cpp game/ContentDiscovery.cpp game/FontCache.cpp
          game/ScriptOutputFile.cpp game/ShellSeams.cpp game/GlobalCommands.cpp game/PauseDialog.cpp
          game/GameShell.cpp
  DEPS platform_core platform_files platform_sound platform_draw platform_font platform_input engine_core
       engine_script engine_stage engine_transition engine_stock engine_movie host_files host_paths host_report)

qv_test(test_game_shell
  SOURCES tests/game/test_shell_basics.cpp tests/game/test_world_port.cpp tests/game/test_content.cpp
          tests/game/test_font_cache.cpp tests/game/test_commands.cpp tests/test_game_stub.cpp
  DEPS game_shell tools_rsc tools_nfnt)

# The whole start-up and shutdown (gameMain comes from the game library).
qv_test(test_game_main SOURCES tests/game/test_game_main.cpp DEPS game tools_rsc tools_smk tools_aseq)

qv_fuzz(fuzz_resource_map SOURCES fuzz/fuzz_resource_map.cpp game/ResourceMap.cpp)
qv_fuzz(fuzz_data_file SOURCES fuzz/fuzz_data_file.cpp game/PlayerDataFile.cpp)

# A headless game world for tools and fuzz targets. The script fuzz targets
# run scripts in it: the shell and stage, the content hooks, the stock
# classes and the global commands.
qv_library(tools_world SOURCES tools/fixtures/GameWorld.cpp DEPS game_shell tools_rsc tools_aseq tools_wave tools_nfnt)
foreach(_t fuzz_script_compile fuzz_script_compiled)
  target_sources(${_t} PRIVATE tools/tool_game_stub.cpp)
  target_link_libraries(${_t} PRIVATE tools_world)
endforeach()

# KESTRL.INI, resource registration from resource.map and its files.
qv_fuzz(fuzz_settings SOURCES fuzz/fuzz_settings.cpp tools/tool_game_stub.cpp DEPS game_shell)
qv_fuzz(fuzz_resource_files SOURCES fuzz/fuzz_resource_files.cpp tools/tool_game_stub.cpp DEPS game_shell)

# classdoc writes docs/classes.md: the script classes with their members and
# the global commands, read from the program itself. The test regenerates it
# and compares it with the checked-in file.
add_executable(classdoc tools/cli/classdoc.cpp tools/tool_game_stub.cpp)
target_link_libraries(classdoc PRIVATE tools_world)
if(QV_BUILD_TESTS)
  add_test(NAME classes_doc COMMAND ${CMAKE_COMMAND} -DCLASSDOC=$<TARGET_FILE:classdoc>
           -DDOC=${PROJECT_SOURCE_DIR}/docs/classes.md -DOUT=${CMAKE_CURRENT_BINARY_DIR}/classes_doc_test
           -P ${PROJECT_SOURCE_DIR}/tests/tools/classes_doc_test.cmake)
endif()
