# game_shell: the game's start-up services: settings and checks, location codes.
qv_library(game_shell SOURCES game/LocationCodes.cpp game/SystemChecks.cpp DEPS platform_core)

qv_test(test_game_shell SOURCES tests/game/test_shell_basics.cpp tests/test_game_stub.cpp DEPS game_shell)
