// The pause dialog's and the backpack's pictures, drawn in code in the
// fixed colours, which every palette of the demo holds.
#include "tools/demo/DemoBackpack.h"

#include <algorithm>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoImage.h"

namespace qvtools::demo {

namespace {

constexpr uint8_t kKey = 10;  // an index the fixed colours never use
const Rgb kInk{0, 0, 0}, kPaper{255, 255, 255}, kPanel{192, 192, 192}, kShadow{128, 128, 128};
const Rgb kLeather{128, 0, 0}, kStrap{128, 128, 0}, kBuckle{255, 255, 0};
const Rgb kItemColours[6] = {{255, 0, 0}, {0, 0, 255}, {0, 128, 0}, {255, 0, 255}, {0, 255, 255}, {128, 0, 128}};

// The pause dialog's place on the canvas, and its buttons'.
constexpr int32_t kPanelLeft = 176, kPanelTop = 150, kPanelWidth = 320, kPanelHeight = 180;
constexpr int32_t kQuitLeft = 196, kResumeLeft = 344, kDialogButtonTop = 262;
// The bag, from its registration point (0, 0); the pages' tabs on its right.
constexpr int32_t kBagWidth = 240, kBagHeight = 200, kTabLeft = 244, kTabWidth = 44, kTabHeight = 26;

// Frame records: paused on the first frame from the start, the cels in
// order, then the closing records.
std::vector<uint8_t> animation(const std::vector<Image>& cels, int32_t x, int32_t y, std::vector<int16_t> closing) {
  return heldAseq(cels, closing, x, y, 0, kKey);
}

// The bag drawn `open` of the way (0 closed, 1 open), with its buckle (the
// close spot) when open.
Image bag(double open) {
  Image img(kBagWidth, kBagHeight);
  const int32_t flap = static_cast<int32_t>(150 * (1 - open)) + 10;
  img.fillRect(20, 40, kBagWidth - 20, kBagHeight, kLeather);
  img.fillRect(20, 40, kBagWidth - 20, 40 + flap, kStrap);
  img.frameRect(20, 40, kBagWidth - 20, kBagHeight, kInk);
  if (open >= 1) {
    img.fillRect(30, 50, kBagWidth - 30, 150, kPaper);  // the page the items lie on
    img.frameRect(30, 50, kBagWidth - 30, 150, kInk);
    img.fillRect(131, 158, 151, 188, kBuckle);
    img.frameRect(131, 158, 151, 188, kInk);
  }
  return img;
}

Image tab(const BitmapFont& font, int32_t level, int look) {
  Image img(kTabWidth, kTabHeight);
  img.fillRect(0, 0, kTabWidth, kTabHeight, look == 2 ? kPaper : look == 1 ? kShadow : kPanel);
  img.frameRect(0, 0, kTabWidth, kTabHeight, kInk);
  const std::string label = std::to_string(level);
  inkText(img, font, label, (kTabWidth - textWidth(font, label)) / 2, (kTabHeight - font.ascent) / 2, kInk);
  return img;
}

// Item k (0-5): one of it, then a small pile.
std::vector<Image> item(int32_t k) {
  std::vector<Image> cels;
  for (int32_t pile = 0; pile < 2; ++pile) {
    Image img(28, 28);
    if (pile) img.fillEllipse(17, 17, 9, 9, kShadow);
    img.fillEllipse(12, 12, 10, 10, kItemColours[k]);
    img.fillEllipse(9, 9, 3, 3, kPaper, 0.8);
    cels.push_back(img);
  }
  return cels;
}

// An item's arrival: a star that shrinks onto its place.
std::vector<Image> arrival() {
  std::vector<Image> cels;
  for (int32_t step = 0; step < 4; ++step) {
    Image img(28, 28);
    const double r = 13.0 - 3.0 * step;
    img.fillPolygon({14, 14 - r, 14 + r / 3, 14 - r / 3, 14 + r, 14, 14 + r / 3, 14 + r / 3, 14, 14 + r,
                     14 - r / 3, 14 + r / 3, 14 - r, 14, 14 - r / 3, 14 - r / 3},
                    kBuckle);
    cels.push_back(img);
  }
  return cels;
}

}  // namespace

std::vector<DemoResource> backpackResources(const BitmapFont& small, const BitmapFont& large) {
  std::vector<DemoResource> out;
  auto add = [&](uint16_t id, std::vector<uint8_t> bytes) { out.push_back({"ASEQ", id, std::move(bytes)}); };
  // The pause dialog.
  Image panel(kPanelWidth, kPanelHeight);
  panel.fillRect(0, 0, kPanelWidth, kPanelHeight, kPanel);
  panel.frameRect(0, 0, kPanelWidth, kPanelHeight, kInk);
  panel.frameRect(3, 3, kPanelWidth - 3, kPanelHeight - 3, kShadow);
  add(4122, animation({panel}, kPanelLeft, kPanelTop, {-2, -1}));
  const std::string paused = "Paused";
  Image title(textWidth(large, paused) + 2, large.ascent + 8);
  inkText(title, large, paused, 1, 1, kShadow);
  inkText(title, large, paused, 0, 0, kInk);
  add(4111, animation({title}, kPanelLeft + (kPanelWidth - title.width()) / 2, kPanelTop + 30, {-2, -1}));
  add(4113, animation(buttonLooks(large, "Quit"), kQuitLeft, kDialogButtonTop, {-1}));
  add(4114, animation(buttonLooks(large, "Resume"), kResumeLeft, kDialogButtonTop, {-1}));
  // The backpack: each level opens (five frames), shows its tab, and closes (three).
  const uint16_t openIds[3] = {2000, 2002, 2003};
  for (uint16_t id : openIds) {
    std::vector<Image> opening;
    for (int32_t k = 0; k < 5; ++k) opening.push_back(bag(k / 4.0));
    add(id, animation(opening, 0, 0, {-2, -1}));
  }
  for (int32_t level = 1; level <= 4; ++level) {
    std::vector<Image> looks;
    for (int look = 0; look < 3; ++look) looks.push_back(tab(small, level, look));
    add(static_cast<uint16_t>(2003 + level), animation(looks, kTabLeft, 10 + 32 * (level - 1), {-1}));
    std::vector<Image> closing = {bag(0.66), bag(0.33), bag(0)};
    add(static_cast<uint16_t>(2007 + level), animation(closing, 0, 0, {-2, -1}));
  }
  for (int32_t k = 0; k < 6; ++k) add(static_cast<uint16_t>(2101 + k), animation(item(k), 0, 0, {-1}));
  for (uint16_t id = 2161; id <= 2164; ++id) add(id, animation(arrival(), 0, 0, {-2, -1}));
  // The button at the title screen's right edge that opens the backpack.
  add(4500, animation(buttonLooks(large, "Backpack", kSlotButtonWidth, kSlotButtonHeight), slotPlace(2).x,
                      slotPlace(2).y, {-1}));
  return out;
}

}  // namespace qvtools::demo
