// DemoPuzzle: the puzzle scene's pictures, drawn in code in the fixed
// colours, and its jingle.
#include "tools/demo/DemoPuzzle.h"

#include <algorithm>
#include <cmath>

#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoImage.h"
#include "tools/fixtures/WaveBuilder.h"

namespace qvtools::demo {
namespace {

constexpr uint8_t kKey = 10;  // an index the fixed colours never use
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kCream{255, 251, 240}, kNavy{0, 0, 128}, kLightGrey{192, 192, 192},
    kMidGrey{160, 160, 164}, kDarkGrey{128, 128, 128}, kYellow{255, 255, 0}, kOlive{128, 128, 0},
    kSky{164, 200, 240}, kMint{192, 220, 192}, kGreen{0, 128, 0}, kBrightGreen{0, 255, 0}, kDarkRed{128, 0, 0},
    kBlue{0, 0, 255}, kRed{255, 0, 0}, kCyan{0, 255, 255}, kMagenta{255, 0, 255}, kTeal{0, 128, 128};

enum class Thing { Sun, Tree, Fish };

// One cel shown at (x, y) and held there.
std::vector<uint8_t> still(const Image& cel, int32_t x = 0, int32_t y = 0) {
  return sequenceAseq(
      {cel}, {{0, 0, -4, 0}, {static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}}, 0,
      0, 0, kKey);
}

// An answer's picture: one cel, held (a sequence that ran to its end would
// hide it).
std::vector<uint8_t> card(const Image& cel) { return still(cel); }

// Frame 1 as it stands, frame 2 lit (the containers' highlight). Started,
// it comes round to the hold and stays on frame 1; a container that shows a
// frame pauses on it.
std::vector<uint8_t> twoLooks(const Image& normal, const Image& lit) {
  return sequenceAseq({normal, lit}, {{0, 0, -4, 0}, {0, 0, 0, 0}, {0, 0, -2, 0}, {0, 0, 1, 0}, {0, 0, -1, 0}}, 0, 0, 0,
                      kKey);
}

// A border round the whole picture.
void frame(Image& img, Rgb c, int32_t width) { img.frameRect(0, 0, img.width(), img.height(), c, width); }

// Text centred on (cx, cy).
void ink(Image& img, const BitmapFont& font, const std::string& text, int32_t cx, int32_t cy, Rgb c) {
  inkText(img, font, text, cx - textWidth(font, text) / 2, cy - font.height() / 2, c);
}

// A thing centred on (cx, cy), about 60 x 46; as an outline it is one flat colour.
void drawThing(Image& img, Thing t, double cx, double cy, const Rgb* outline) {
  const auto col = [&](Rgb c) { return outline ? *outline : c; };
  switch (t) {
    case Thing::Sun:
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4, ca = std::cos(a), sa = std::sin(a);
        img.fillPolygon({cx + 15 * ca - 3 * sa, cy + 15 * sa + 3 * ca, cx + 22 * ca, cy + 22 * sa,
                         cx + 15 * ca + 3 * sa, cy + 15 * sa - 3 * ca},
                        col(kOlive));
      }
      img.fillEllipse(cx, cy, 13, 13, col(kYellow));
      if (!outline) img.set(static_cast<int32_t>(cx - 4), static_cast<int32_t>(cy - 3), kBlack),
                    img.set(static_cast<int32_t>(cx + 4), static_cast<int32_t>(cy - 3), kBlack);
      break;
    case Thing::Tree:
      img.fillRect(static_cast<int32_t>(cx - 4), static_cast<int32_t>(cy + 4), static_cast<int32_t>(cx + 4),
                   static_cast<int32_t>(cy + 22), col(kDarkRed));
      img.fillEllipse(cx, cy - 6, 19, 15, col(kGreen));
      if (!outline) img.fillEllipse(cx - 6, cy - 11, 7, 5, kBrightGreen, 0.6);
      break;
    case Thing::Fish:
      img.fillPolygon({cx + 10, cy, cx + 26, cy - 11, cx + 26, cy + 11}, col(kTeal));
      img.fillEllipse(cx - 4, cy, 18, 10, col(kBlue));
      if (!outline) img.fillEllipse(cx - 14, cy - 3, 2.2, 2.2, kWhite), img.set(static_cast<int32_t>(cx - 14),
                                                                                 static_cast<int32_t>(cy - 3), kBlack);
      break;
  }
}

// An 80 x 80 card: the picture on its own ground, the word's strip below.
Image cardImage(Thing t) {
  Image c(80, 80);
  c.fillRect(0, 0, 80, 80, kWhite);
  c.fillRect(4, 4, 76, 58, t == Thing::Tree ? kMint : kSky);
  drawThing(c, t, 40, 31, nullptr);
  frame(c, kBlack, 1);
  return c;
}

// A 92 x 92 slot with the thing's outline, grey or lit.
Image slotImage(Thing t, bool lit) {
  Image s(92, 92);
  s.fillRect(0, 0, 92, 92, lit ? kYellow : kLightGrey);
  drawThing(s, t, 46, 40, lit ? &kOlive : &kMidGrey);
  frame(s, kDarkGrey, 2);
  return s;
}

Image tubeImage(bool lit) {
  Image t(72, 150);
  t.fillRect(0, 0, 72, 150, lit ? kYellow : kWhite);
  frame(t, kNavy, 3);
  return t;
}

Image blockImage(const BitmapFont& font, int value) {
  static const Rgb fills[] = {kRed, kYellow, kBrightGreen, kCyan, kMagenta};
  Image b(64, 24);
  b.fillRect(0, 0, 64, 24, fills[(value - 2) % 5]);
  frame(b, kBlack, 1);
  ink(b, font, std::to_string(value), 32, 12, kBlack);
  return b;
}

// Three cells of 28 in a 2 x 2 box: the cells at (0, 0), (0, 1) and (1, 1)
// when the hole is at the top right, (0, 0), (1, 0) and (1, 1) when it is at
// the bottom left.
Image pieceImage(bool holeTopRight, Rgb c) {
  Image p(56, 56);
  for (int32_t j = 0; j < 2; ++j)
    for (int32_t i = 0; i < 2; ++i) {
      const bool hole = holeTopRight ? (i == 1 && j == 0) : (i == 0 && j == 1);
      if (hole) continue;
      p.fillRect(i * 28, j * 28, i * 28 + 28, j * 28 + 28, kBlack);
      p.fillRect(i * 28 + 1, j * 28 + 1, i * 28 + 27, j * 28 + 27, c);
      p.fillRect(i * 28 + 3, j * 28 + 3, i * 28 + 8, j * 28 + 5, kWhite);
    }
  return p;
}

Image panelImage(const BitmapFont& large) {
  Image p(kPuzzlePanelWidth, kPuzzlePanelHeight);
  p.fillRect(0, 0, kPuzzlePanelWidth, kPuzzlePanelHeight, kCream);
  frame(p, kNavy, 4);
  ink(p, large, "Puzzle corner", kPuzzlePanelWidth / 2, 22, kNavy);
  return p;
}

std::vector<uint8_t> buttonAt(const BitmapFont& font, const std::string& label, int32_t x) {
  return heldAseq(buttonLooks(font, label), {-1}, x, kPuzzleButtonTop, 0, kKey);
}

// Three bright rising notes, each fading, as unsigned 8-bit samples.
std::vector<uint8_t> jingle(uint32_t rate) {
  const double notes[] = {784.0, 988.0, 1175.0, 1568.0};
  const double step = 0.12, seconds = 1.0;
  const size_t n = static_cast<size_t>(seconds * rate);
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      const double u = t - k * step;
      if (u < 0) continue;
      v += 0.22 * std::min(1.0, u / 0.005) * std::exp(-u / 0.25) * std::sin(2 * M_PI * notes[k] * u);
    }
    v *= std::clamp((seconds - t) / 0.05, 0.0, 1.0);
    out[i] = static_cast<uint8_t>(std::lround(128 + 127 * std::clamp(v, -1.0, 1.0)));
  }
  return out;
}

}  // namespace

std::vector<DemoResource> puzzleResources(const BitmapFont& large) {
  std::vector<DemoResource> r;
  const auto add = [&](const char* type, uint16_t id, std::vector<uint8_t> bytes) {
    r.push_back({type, id, std::move(bytes)});
  };
  add("ASEQ", 4300, still(panelImage(large), kPuzzlePanelLeft, kPuzzlePanelTop));
  const Thing things[] = {Thing::Sun, Thing::Tree, Thing::Fish};
  for (uint16_t k = 0; k < 3; ++k) {
    add("ASEQ", static_cast<uint16_t>(4301 + k), card(cardImage(things[k])));
    add("ASEQ", static_cast<uint16_t>(4311 + k), twoLooks(slotImage(things[k], false), slotImage(things[k], true)));
  }
  add("ASEQ", 4320, twoLooks(tubeImage(false), tubeImage(true)));
  for (int v = 2; v <= 6; ++v) add("ASEQ", static_cast<uint16_t>(4319 + v), card(blockImage(large, v)));
  add("ASEQ", 4331, card(pieceImage(true, kRed)));
  add("ASEQ", 4332, card(pieceImage(false, kBlue)));
  add("ASEQ", 4341, buttonAt(large, "Again", kPuzzleAgainLeft));
  add("ASEQ", 4342, buttonAt(large, "Back", kPuzzleBackLeft));
  add("WAVE", 4300, buildRiffWave(RiffSpec(22050, jingle(22050))));
  return r;
}

}  // namespace qvtools::demo
