// The game's run from start to end (gameMain, passed to the entry), and
// the names of the start-up and shutdown steps it took, for tests.
#pragma once

#include <string>
#include <vector>

// Runs the game between the module passes; 0 on a normal end, non-zero when
// start-up failed.
int gameMain();
const std::vector<std::string>& gameMainSteps();
