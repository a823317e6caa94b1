// The start-up checks as the program runs them: facts gathered from the
// platform and the settings, the check table, the messages shown, and the
// display flags set for the application object.
#pragma once

#include <cstdint>

#include "game/SystemChecks.h"

// The machine as this build sees it: processor and memory always pass, the
// sound device is probed (and kept open), the screen comes from the host
// (8 bits: the host converts), the exclusive display is present whenever
// the video backend runs, and offered when 640x480 is in its mode list.
SystemFacts gatherSystemFacts();

// Runs the checks with the real messages; on success stores the display
// mode (3 or 5) and sets the DirectDraw requested and declined flags.
bool runSystemChecks(int32_t& displayMode);
// The same over given facts (tests).
bool runSystemChecks(const SystemFacts& facts, int32_t& displayMode);
