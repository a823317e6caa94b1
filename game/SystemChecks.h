// The start-up checks of the machine and display, the warning that may be
// silenced for good, and the palette highlight.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/draw/VXColor.h"

// What the checks look at; gathered from the platform at start-up.
struct SystemFacts {
  bool processorIs386 = false;
  uint64_t availableVirtualBytes = UINT64_MAX;
  bool soundDeviceOpens = true;
  int32_t screenWidth = 640, screenHeight = 480, bitsPerPixel = 8;
  int32_t useDirectDraw = 0;        // the setting
  bool directDrawPresent = false;   // the exclusive display is available at all
  bool directDrawModeOffered = false;  // 640x480 in 8 bits is offered
  int32_t displayFullScreen = 0;    // the setting, read only when the switch succeeded
};

// How a check shows its message: fatal(id) shows a message; warn(textId,
// labelId, switchName) asks to go on and returns true for Continue.
struct CheckDialogs {
  std::function<void(int32_t id)> fatal;
  std::function<bool(int32_t textId, int32_t labelId, const char* switchName)> warn;
};

struct CheckResult {
  bool mayStart = false;
  int32_t displayMode = 3;    // 3 or 5
  bool directDraw = false;    // the exclusive display was chosen
};

CheckResult runSystemChecks(const SystemFacts& facts, const CheckDialogs& dialogs);

// Brightens palette entries 10-245 by 0.13 in HSV value; 0-9 and 246-255 stay.
void brightenPalette(VXColor* colours);
