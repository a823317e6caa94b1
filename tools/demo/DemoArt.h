// DemoArt: the pictures and the sounds of the demo content, made in code:
// a hillside under a morning sky with the title, a gull's wing beats and
// its flight, the looks of a push button, the mouse cursors, a windmill, a
// dusk palette for the hillside, a chime and a breeze.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoFont.h"
#include "tools/demo/DemoImage.h"

namespace qvtools::demo {

// The stage canvas and the part of it that the stage window shows.
constexpr int32_t kCanvasWidth = 672, kCanvasHeight = 512, kShownLeft = 16, kShownTop = 16;

// The whole canvas, opaque: sky, sun, clouds, three rows of hills, trees,
// flowers, and the title drawn with the large font.
Image landscape(const BitmapFont& titleFont, const BitmapFont& textFont);

// The gull: four cels (wings up, level, down, level while gliding) and its
// path across the sky as {x, y, cel} records.
struct FlightFrame {
  int16_t x, y, cel;
};
std::vector<Image> gullCels();
std::vector<FlightFrame> gullFlight();

// An outline: each pixel less opaque than `solid` beside (left, right, above
// or below) one at least that opaque takes the colour.
void outline(Image& img, Rgb colour, uint8_t solid = 1);

// A line of text in the font, inked in one colour with its top left corner
// at (x, y).
void inkText(Image& img, const BitmapFont& font, const std::string& text, int32_t x, int32_t y, Rgb colour);

// A four-pointed star centred on (cx, cy), its points `reach` from the
// centre, its waist a quarter of that (at least 1) and its core white.
void drawStar(Image& img, double cx, double cy, double reach, Rgb colour);

// A push button's three looks in order: up, pressed, disabled.
std::vector<Image> buttonLooks(const BitmapFont& font, const std::string& label, int32_t w = 132, int32_t h = 40);

// The small buttons that open the demo's scenes stand in a column at the
// right edge of the title screen, clear of the painted title and the sun;
// slot n (0 Simulator, 1 Dataset, 2 Backpack, 3 Map, 4 Device) in stage
// coordinates.
constexpr int32_t kSlotButtonWidth = 96, kSlotButtonHeight = 28;
struct SlotPlace {
  int32_t x, y;
};
constexpr SlotPlace slotPlace(int n) { return {546, 156 + 34 * n}; }

// The cursors: those drawn in the description text (see demo/cursors.txt)
// and those drawn in code, each with the hot spot it is made for.
struct CursorArt {
  uint16_t id = 0;
  int32_t hotX = 0, hotY = 0;
  Image image{0, 0};
};
bool cursorArt(const std::string& description, std::vector<CursorArt>& out, std::string& error);

// A windmill for the far hill on the right, and where its picture goes on
// the canvas (kept clear of the sky where the greetings appear).
Image windmill();
constexpr int32_t kWindmillLeft = 478, kWindmillTop = 256;

// The hillside's palette at dusk: the scene's own entries 10-245 darkened
// towards a warm violet; the twenty fixed colours stay as they are.
Palette duskPalette(const Palette& day);

// A bell-like rising chime, unsigned 8-bit mono samples at the rate.
std::vector<uint8_t> chimeSamples(uint32_t rate);
// A soft breeze that loops without a seam: filtered noise that swells and
// fades, within 40 of the silence value.
std::vector<uint8_t> breezeSamples(uint32_t rate);

}  // namespace qvtools::demo
