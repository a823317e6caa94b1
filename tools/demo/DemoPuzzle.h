// DemoPuzzle: the art and the sound of the demo's puzzle scene, which the
// grove on the title screen opens: a panel, three picture cards (sun, tree,
// fish) and the three slots that show their outlines (lit while a card is
// over them), a tube and five numbered blocks, two L-shaped pieces for a
// 3 x 2 grid, the "Again" and "Back" buttons and a jingle for the solved
// puzzle. Every picture is drawn in the twenty fixed colours, so it shows
// the same over any scene palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoResource.h"

namespace qvtools::demo {

// Where the scene's parts go on the stage canvas; demo/scripts/Puzzle.mps
// names the same numbers.
constexpr int32_t kPuzzlePanelLeft = 36, kPuzzlePanelTop = 36, kPuzzlePanelWidth = 600, kPuzzlePanelHeight = 440;
constexpr int32_t kPuzzleButtonTop = 420, kPuzzleAgainLeft = 150, kPuzzleBackLeft = 390;


// The resources of RSC/puzzle.rsc, the labels in the large font: ASEQ 4300
// panel, 4301-4303 cards, 4311-4313 slots (two frames), 4320 tube (two
// frames), 4321-4325 blocks 2 to 6, 4331 and 4332 pieces, 4341 Again, 4342
// Back; WAVE 4300 jingle.
std::vector<DemoResource> puzzleResources(const BitmapFont& large);

}  // namespace qvtools::demo
