// DemoBackpack: the pictures of the demo's pause dialog (its panel, title
// and Quit and Resume buttons) and of its backpack (the bag opening onto
// four pages, their tabs, the six items and their arrivals), and the title
// screen's "Backpack" button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoResource.h"

namespace qvtools::demo {

// Ids: the pause dialog 4122 (panel), 4111 (title), 4113 (Quit), 4114
// (Resume); the backpack 2000-2011, the items' graphics 2101-2106 and
// arrivals 2161-2164; the "Backpack" button 4500.
std::vector<DemoResource> backpackResources(const BitmapFont& small, const BitmapFont& large);

}  // namespace qvtools::demo
