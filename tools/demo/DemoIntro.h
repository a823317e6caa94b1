// DemoIntro: the short intro the demo plays once where its title then
// appears: a burst of sparkles that spreads out from the middle of the sky
// and fades, drawn in the twenty fixed colours.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/demo/DemoImage.h"

namespace qvtools::demo {

// Where the burst's cels go on the canvas: centred on the greeting line.
constexpr int32_t kIntroLeft = 196, kIntroTop = 226, kIntroWidth = 280, kIntroHeight = 72;

// The cels in playing order: an empty one (where it stands before and after
// playing, and where a halt puts it back), then the burst.
std::vector<Image> introCels();

// The "ASEQ": held on the empty cel until it is played, then the burst one
// cel a beat, then held on the empty cel again (it pauses there, which ends
// a play). key is the transparent index.
std::vector<uint8_t> introAnimation(uint8_t key);

}  // namespace qvtools::demo
