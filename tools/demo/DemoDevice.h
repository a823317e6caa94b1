// DemoDevice: the demo's in-game device, drawn in code: the "Device" button
// at the title screen's right edge, the device's home screen over the
// hillside, its map of the demo's two places (the hillside in the morning
// and at dusk) and its options screen, with their buttons and palettes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoResource.h"

namespace qvtools::demo {

// Everything of "device.rsc": the title button 4600 and the ids the device
// itself names (home 21 with buttons 52, 54, 55; map 181 with 11, 221, 223;
// options 316 with 331, 332; the palettes "RRGB" 181 and 316).
std::vector<DemoResource> deviceArt(const BitmapFont& font);

}  // namespace qvtools::demo
