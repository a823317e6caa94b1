// The sparkle and the balloon of the title screen.
#include "tools/demo/DemoMotion.h"

#include <cmath>

#include "tools/demo/DemoArt.h"


namespace qvtools::demo {

namespace {

const Rgb kWhite{255, 255, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0}, kDarkRed{128, 0, 0}, kCream{255, 251, 240},
    kOlive{128, 128, 0}, kDarkGrey{128, 128, 128};

// A four-pointed star of the given reach around the centre of a 17 x 17 cel.
Image star(double reach, Rgb colour) {
  Image img(17, 17);
  drawStar(img, 8, 8, reach, colour);
  return img;
}

}  // namespace

std::vector<Image> sparkleCels() {
  return {star(2, kYellow), star(5, kYellow), star(8, kWhite), star(5, kCream), star(2, kYellow)};
}

std::vector<Image> balloonCels() {
  std::vector<Image> cels;
  for (int32_t sway : {-1, 1}) {
    Image img(26, 36);
    img.fillEllipse(13, 11, 11, 11, kRed);
    img.fillPolygon({5, 18, 21, 18, 15, 26, 11, 26}, kRed);
    img.fillEllipse(13, 11, 3.5, 11, kYellow);
    img.fillRect(10, 8, 16, 10, kDarkRed);
    // Ropes down to the basket, which swings a pixel either way.
    for (int32_t y = 26; y < 31; ++y) {
      img.set(11 + (sway > 0 && y > 28 ? 1 : 0), y, kDarkGrey);
      img.set(15 + (sway < 0 && y > 28 ? -1 : 0), y, kDarkGrey);
    }
    img.fillRect(10 + sway, 31, 17 + sway, 36, kOlive);
    cels.push_back(img);
  }
  return cels;
}

std::vector<DemoResource> motionAnimations(uint8_t key) {
  // The star's centre stands on the animation's position.
  std::vector<AseqFrame> twinkle;
  for (int16_t k = 0; k < 5; ++k) twinkle.push_back({-8, -8, k, 0});
  twinkle.push_back({0, 0, -1, 0});
  const std::vector<AseqFrame> sway = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0},
                                       {0, 0, 1, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}};
  return {{"ASEQ", kSparkle, sequenceAseq(sparkleCels(), twinkle, 0, 0, 25, key)},
          {"ASEQ", kBalloon, sequenceAseq(balloonCels(), sway, 0, 0, 8, key)}};
}

}  // namespace qvtools::demo
