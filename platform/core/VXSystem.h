// System services: the alert box, the tick clock, screen facts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/VXGeometry.h"

// A modal message box owned by the frame (none before the application
// exists), caption "Alert" when none is given; returns the pressed button.
int32_t alert(const std::string& text, uint32_t flags, const char* caption = nullptr);

// Sixtieths of a second since start: milliseconds * 6 / 100, from the 64-bit clock.
uint64_t ticks();

void screenRect(VXRect& out, int32_t index);
int32_t screenBitsPerPixel();
bool isEightBitScreen();
bool capabilityCheck();
const char* engineVersionText();

// The cursor in screen coordinates; buttons (when given) := 1 right + 2 middle
// + 4 left for the buttons down now. The beep and system sounds are in
// platform/VXSystemSound.h (they read the program's own resources).
void mouseState(VXPoint& out, int32_t* buttons = nullptr);
