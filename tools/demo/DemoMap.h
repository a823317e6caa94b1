// DemoMap: the art of the demo's map scene, in the resource file "map.rsc":
// the "Map" button of the title screen's right edge (4550), the map of the
// way from the house to the castle (4551) and the scene's "Back" button
// (4552). demo/scripts/Map.mps uses them and knows the places below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoResource.h"

namespace qvtools::demo {

constexpr uint16_t kMapButton = 4550, kMapPicture = 4551, kMapBackButton = 4552;
// Where the map picture stands on the canvas, and its size.
constexpr int32_t kMapLeft = 136, kMapTop = 100, kMapWidth = 400, kMapHeight = 280;

// One place on the map, relative to the map's top left corner.
struct MapPlace {
  char name;  // 'S' the house, 'E' the castle, A-D on the way
  int32_t x, y;
};
const std::vector<MapPlace>& mapPlaces();

// The three "ASEQ" resources, drawn in the twenty fixed colours; labels in
// the small font, button captions in the large one.
std::vector<DemoResource> mapResources(const BitmapFont& small, const BitmapFont& large);

}  // namespace qvtools::demo
