// DemoMotion: what moves over the demo's title screen besides the gull: a
// sparkle that an "AnimAction" plays over the grove now and then, and a hot
// air balloon that a "MoveXYAction" carries across the sky, one step per
// frame of its own sway (demo/scripts/Motion.mps).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/demo/DemoImage.h"
#include "tools/demo/DemoResource.h"

namespace qvtools::demo {

constexpr uint16_t kSparkle = 4401, kBalloon = 4402;

// The sparkle's five cels (a star that grows and fades) and the balloon's two
// (the basket swaying under it), for previews.
std::vector<Image> sparkleCels();
std::vector<Image> balloonCels();

// The "ASEQ" resources by id, cels in the fixed colours with `key` transparent:
// the sparkle plays once and ends; the balloon sways for ever.
std::vector<DemoResource> motionAnimations(uint8_t key);

}  // namespace qvtools::demo
