// Tests that link the entry without the game get a game they can script.
#include "test_game_stub.h"

int (*gTestGameMain)() = nullptr;

int gameMain() { return gTestGameMain ? gTestGameMain() : 0; }
