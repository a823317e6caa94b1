// The demo device's pictures: flat panels and buttons in the twenty colours
// every palette holds, and the two modal backgrounds in palettes of their own.
#include "tools/demo/DemoDevice.h"

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoImage.h"

namespace qvtools::demo {

namespace {

constexpr uint8_t kKey = 10;  // an index the cels never use
const Rgb kInk{0, 0, 0}, kPaper{255, 255, 255}, kFace{192, 192, 192}, kShade{128, 128, 128}, kLit{255, 255, 0},
    kDeviceBody{0, 0, 128}, kScreen{0, 128, 128};

void writeCentred(Image& img, const BitmapFont& font, const std::string& text, int32_t cx, int32_t y, Rgb c) {
  inkText(img, font, text, cx - textWidth(font, text) / 2, y, c);
}

// A button face w x h: raised, or sunk when pressed; lit draws a yellow rim
// (the selected look).
Image face(const BitmapFont& font, const std::string& label, int32_t w, int32_t h, bool pressed, bool lit) {
  Image b(w, h);
  b.fillRect(0, 0, w, h, kFace);
  b.frameRect(0, 0, w, h, kInk);
  if (pressed) b.fillRect(1, 1, w - 1, 3, kShade), b.fillRect(1, 1, 3, h - 1, kShade);
  else b.fillRect(1, 1, w - 2, 2, kPaper), b.fillRect(1, 1, 2, h - 2, kPaper);
  if (lit) b.frameRect(2, 2, w - 2, h - 2, kLit), b.frameRect(3, 3, w - 3, h - 3, kLit);
  const int32_t d = pressed ? 1 : 0;
  writeCentred(b, font, label, w / 2 + d, (h - font.ascent) / 2 + d, kInk);
  return b;
}

// A push button: up, pressed, disabled (drawn as up).
std::vector<uint8_t> pushButton(const BitmapFont& font, const std::string& label, int32_t x, int32_t y, int32_t w,
                                int32_t h) {
  const Image up = face(font, label, w, h, false, false);
  return heldAseq({up, face(font, label, w, h, true, false), up}, {-1}, x, y, 20, kKey);
}

// A four-look button: normal, pressed, selected (or current), selected and pressed.
std::vector<uint8_t> choiceButton(const BitmapFont& font, const std::string& label, int32_t x, int32_t y, int32_t w,
                                  int32_t h) {
  std::vector<Image> looks;
  for (int k = 0; k < 4; ++k) looks.push_back(face(font, label, w, h, k % 2 == 1, k >= 2));
  return heldAseq(looks, {-1}, x, y, 20, kKey);
}

// A still picture at (x, y), paused on its one frame.
std::vector<uint8_t> still(const Image& img, const Palette& pal, int32_t x, int32_t y) {
  return heldAseq({img}, {-2, -1}, x, y, 0, kKey, pal);
}

// The home screen: the device's body over the middle of the hillside.
Image homePanel(const BitmapFont& font) {
  Image p(360, 260);
  p.fillRect(0, 0, 360, 260, kDeviceBody);
  p.frameRect(0, 0, 360, 260, kInk);
  p.fillRect(20, 44, 340, 236, kScreen);
  p.frameRect(20, 44, 340, 236, kInk);
  writeCentred(p, font, "Tollbeck", 180, 12, kPaper);
  return p;
}

// The map: a sky over rolling ground, the two places marked on it.
Image mapPicture(const BitmapFont& font) {
  Image m(kCanvasWidth, kCanvasHeight);
  for (int32_t y = 0; y < kCanvasHeight; ++y)
    m.fillRect(0, y, kCanvasWidth, y + 1, mix(Rgb{150, 200, 240}, Rgb{240, 230, 200}, y / 260.0));
  m.fillEllipse(200, 560, 360, 260, Rgb{90, 150, 70});
  m.fillEllipse(520, 600, 320, 280, Rgb{70, 120, 60});
  m.fillEllipse(200, 330, 10, 10, Rgb{200, 40, 40});
  m.fillEllipse(470, 350, 10, 10, Rgb{120, 40, 160});
  writeCentred(m, font, "Map", kCanvasWidth / 2, 40, kInk);
  return m;
}

Image optionsPicture(const BitmapFont& font) {
  Image o(kCanvasWidth, kCanvasHeight);
  for (int32_t y = 0; y < kCanvasHeight; ++y)
    o.fillRect(0, y, kCanvasWidth, y + 1, mix(Rgb{40, 60, 110}, Rgb{20, 30, 60}, y / 512.0));
  writeCentred(o, font, "Options", kCanvasWidth / 2, 40, Rgb{250, 250, 250});
  inkText(o, font, "Music", 120, 208, Rgb{250, 250, 250});
  inkText(o, font, "Animations", 120, 322, Rgb{250, 250, 250});
  return o;
}

}  // namespace

std::vector<DemoResource> deviceArt(const BitmapFont& font) {
  std::vector<DemoResource> out;
  const Palette plain = systemPalette();
  // The title screen's button, in the right edge's slot 4.
  out.push_back(
      {"ASEQ", 4600, pushButton(font, "Device", slotPlace(4).x, slotPlace(4).y, kSlotButtonWidth, kSlotButtonHeight)});
  // Home (not modal: the hillside shows around it).
  out.push_back({"ASEQ", 21, still(homePanel(font), plain, 156, 126)});
  out.push_back({"ASEQ", 52, pushButton(font, "Close", 196, 200, 130, 32)});
  out.push_back({"ASEQ", 54, pushButton(font, "Options", 346, 200, 130, 32)});
  out.push_back({"ASEQ", 55, pushButton(font, "Map", 196, 260, 130, 32)});
  // The map and the options screen cover the stage in their own palettes.
  const Image map = mapPicture(font), options = optionsPicture(font);
  const Palette mapColours = fittedPalette(map), optionColours = fittedPalette(options);
  out.push_back({"ASEQ", 181, still(map, mapColours, 0, 0)});
  out.push_back({"RRGB", 181, paletteBytes(mapColours)});
  out.push_back({"ASEQ", 316, still(options, optionColours, 0, 0)});
  out.push_back({"RRGB", 316, paletteBytes(optionColours)});
  out.push_back({"ASEQ", 11, pushButton(font, "Back", 40, 448, 100, 28)});
  out.push_back({"ASEQ", 221, choiceButton(font, "Hillside", 140, 350, 120, 28)});
  out.push_back({"ASEQ", 223, choiceButton(font, "Dusk", 410, 370, 120, 28)});
  // Options: the music's row at their own places; the animations' row is
  // placed by the device at (284, 314) and (337, 314).
  out.push_back({"ASEQ", 331, choiceButton(font, "On", 284, 200, 48, 28)});
  out.push_back({"ASEQ", 332, choiceButton(font, "Off", 337, 200, 48, 28)});
  return out;
}

}  // namespace qvtools::demo
