// The game's run from start to end (gameMain, declared with the entry), and
// the names of the start-up and shutdown steps it took, for tests.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& gameMainSteps();
