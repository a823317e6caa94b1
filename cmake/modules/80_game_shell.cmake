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
qv_fuzz(fuzz_data_file SOURCES fuzz/fuzz_data_file.cpp game/PlayerDataFile.cpp)

qv_bench(bench_game_shell SOURCES bench/bench_game_shell.cpp DEPS game_shell)

# The resource port's caching and the sound commands.
target_sources(game_shell PRIVATE game/RResourcePortCache.cpp game/SoundCommands.cpp)

qv_test(test_resource_port
  SOURCES tests/game/test_resource_port.cpp tests/game/test_sound_commands.cpp
  DEPS game_shell tools_rsc tools_wave)
