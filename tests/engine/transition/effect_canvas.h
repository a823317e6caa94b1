// Helpers for the scene-effect tests: an 8-bit canvas pair (a 640x480 screen,
// a 672x512 composed scene with a pattern that shows where each pixel came
// from) and pixel reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/draw/VXMemCanvas.h"

namespace effect_test {

// The composed scene's pixel value at (x, y): never 0 (black).
inline uint8_t scenePixel(int32_t x, int32_t y) { return static_cast<uint8_t>(1 + (x * 7 + y * 13) % 250); }

inline void paintScene(VXMemCanvas& c) {
  uint8_t* bits;
  int32_t pitch;
  ASSERT_TRUE(c.lockBits(bits, pitch));
  for (int32_t y = 0; y < c.height(); ++y)
    for (int32_t x = 0; x < c.width(); ++x) bits[y * pitch + x] = scenePixel(x, y);
}

inline void fillValue(VXMemCanvas& c, uint8_t v) {
  uint8_t* bits;
  int32_t pitch;
  ASSERT_TRUE(c.lockBits(bits, pitch));
  for (int32_t y = 0; y < c.height(); ++y)
    for (int32_t x = 0; x < c.width(); ++x) bits[y * pitch + x] = v;
}

inline uint8_t pixelAt(VXMemCanvas& c, int32_t x, int32_t y) {
  uint8_t* bits;
  int32_t pitch;
  EXPECT_TRUE(c.lockBits(bits, pitch));
  return bits[y * pitch + x];
}

// Whether the screen pixel shows the scene at the scroll offset (16, 16).
inline bool showsScene(VXMemCanvas& screen, int32_t x, int32_t y) {
  return pixelAt(screen, x, y) == scenePixel(x + 16, y + 16);
}

}  // namespace effect_test
