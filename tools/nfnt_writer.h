// A small writer of "NFNT" bitmap-font resources for tests, fuzz seeds and
// benchmarks: glyphs drawn as rows of '#', big-endian (the stored form) or
// little-endian, with knobs that damage the result after layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

struct NfntGlyph {
  uint8_t code = 0;                 // also its table entry
  std::vector<std::string> rows;    // '#' is ink; the first row is ascent rows above the baseline
  uint8_t offset = 0;               // first byte of the offset/width entry
  int advance = -1;                 // second byte; -1: the glyph width + 1
};

struct NfntFont {
  uint16_t fontType = 0x9000;
  uint16_t firstChar = 0, lastChar = 127;
  int16_t kernMax = 0, ascent = 6, descent = 2, leading = 1;
  bool littleEndian = false;
  std::vector<NfntGlyph> glyphs;    // codes must lie below lastChar - firstChar + 2
};

// Applied after layout: header fields overwritten as stored, table words
// replaced, the bytes cut short.
struct NfntDamage {
  std::optional<uint16_t> lastChar, owTLoc, fRectHeight, rowWords, ascent;
  std::vector<std::pair<size_t, uint16_t>> locations;     // entry, strike column
  std::vector<std::pair<size_t, uint16_t>> offsetWidths;  // entry, (offset << 8) | advance
  size_t truncateAt = 0;                                  // non-zero: keep this many bytes
};

std::vector<uint8_t> writeNfnt(const NfntFont& font, const NfntDamage& damage = {});
bool writeNfntFile(const std::string& path, const NfntFont& font, const NfntDamage& damage = {});

// A font with a glyph for every printable ASCII code (32-126), each a
// pattern of its own, height rows tall.
NfntFont makeAsciiNfnt(int height = 10);

}  // namespace tools
