// VXColor: a colour record, 16-bit components with the 8-bit value in the
// high byte, and a palette index (-1: use the components; -2: paint nothing).
#pragma once

#include <cstdint>

struct VXColor {
  uint16_t red = 0, green = 0, blue = 0;
  int32_t index = -1;
  static VXColor rgb(uint8_t r, uint8_t g, uint8_t b) {
    return VXColor{static_cast<uint16_t>(r << 8), static_cast<uint16_t>(g << 8), static_cast<uint16_t>(b << 8), -1};
  }
  uint8_t r8() const { return static_cast<uint8_t>(red >> 8); }
  uint8_t g8() const { return static_cast<uint8_t>(green >> 8); }
  uint8_t b8() const { return static_cast<uint8_t>(blue >> 8); }
};
