// The run encoder: an 8-bit pixel rectangle becomes a one-cel, one-sequence
// "ASEQ" resource (hold, the cel, loop point, end).
#include "engine/stage/VXCelEncode.h"

#include <cstring>

namespace {

constexpr int32_t kMaxRun = 250;

void put16(std::vector<uint8_t>& out, int32_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  out.push_back(static_cast<uint8_t>(u));
  out.push_back(static_cast<uint8_t>(u >> 8));
}

// A fill run starts where three equal non-key pixels begin and at least four
// pixels of the row remain.
bool fillStartsAt(const uint8_t* row, int32_t k, int32_t w, uint8_t key) {
  return w - k >= 4 && row[k] != key && row[k] == row[k + 1] && row[k] == row[k + 2];
}

void encodeRow(const uint8_t* row, int32_t w, uint8_t key, std::vector<uint8_t>& out) {
  int32_t k = 0;
  while (k < w) {
    int32_t n = 0;
    if (row[k] == key) {
      while (k + n < w && n < kMaxRun && row[k + n] == key) ++n;
      out.push_back(0x00);
      out.push_back(static_cast<uint8_t>(n));
    } else if (fillStartsAt(row, k, w, key)) {
      while (k + n < w && n < kMaxRun && row[k + n] == row[k]) ++n;
      out.push_back(0xFF);
      out.push_back(row[k]);
      out.push_back(static_cast<uint8_t>(n));
    } else {
      while (k + n < w && n < kMaxRun && row[k + n] != key && (n == 0 || !fillStartsAt(row, k + n, w, key))) ++n;
      out.push_back(static_cast<uint8_t>(n));
      out.insert(out.end(), row + k, row + k + n);
    }
    k += n;
  }
}

}  // namespace

std::vector<uint8_t> vxCelEncode(const VXPixelTarget& t, const VXRect& rectIn, uint8_t keyIndex) {
  std::vector<uint8_t> out;
  if (!t.valid() || t.depth != 8) return out;
  VXRect r = rectIn.isEmpty() ? t.rect() : rectIn;
  r.intersect(t.rect());
  int32_t w = r.isEmpty() ? 0 : r.width(), h = r.isEmpty() ? 0 : r.height();

  put16(out, 1);  // sequences
  put16(out, 1);  // cels
  out.push_back(8);  // frames per second
  out.push_back(0);  // native byte order
  out.insert(out.end(), 4, 0);  // reserved
  out.insert(out.end(), 4, 0);  // cel offset 0
  out.insert(out.end(), 4, 0);  // placement record
  put16(out, 4);
  const int16_t records[4][4] = {{0, 0, -4, 0}, {0, 0, 0, 0}, {0, 0, -2, 0}, {0, 0, -1, 0}};
  for (const auto& rec : records)
    for (int16_t v : rec) put16(out, v);
  put16(out, 0);
  put16(out, w);
  put16(out, h);
  for (int32_t y = 0; y < h; ++y) encodeRow(t.row0 + (r.top + y) * t.pitch + r.left, w, keyIndex, out);
  return out;
}
