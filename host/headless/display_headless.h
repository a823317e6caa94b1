// Test controls of the headless display: what each present showed.
#pragma once

#include <cstdint>
#include <vector>

#include "host/types.h"

namespace host::headless {

int presentCount();                        // presents that showed something
bool lastPresentWasFull();                 // the whole frame was converted
const std::vector<Rect>& lastPresentRects();
// The frame as last presented, one 0x00RRGGBB value a pixel.
const std::vector<uint32_t>& presentedPixels();
Size presentedSize();

// Display modes the headless screen offers (default: 640x480 only), a refusal
// of the next exclusive switches, and how many switches were made.
void setDisplayModes(const std::vector<Size>& modes);
void refuseExclusiveMode(bool refuse);
int modeSwitches();

}  // namespace host::headless
