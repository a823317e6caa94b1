// Raw pixel access for every canvas depth: 8-bit indices, 16-bit 5-5-5,
// 24-bit B,G,R and 32-bit B,G,R,0.
#pragma once

#include <cstdint>
#include <cstring>

namespace vxpixel {

// Converts between stored pixel bytes, raw values and 8-bit colour components. Nothing here checks
// bounds, so p must have a whole pixel behind it.
inline int32_t bytesPer(int32_t depth) { return depth / 8; }

inline uint32_t read(const uint8_t* p, int32_t depth) {
  switch (depth) {
    case 8: return p[0];
    case 16: return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
    case 24: return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    default: {
      // Copied, not dereferenced, since p need not be aligned for a 32-bit value.
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

inline void write(uint8_t* p, int32_t depth, uint32_t v) {
  switch (depth) {
    case 8: p[0] = static_cast<uint8_t>(v); break;
    case 16: p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8); break;
    case 24:
      p[0] = static_cast<uint8_t>(v);
      p[1] = static_cast<uint8_t>(v >> 8);
      p[2] = static_cast<uint8_t>(v >> 16);
      break;
    default: std::memcpy(p, &v, 4); break;
  }
}

// Deeper than 8 bits: raw value from 8-bit components and back.
inline uint32_t pack(int32_t depth, uint8_t r, uint8_t g, uint8_t b) {
  // Drops the low three bits of each component: 255, 128, 0 becomes 31, 16, 0 and packs to 0x7E00.
  if (depth == 16) return (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | uint32_t(b >> 3);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}
inline void unpack(int32_t depth, uint32_t v, uint8_t& r, uint8_t& g, uint8_t& b) {
  if (depth == 16) {
    // Repeats the top bits at the bottom, so that 31 widens to 255 rather than 248, and 16 to 132.
    auto x = [](uint32_t c) { return static_cast<uint8_t>((c << 3) | (c >> 2)); };
    r = x((v >> 10) & 31);
    g = x((v >> 5) & 31);
    b = x(v & 31);
    return;
  }
  r = static_cast<uint8_t>(v >> 16);
  g = static_cast<uint8_t>(v >> 8);
  b = static_cast<uint8_t>(v);
}

}  // namespace vxpixel
