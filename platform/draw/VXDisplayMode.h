// The exclusive display: loading its service, the probe the game runs before
// it asks for exclusive full screen, and the display flags' host side.
#pragma once

#include <cstdint>

// Makes the exclusive display service available (once per run).
void loadDirectDraw();
// Whether the display can run width x height at bitsPerPixel (the indexed
// frame is converted for any screen, so 8, 16, 24 and 32 all count). Asks
// only: the display mode never changes.
bool probeDirectDraw(int32_t width, int32_t height, int32_t bitsPerPixel);
