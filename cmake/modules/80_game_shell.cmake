# game_shell: the game's services: settings and checks with their messages,
# location codes, the world port's globals and the player data file, content
# discovery and the resource port, the font cache, the global commands, the
# shell (application, stage, pause dialog, exit movie).
qv_library(game_shell
  SOURCES game/LocationCodes.cpp game/SystemChecks.cpp game/Settings.cpp game/FunctorProperty.cpp
          game/PlayerDataFile.cpp game/PlayerBlock.cpp game/Levelling.cpp game/PlayerRecord.cpp
          game/RWorldPort.cpp game/RWorldPortMembers.cpp game/CheckDialogs.cpp game/StartupChecks.cpp
          game/ResourceMap.cpp game/RResourcePort.cpp game/ContentDiscovery.cpp game/LoaderHooks.cpp
          game/SpeechSounds.cpp game/GameCursors.cpp game/FontCache.cpp
          game/ScriptOutputFile.cpp game/ShellSeams.cpp game/GlobalCommands.cpp game/PauseDialog.cpp
          game/GameShell.cpp
  DEPS platform_core platform_files platform_sound platform_draw platform_font platform_input engine_script
       engine_script engine_stage engine_transition engine_stock engine_movie host_files host_paths host_report)

qv_test(test_game_shell
  SOURCES tests/game/test_shell_basics.cpp tests/game/test_world_port.cpp tests/game/test_content.cpp
          tests/game/test_font_cache.cpp tests/game/test_commands.cpp
  DEPS game_shell tools_rsc tools_nfnt)

# The pause box as SDL shows it on an X server: Escape, its close button and
# Return continue. SDL's boxes need X core fonts (xfonts-base).
qv_xvfb_test(test_pause_box_x11 SOURCES tests/game/test_pause_box_x11.cpp DEPS game_shell host_sdl PkgConfig::X11
  ENV "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")

qv_fuzz(fuzz_resource_map SOURCES fuzz/fuzz_resource_map.cpp game/ResourceMap.cpp)
qv_fuzz(fuzz_data_file SOURCES fuzz/fuzz_data_file.cpp DEPS game_shell)

# The players: records and their properties, auto-levelling, the world port's
# members and the whole player data file, on files written by DatBuilder.
qv_test(test_game_players
  SOURCES tests/game/test_players.cpp tests/game/test_player_records.cpp tests/game/test_levelling.cpp
          tests/game/test_player_file.cpp
  DEPS game_shell tools_dat)

# Players across whole headless runs, wired as the program wires them.
qv_test(test_game_players_run SOURCES tests/game/test_players_run.cpp DEPS app_wiring)

qv_bench(bench_game_shell SOURCES bench/bench_game_shell.cpp DEPS game_shell)


# A headless game world for tools and fuzz targets. The script fuzz targets
# run scripts in it: the shell and stage, the content hooks, the stock
# classes and the global commands.
foreach(_t fuzz_script_compile fuzz_script_compiled)
  target_link_libraries(${_t} PRIVATE tools_world)
endforeach()

# KESTRL.INI, resource registration from resource.map and its files.
qv_fuzz(fuzz_settings SOURCES fuzz/fuzz_settings.cpp DEPS game_shell)
qv_fuzz(fuzz_resource_files SOURCES fuzz/fuzz_resource_files.cpp DEPS game_shell)

# The settings text parser is shared with the report plug-in.
target_link_libraries(game_shell PUBLIC host_ini)

# The resource port's caching and the sound commands.
target_sources(game_shell PRIVATE game/RResourcePortCache.cpp game/SoundCommands.cpp)

qv_test(test_resource_port
  SOURCES tests/game/test_resource_port.cpp tests/game/test_sound_commands.cpp
  DEPS game_shell tools_rsc tools_wave)

# The scene port: its events, global timers, background music and the
# stage's screen effects.
target_sources(game_shell PRIVATE game/RScenePort.cpp game/RScenePortMusic.cpp game/RScenePortMembers.cpp)

# The scene port on the headless game: its events and timers, the music and
# the screen effects, wired as the program wires them.
qv_test(test_scene_port
  SOURCES tests/game/scene_fixture.cpp tests/game/test_scene_port.cpp tests/game/test_scene_music.cpp
  DEPS app_wiring tools_rsc tools_wave tools_aseq tools_smk)
