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
  static VXColor paletteIndex(int32_t i) { return VXColor{0, 0, 0, i}; }
  uint8_t r8() const { return static_cast<uint8_t>(red >> 8); }
  uint8_t g8() const { return static_cast<uint8_t>(green >> 8); }
  uint8_t b8() const { return static_cast<uint8_t>(blue >> 8); }
  bool sameRgb(const VXColor& o) const { return r8() == o.r8() && g8() == o.g8() && b8() == o.b8(); }
};

// Platform colour values (what colorRef returns): a palette-relative RGB
// value, a palette-index value, or the invalid colour.
constexpr uint32_t kColorRefInvalid = 0xFFFFFFFFu;
constexpr uint32_t kColorRefPaletteRgb = 0x02000000u;
constexpr uint32_t kColorRefPaletteIndex = 0x01000000u;
inline uint32_t paletteRgbRef(uint8_t r, uint8_t g, uint8_t b) {
  return kColorRefPaletteRgb | (uint32_t(b) << 16) | (uint32_t(g) << 8) | r;
}
inline uint32_t paletteIndexRef(int32_t index) { return kColorRefPaletteIndex | (uint32_t(index) & 0xFFFFu); }
