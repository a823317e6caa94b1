// DemoSim: the pictures of the demo's predator and prey scene and of its
// animal cards, drawn in the twenty fixed colours (so they look the same
// in the morning and at dusk): the sprite whose cels draw the foxes and the
// rabbits, the panel the simulator and its graph lie on, its Back button,
// the title screen's "Simulator" and "Dataset" buttons and the card the
// animals' texts are shown on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoImage.h"

namespace qvtools::demo {

// One "ASEQ" resource of the scene and its cels, for previews.
struct SimPart {
  uint16_t id;
  std::vector<uint8_t> aseq;
  std::string previewName;
  std::vector<Image> cels;
};

// The parts, with key as the transparent index: ASEQ 4210 the sprite (cel 1
// a fox, cel 2 a rabbit), 4211 the panel, 4212 Back, 4213 the Simulator
// button, 4214 the Dataset button, 4215 the card.
std::vector<SimPart> simulatorParts(const BitmapFont& small, const BitmapFont& large, uint8_t key);

}  // namespace qvtools::demo
