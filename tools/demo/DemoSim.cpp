// The pictures of the demo's predator and prey scene and its animal cards.
#include "tools/demo/DemoSim.h"

#include "tools/demo/DemoArt.h"

namespace qvtools::demo {
namespace {

// Stage places; the scene's script puts the simulator, the graph and the
// texts on the same ones.
constexpr int32_t kPanelLeft = 48, kPanelTop = 72, kPanelWidth = 576, kPanelHeight = 352;
// The size is 28 x 10 by 24 x 10 plus two pixels each way. These are canvas coordinates, and
// panel() subtracts the panel's corner from them, so changing kPanelLeft alone leaves the meadow
// where it was on the canvas.
constexpr int32_t kMeadowLeft = 64, kMeadowTop = 112, kMeadowWidth = 282, kMeadowHeight = 242;  // 28 x 24 cells of 10
constexpr int32_t kGraphLeft = 366, kGraphTop = 112, kGraphWidth = 240, kGraphHeight = 242;
constexpr int32_t kBackLeft = 288, kBackTop = 384;
constexpr int32_t kCardLeft = 152, kCardTop = 96, kCardWidth = 336, kCardHeight = 100;
constexpr int32_t kCell = 10;

const Rgb kCream{255, 251, 240}, kNavy{0, 0, 128}, kMeadow{0, 128, 0}, kWhite{255, 255, 255}, kSilver{192, 192, 192},
    kRed{255, 0, 0}, kMaroon{128, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kGrey{128, 128, 128}, kPale{160, 160, 164};

constexpr int32_t kZ = 20;  // every part of the scene

// A fox facing right: red body, maroon ears and legs, a white tail tip.
Image fox() {
  Image img(kCell, kCell);
  // Rectangles leave out their right and bottom edges, so the body covers columns 1 to 7 and rows
  // 3 to 6. The eye at (8, 3) lies inside the head's rectangle and must be set after it.
  img.fillRect(1, 3, 8, 7, kRed);
  img.fillRect(6, 1, 9, 5, kRed);
  img.set(6, 0, kMaroon), img.set(8, 0, kMaroon), img.set(8, 3, kBlack);
  img.fillRect(2, 7, 3, 9, kMaroon), img.fillRect(6, 7, 7, 9, kMaroon);
  img.set(0, 3, kWhite), img.set(0, 4, kRed);
  return img;
}

// A rabbit sitting: white, long grey-lined ears, a dark eye.
Image rabbit() {
  Image img(kCell, kCell);
  img.fillEllipse(4, 6, 3.6, 2.8, kWhite);
  img.fillEllipse(6.5, 3.5, 2, 1.8, kWhite);
  // The ears fill rows 0 to 2 of columns 5 and 7, so the eye at (7, 3) sits directly below the
  // pale one.
  img.fillRect(5, 0, 6, 3, kWhite), img.fillRect(7, 0, 8, 3, kPale);
  img.set(7, 3, kBlack), img.set(0, 6, kSilver);
  return img;
}

Image panel(const BitmapFont& small, const BitmapFont& large) {
  Image img(kPanelWidth, kPanelHeight);
  img.fillRect(0, 0, kPanelWidth, kPanelHeight, kCream);
  img.frameRect(0, 0, kPanelWidth, kPanelHeight, kNavy, 3);
  const std::string title = "Foxes and rabbits";
  inkText(img, large, title, (kPanelWidth - textWidth(large, title)) / 2, 10, kNavy);
  // From canvas to picture coordinates: 64 - 48 = 16 across and 112 - 72 = 40 down.
  const int32_t mx = kMeadowLeft - kPanelLeft, my = kMeadowTop - kPanelTop;
  img.fillRect(mx, my, mx + kMeadowWidth, my + kMeadowHeight, kMeadow);
  // The border runs one pixel outside the field, so it takes nothing from the 282 x 242 area.
  img.frameRect(mx - 1, my - 1, mx + kMeadowWidth + 1, my + kMeadowHeight + 1, kBlack);
  const int32_t gx = kGraphLeft - kPanelLeft, gy = kGraphTop - kPanelTop;
  img.fillRect(gx, gy, gx + kGraphWidth, gy + kGraphHeight, kWhite);
  // Multiplying before dividing puts the lines at rows 60, 121 and 181 of 242; dividing first
  // would give 60, 120 and 180.
  for (int32_t k = 1; k < 4; ++k) img.fillRect(gx, gy + k * kGraphHeight / 4, gx + kGraphWidth, gy + k * kGraphHeight / 4 + 1, kSilver);
  img.frameRect(gx - 1, gy - 1, gx + kGraphWidth + 1, gy + kGraphHeight + 1, kBlack);
  // The legend under the graph: the series' colours and names.
  const int32_t ly = gy + kGraphHeight + 10;
  img.fillRect(gx, ly + 3, gx + 16, ly + 6, kRed);
  inkText(img, small, "foxes", gx + 20, ly, kBlack);
  img.fillRect(gx + 90, ly + 3, gx + 106, ly + 6, kBlue);
  inkText(img, small, "rabbits", gx + 110, ly, kBlack);
  return img;
}

Image card() {
  Image img(kCardWidth, kCardHeight);
  img.fillRect(0, 0, kCardWidth, kCardHeight, kCream);
  img.frameRect(0, 0, kCardWidth, kCardHeight, kNavy, 2);
  // The outer frame is 2 pixels thick and this one starts at 4, which leaves a cream gap of 2
  // between them.
  img.frameRect(4, 4, kCardWidth - 4, kCardHeight - 4, kGrey);
  return img;
}

}  // namespace

std::vector<SimPart> simulatorParts(const BitmapFont& small, const BitmapFont& large, uint8_t key) {
  std::vector<SimPart> parts;
  const Image f = fox(), r = rabbit();
  // The frames count cels from 0, so the order {f, r} decides which animal is which: 0 the fox, 1
  // the rabbit. The negative entries are control codes rather than cels.
  parts.push_back({4210, sequenceAseq({f, r}, {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}}, 0, 0, kZ,
                                      key),
                   "sim-animals.ppm", {f, r}});
  const Image p = panel(small, large), c = card();
  // Here and below, the images put into the resource are also handed on as the preview's cels, so
  // both come from one drawing.
  parts.push_back({4211, heldAseq({p}, {-2, -1}, kPanelLeft, kPanelTop, kZ, key), "sim-panel.ppm", {p}});
  const struct {
    uint16_t id;
    const char* label;
    int32_t x, y;
    const char* preview;
  } buttons[] = {{4212, "Back", kBackLeft, kBackTop, "sim-back.ppm"},
                 {4213, "Simulator", slotPlace(0).x, slotPlace(0).y, "sim-button.ppm"},
                 {4214, "Dataset", slotPlace(1).x, slotPlace(1).y, "dataset-button.ppm"}};
  for (const auto& b : buttons) {
    const std::vector<Image> looks = buttonLooks(large, b.label, kSlotButtonWidth, kSlotButtonHeight);
    parts.push_back({b.id, heldAseq(looks, {-1}, b.x, b.y, kZ, key), b.preview, looks});
  }
  parts.push_back({4215, heldAseq({c}, {-2, -1}, kCardLeft, kCardTop, kZ, key), "dataset-card.ppm", {c}});
  return parts;
}

}  // namespace qvtools::demo
