// The demo's intro burst of sparkles.
#include "tools/demo/DemoIntro.h"

#include <cmath>

#include "tools/demo/DemoArt.h"


namespace qvtools::demo {
namespace {

constexpr int32_t kBurstCels = 6;
constexpr double kPi = 3.14159265358979323846;

// Cel k of the burst (0 .. kBurstCels - 1): sparkles on rings that widen
// with k, the stars shrinking and cooling from yellow to cyan as they go.
Image burstCel(int32_t k) {
  Image img(kIntroWidth, kIntroHeight);
  const double t = (k + 1.0) / kBurstCels, cx = kIntroWidth / 2.0, cy = kIntroHeight / 2.0;
  const Rgb colour = k < 2 ? Rgb{255, 255, 0} : k < 4 ? Rgb{255, 251, 240} : Rgb{0, 255, 255};
  const double reach = 9 * (1.2 - t);
  for (int32_t ring = 0; ring < 2; ++ring) {
    const double spread = t * (ring ? 0.6 : 1.0), count = ring ? 8 : 12;
    for (int32_t i = 0; i < count; ++i) {
      const double a = 2 * kPi * (i + (ring ? 0.5 : 0)) / count + t * 0.6;
      drawStar(img, cx + std::cos(a) * (cx - 12) * spread, cy + std::sin(a) * (cy - 8) * spread, reach * (ring ? 0.7 : 1),
           colour);
    }
  }
  if (k < 3) drawStar(img, cx, cy, 20 * (1 - t), Rgb{255, 255, 0});
  return img;
}

}  // namespace

std::vector<Image> introCels() {
  std::vector<Image> cels{Image(kIntroWidth, kIntroHeight)};
  for (int32_t k = 0; k < kBurstCels; ++k) cels.push_back(burstCel(k));
  return cels;
}

std::vector<uint8_t> introAnimation(uint8_t key) {
  constexpr int16_t kHold = -4, kEnd = -1;
  const auto at = [](int16_t cel) { return AseqFrame{kIntroLeft, kIntroTop, cel, 0}; };
  std::vector<AseqFrame> frames{{0, 0, kHold, 0}, at(0)};
  for (int16_t k = 1; k <= kBurstCels; ++k) frames.push_back(at(k));
  frames.insert(frames.end(), {{0, 0, kHold, 0}, at(0), {0, 0, kEnd, 0}});
  return sequenceAseq(introCels(), frames, 0, 0, 29, key);  // under the greeting's text (z 30 and 31)
}

}  // namespace qvtools::demo
