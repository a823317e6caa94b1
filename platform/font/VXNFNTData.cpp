// Reading "NFNT" bytes: every size the header claims is checked against the
// bytes present before anything is copied, so damaged data is refused.
#include "platform/font/VXNFNTData.h"

#include <algorithm>

namespace {

constexpr uint16_t kMissing = 0xFFFF;

bool fail(std::string* error, const char* message) {
  if (error) *error = message;
  return false;
}

// Big-endian data is recognised by the first word read little-endian having
// its high bit clear; the header and the location words are then swapped.
uint16_t readWord(const uint8_t* p, bool bigEndian) {
  return bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

void readHeader(const uint8_t* p, bool bigEndian, VXNFNTHeader& h) {
  uint16_t w[13];
  for (int i = 0; i < 13; ++i) w[i] = readWord(p + 2 * i, bigEndian);
  h.fontType = w[0];
  h.firstChar = w[1];
  h.lastChar = w[2];
  h.widMax = w[3];
  h.kernMax = static_cast<int16_t>(w[4]);
  h.nDescent = w[5];
  h.fRectWidth = w[6];
  h.fRectHeight = w[7];
  h.owTLoc = w[8];
  h.ascent = static_cast<int16_t>(w[9]);
  h.descent = static_cast<int16_t>(w[10]);
  h.leading = static_cast<int16_t>(w[11]);
  h.rowWords = w[12];
}

struct Layout {
  size_t strikeBytes = 0, entries = 0, locStart = 0, owStart = 0;
};

// The strike follows the header; the offset/width table starts owTLoc words
// after the field at offset 16, and the location table ends where it starts.
bool checkLayout(const VXNFNTHeader& h, size_t size, Layout& out, std::string* error) {
  if (h.lastChar < h.firstChar) return fail(error, "NFNT lastChar lies below firstChar");
  out.strikeBytes = static_cast<size_t>(h.fRectHeight) * h.rowWords * 2;
  const size_t strikeEnd = VXNFNTData::kHeaderBytes + out.strikeBytes;
  if (strikeEnd > size) return fail(error, "NFNT strike runs past the end of the data");
  out.entries = static_cast<size_t>(h.lastChar - h.firstChar) + 3;
  const size_t tableBytes = out.entries * 2;
  out.owStart = 16 + static_cast<size_t>(h.owTLoc) * 2;
  if (out.owStart < tableBytes || out.owStart - tableBytes < strikeEnd)
    return fail(error, "NFNT owTLoc puts the tables inside the header or the strike");
  if (out.owStart + tableBytes > size) return fail(error, "NFNT offset/width table runs past the end of the data");
  out.locStart = out.owStart - tableBytes;
  return true;
}

}  // namespace

std::unique_ptr<VXNFNTData> VXNFNTData::fromBytes(const uint8_t* data, size_t size, std::string* error) {
  if (!data || size < kHeaderBytes) {
    fail(error, "NFNT header is truncated");
    return nullptr;
  }
  std::unique_ptr<VXNFNTData> f(new VXNFNTData());
  f->swapped_ = (data[1] & 0x80) == 0;
  readHeader(data, f->swapped_, f->header_);
  Layout lay;
  if (!checkLayout(f->header_, size, lay, error)) return nullptr;
  f->strike_.assign(data + kHeaderBytes, data + kHeaderBytes + lay.strikeBytes);
  f->loc_.resize(lay.entries);
  for (size_t i = 0; i < lay.entries; ++i) f->loc_[i] = readWord(data + lay.locStart + 2 * i, f->swapped_);
  f->ow_.assign(data + lay.owStart, data + lay.owStart + lay.entries * 2);
  return f;
}

// An entry has a glyph when both of its locations exist and it is not marked missing.
bool VXNFNTData::hasEntry(uint32_t entry) const {
  if (loc_.size() < 2 || entry >= loc_.size() - 1) return false;  // no wrap for the largest codes
  return (ow_[2 * entry] << 8 | ow_[2 * entry + 1]) != kMissing;
}

int32_t VXNFNTData::mapChar(uint32_t ch) const {
  if (hasEntry(ch)) return static_cast<int32_t>(ch);
  const uint32_t fallback = static_cast<uint8_t>(header_.lastChar - 1);
  return hasEntry(fallback) ? static_cast<int32_t>(fallback) : -1;
}

VXNFNTGlyph VXNFNTData::glyphOf(int32_t entry) const {
  VXNFNTGlyph g;
  if (entry < 0 || !hasEntry(static_cast<uint32_t>(entry))) return g;
  const size_t e = static_cast<size_t>(entry);
  g.advance = ow_[2 * e + 1];
  g.xOffset = header_.kernMax + ow_[2 * e];
  // Columns are clipped to the strike; a location that runs backwards has no ink.
  const int32_t from = std::min<int32_t>(loc_[e], strikeWidth());
  const int32_t to = std::min<int32_t>(loc_[e + 1], strikeWidth());
  g.column = from;
  g.width = std::max(0, to - from);
  g.height = std::clamp<int32_t>(header_.ascent + header_.descent, 0, header_.fRectHeight);
  return g;
}
