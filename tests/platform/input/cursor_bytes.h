// Builds "CURSOR" resource bytes for tests: hot spot, bitmap header, palette,
// colour picture and AND mask, rows bottom up.
#pragma once

#include <cstdint>
#include <vector>

// Assembles a cursor resource in memory, low byte first, so that a test can change one field and
// keep the rest well formed. build() appends each section to one vector in the order the reader
// expects. The defaults give a 4 by 4 one-bit picture of alternating black and white columns with
// the top left pixel masked. Values are not checked, which lets tests ask for impossible ones.
struct CursorBytes {
  int32_t width = 4, height = 4, bits = 1;
  uint16_t hotX = 1, hotY = 2;
  uint32_t headerSize = 40;
  uint32_t coloursUsed = 0;
  bool withMask = true;
  // Picture pixel (x, y from the top): 1-8 bits a palette index, 24/32 bits 0xAARRGGBB.
  uint32_t (*pixel)(int32_t x, int32_t y) = [](int32_t x, int32_t) -> uint32_t { return x & 1; };
  bool (*masked)(int32_t x, int32_t y) = [](int32_t x, int32_t y) { return x == 0 && y == 0; };

  static void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
  }
  static void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
  }

  std::vector<uint8_t> build() const {
    std::vector<uint8_t> v;
    put16(v, hotX);
    put16(v, hotY);
    put32(v, headerSize);
    put32(v, static_cast<uint32_t>(width));
    // The header height counts the picture and the mask together, and stays doubled when the mask
    // is left out.
    put32(v, static_cast<uint32_t>(height * 2));
    put16(v, 1);
    put16(v, static_cast<uint32_t>(bits));
    put32(v, 0);  // no compression
    for (int i = 0; i < 3; ++i) put32(v, 0);  // image size, resolution
    put32(v, coloursUsed);
    put32(v, 0);
    // Pads or cuts to the declared size: 39 drops the last header byte.
    v.resize(4 + headerSize, 0);
    uint32_t colours = bits <= 8 ? (coloursUsed ? coloursUsed : (1u << bits)) : 0;
    for (uint32_t i = 0; i < colours; ++i) put32(v, i == 1 ? 0x00FFFFFF : 0x00000000 + i);
    // Rows are padded to 4 bytes: 4 pixels of 24 bits take 12 bytes, 4 pixels of 1 bit take 4.
    size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    for (int32_t y = height - 1; y >= 0; --y) {
      std::vector<uint8_t> row(stride, 0);
      for (int32_t x = 0; x < width; ++x) {
        uint32_t p = pixel(x, y);
        if (bits < 8) {
          int per = 8 / bits;
          // The leftmost pixel takes the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
          row[x / per] |= static_cast<uint8_t>(p << ((per - 1 - x % per) * bits));
        } else {
          for (int b = 0; b < bits / 8; ++b) row[x * (bits / 8) + b] = (p >> (8 * b)) & 0xFF;
        }
      }
      v.insert(v.end(), row.begin(), row.end());
    }
    if (!withMask) return v;
    size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    for (int32_t y = height - 1; y >= 0; --y) {
      std::vector<uint8_t> row(maskStride, 0);
      for (int32_t x = 0; x < width; ++x)
        if (masked(x, y)) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      v.insert(v.end(), row.begin(), row.end());
    }
    return v;
  }
};
