// The map scene's pictures: a parchment map with trails between the places,
// and two small push buttons.
#include "tools/demo/DemoMap.h"

#include <cmath>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoImage.h"

namespace qvtools::demo {

namespace {

constexpr uint8_t kKey = 10;  // an index the cels never use
constexpr int32_t kBackLeft = kMapLeft + kMapWidth - 104, kBackTop = kMapTop + kMapHeight - 36;

const Rgb kInk{0, 0, 0}, kParchment{255, 251, 240}, kTrail{160, 160, 164}, kFrame{128, 128, 128}, kGrey{192, 192, 192},
    kWhite{255, 255, 255}, kDarkGrey{128, 128, 128}, kHouse{128, 0, 0}, kStop{0, 0, 255}, kCastle{128, 128, 0},
    kWater{164, 200, 240};

// The trails drawn on the map: which places a path joins.
const char* const kTrails[] = {"SA", "SB", "AC", "AD", "BC", "CE", "DE"};

const MapPlace* place(char name) {
  for (const MapPlace& p : mapPlaces())
    if (p.name == name) return &p;
  return nullptr;
}

// Dashes of a trail, two pixels thick.
void drawTrail(Image& img, const MapPlace& a, const MapPlace& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
  for (double t = 0; t < length; t += 1) {
    if (static_cast<int32_t>(t) % 10 >= 6) continue;
    const int32_t x = static_cast<int32_t>(a.x + dx * t / length), y = static_cast<int32_t>(a.y + dy * t / length);
    img.fillRect(x - 1, y - 1, x + 1, y + 1, kTrail);
  }
}

Image mapImage(const BitmapFont& small) {
  Image img(kMapWidth, kMapHeight);
  img.fillRect(0, 0, kMapWidth, kMapHeight, kFrame);
  img.fillRect(3, 3, kMapWidth - 3, kMapHeight - 3, kParchment);
  // A river across the middle, under the trails.
  for (int32_t x = 3; x < kMapWidth - 3; ++x) {
    const int32_t y = 120 + static_cast<int32_t>(14 * std::sin(x / 40.0));
    img.fillRect(x, y, x + 1, y + 6, kWater);
  }
  for (const char* trail : kTrails) drawTrail(img, *place(trail[0]), *place(trail[1]));
  for (const MapPlace& p : mapPlaces()) {
    if (p.name == 'S') {
      img.fillPolygon({p.x - 12.0, p.y - 2.0, p.x + 0.0, p.y - 14.0, p.x + 12.0, p.y - 2.0}, kHouse);
      img.fillRect(p.x - 9, p.y - 2, p.x + 9, p.y + 10, kHouse);
    } else if (p.name == 'E') {
      img.fillRect(p.x - 14, p.y - 8, p.x + 14, p.y + 12, kCastle);
      for (int32_t k = -14; k < 14; k += 8) img.fillRect(p.x + k, p.y - 14, p.x + k + 4, p.y - 8, kCastle);
    } else {
      img.fillEllipse(p.x, p.y, 9, 9, kStop);
      img.fillEllipse(p.x, p.y, 5, 5, kParchment);
    }
    if (p.name != 'S' && p.name != 'E') inkText(img, small, std::string(1, p.name), p.x + 12, p.y + 6, kInk);
  }
  inkText(img, small, "From the house to the castle", 12, 10, kInk);
  return img;
}

// A picture at (x, y) on the canvas, paused on its one frame from the start.
std::vector<uint8_t> still(const Image& img, int32_t x, int32_t y) { return heldAseq({img}, {-2, -1}, x, y, 0, kKey); }

// A push button at (x, y): frames up, pressed, disabled.
std::vector<uint8_t> button(const std::vector<Image>& looks, int32_t x, int32_t y) {
  return heldAseq(looks, {-1}, x, y, 20, kKey);
}

}  // namespace

const std::vector<MapPlace>& mapPlaces() {
  static const std::vector<MapPlace> places = {
      {'S', 40, 230}, {'A', 140, 200}, {'B', 120, 70}, {'C', 250, 160}, {'D', 250, 235}, {'E', 350, 70},
  };
  return places;
}

std::vector<DemoResource> mapResources(const BitmapFont& small, const BitmapFont& large) {
  return {
      {"ASEQ", kMapButton, button(buttonLooks(large, "Map", kSlotButtonWidth, kSlotButtonHeight), slotPlace(3).x, slotPlace(3).y)},
      {"ASEQ", kMapPicture, still(mapImage(small), kMapLeft, kMapTop)},
      {"ASEQ", kMapBackButton, button(buttonLooks(large, "Back", kSlotButtonWidth, kSlotButtonHeight), kBackLeft, kBackTop)},
  };
}

}  // namespace qvtools::demo
