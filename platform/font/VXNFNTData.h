// VXNFNTData: a bitmap font read from "NFNT" resource bytes: the 13-word
// header, the one-bit strike, the location table and the offset/width table,
// checked against the bytes present, with the character mapping that both
// measuring and drawing use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct VXNFNTHeader {
  uint16_t fontType = 0, firstChar = 0, lastChar = 0, widMax = 0;
  int16_t kernMax = 0;
  uint16_t nDescent = 0, fRectWidth = 0, fRectHeight = 0, owTLoc = 0;
  int16_t ascent = 0, descent = 0, leading = 0;
  uint16_t rowWords = 0;
};

// Where a character's ink lies: strike columns [column, column + width) over
// the top `height` strike rows, drawn at pen + xOffset.
struct VXNFNTGlyph {
  int32_t advance = 0;
  int32_t xOffset = 0;   // kernMax + the entry's offset byte
  int32_t column = 0, width = 0, height = 0;
};

class VXNFNTData {
 public:
  static constexpr size_t kHeaderBytes = 26;

  // Null, with a message naming the fault, when the bytes do not hold a whole, consistent font.
  static std::unique_ptr<VXNFNTData> fromBytes(const uint8_t* data, size_t size, std::string* error = nullptr);

  const VXNFNTHeader& header() const { return header_; }
  bool swapped() const { return swapped_; }  // stored big-endian
  int32_t entryCount() const { return static_cast<int32_t>(loc_.size()); }
  const std::vector<uint16_t>& locations() const { return loc_; }
  const std::vector<uint8_t>& offsetWidths() const { return ow_; }
  const uint8_t* strike() const { return strike_.data(); }
  int32_t strikePitch() const { return header_.rowWords * 2; }
  int32_t strikeWidth() const { return header_.rowWords * 16; }

  // The table entry drawn for a code: the code itself, or (lastChar - 1) as a
  // byte when the code is missing or outside the tables; -1 when neither has
  // a glyph.
  int32_t mapChar(uint32_t ch) const;
  // The glyph of a mapped entry (all zero for -1).
  VXNFNTGlyph glyphOf(int32_t entry) const;

 private:
  VXNFNTData() = default;
  bool hasEntry(uint32_t entry) const;

  VXNFNTHeader header_;
  bool swapped_ = false;
  std::vector<uint16_t> loc_;    // host order
  std::vector<uint8_t> ow_;      // byte pairs: offset, advance
  std::vector<uint8_t> strike_;  // fRectHeight rows of rowWords * 2 bytes, top row first
};
