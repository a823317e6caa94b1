// Lays glyphs side by side into a one-bit strike and writes the header,
// strike, location table and offset/width table.
#include "tools/nfnt_writer.h"

#include <algorithm>
#include <fstream>

namespace tools {
namespace {

// Turns a font description into the bytes of an NFNT resource. A layout pass first fixes each
// glyph's place in the strike and the offset of both tables, and the buffer is sized from it.
// Header, strike and tables are then written at those offsets, and the requested damage is applied
// last, over a complete font. Header and location words follow the font's byte order, while strike
// bytes and offset/width pairs keep one order throughout. A generated ASCII font supplies ready
// input.
constexpr uint16_t kMissing = 0xFFFF;

// Overwrites two bytes in place without growing the buffer, so at + 1 must lie inside it. 0x1234
// becomes 34 12 when little-endian, otherwise 12 34.
void putWord(std::vector<uint8_t>& out, size_t at, uint16_t v, bool littleEndian) {
  out[at] = static_cast<uint8_t>(littleEndian ? v : v >> 8);
  out[at + 1] = static_cast<uint8_t>(littleEndian ? v >> 8 : v);
}

// The longest row sets the width, so shorter rows count as blank on the right; a glyph without
// rows is 0 wide.
int glyphWidth(const NfntGlyph& g) {
  size_t w = 0;
  for (const std::string& r : g.rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

struct Layout {
  size_t entries = 0, strikeBytes = 0, locAt = 0, owAt = 0;
  uint16_t rowWords = 0, height = 0;
  std::vector<uint16_t> loc;
  std::vector<uint16_t> ow;
};

Layout layOut(const NfntFont& f, std::vector<const NfntGlyph*>& byEntry) {
  Layout l;
  // One entry per character plus two: for 32 to 126 that is 95 + 2 = 97. The last one never gets a
  // glyph and only closes the location table.
  l.entries = static_cast<size_t>(std::max(0, f.lastChar - f.firstChar + 3));
  byEntry.assign(l.entries, nullptr);
  for (const NfntGlyph& g : f.glyphs)
    if (g.code + 1u < l.entries) byEntry[g.code] = &g;
  l.loc.assign(l.entries, 0);
  l.ow.assign(l.entries, kMissing);
  int x = 0;
  for (size_t e = 0; e < l.entries; ++e) {
    // Stored before the missing check, so an absent glyph starts where the next one does and has
    // no width. Widths 3, absent, 5 give 0, 3, 3, 8.
    l.loc[e] = static_cast<uint16_t>(x);
    if (!byEntry[e]) continue;
    const int w = glyphWidth(*byEntry[e]);
    // A negative advance asks for the default, the width plus one blank column.
    const int adv = byEntry[e]->advance >= 0 ? byEntry[e]->advance : w + 1;
    l.ow[e] = static_cast<uint16_t>(byEntry[e]->offset << 8 | (adv & 0xFF));
    x += w;
  }
  // Rows are padded to whole 16-bit words: 16 columns take one word, 17 take two.
  l.rowWords = static_cast<uint16_t>((x + 15) / 16);
  l.height = static_cast<uint16_t>(std::max(0, f.ascent + f.descent));
  l.strikeBytes = static_cast<size_t>(l.height) * l.rowWords * 2;
  // The strike follows the 13 header words, which are 26 bytes.
  l.locAt = 26 + l.strikeBytes;
  l.owAt = l.locAt + l.entries * 2;
  return l;
}

void drawStrike(std::vector<uint8_t>& out, const Layout& l, const std::vector<const NfntGlyph*>& byEntry) {
  const size_t pitch = static_cast<size_t>(l.rowWords) * 2;
  for (size_t e = 0; e < byEntry.size(); ++e) {
    if (!byEntry[e]) continue;
    const auto& rows = byEntry[e]->rows;
    // Rows beyond the font's height are dropped, and missing ones stay blank.
    for (size_t y = 0; y < rows.size() && y < l.height; ++y)
      for (size_t c = 0; c < rows[y].size(); ++c) {
        if (rows[y][c] != '#') continue;
        const size_t bit = l.loc[e] + c;
        // The leftmost pixel is the high bit: bit 10 is mask 0x20 in byte 1. The OR relies on the
        // buffer starting out zeroed.
        out[26 + y * pitch + bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
      }
  }
}

// Offsets come from the intact layout, so a changed header field does not move where later values
// land.
void applyDamage(std::vector<uint8_t>& out, const Layout& l, const NfntDamage& d, bool le) {
  auto header = [&](const std::optional<uint16_t>& v, size_t at) {
    if (v) putWord(out, at, *v, le);
  };
  header(d.lastChar, 4);
  header(d.fRectHeight, 14);
  header(d.owTLoc, 16);
  header(d.ascent, 18);
  header(d.rowWords, 24);
  for (auto [e, v] : d.locations)
    if (e < l.entries) putWord(out, l.locAt + 2 * e, v, le);
  for (auto [e, v] : d.offsetWidths)
    if (e < l.entries) putWord(out, l.owAt + 2 * e, v, false);
  // Cutting comes last because the writes above need the full buffer. 0 means no cut, and a length
  // beyond the end changes nothing.
  if (d.truncateAt && d.truncateAt < out.size()) out.resize(d.truncateAt);
}

}  // namespace

std::vector<uint8_t> writeNfnt(const NfntFont& f, const NfntDamage& damage) {
  std::vector<const NfntGlyph*> byEntry;
  const Layout l = layOut(f, byEntry);
  std::vector<uint8_t> out(l.owAt + l.entries * 2, 0);
  const bool le = f.littleEndian;
  // The table offset counts words from its own field at byte 16: a table at byte 84 is stored as
  // (84 - 16) / 2 = 34.
  const uint16_t header[13] = {f.fontType, f.firstChar, f.lastChar, 0, static_cast<uint16_t>(f.kernMax), 0,
                               0, l.height, static_cast<uint16_t>((l.owAt - 16) / 2),
                               static_cast<uint16_t>(f.ascent), static_cast<uint16_t>(f.descent),
                               static_cast<uint16_t>(f.leading), l.rowWords};
  for (int i = 0; i < 13; ++i) putWord(out, 2 * static_cast<size_t>(i), header[i], le);
  drawStrike(out, l, byEntry);
  for (size_t e = 0; e < l.entries; ++e) {
    putWord(out, l.locAt + 2 * e, l.loc[e], le);
    putWord(out, l.owAt + 2 * e, l.ow[e], false);  // byte pairs: never swapped
  }
  applyDamage(out, l, damage, le);
  return out;
}

bool writeNfntFile(const std::string& path, const NfntFont& font, const NfntDamage& damage) {
  const std::vector<uint8_t> bytes = writeNfnt(font, damage);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // If the file could not be opened, the stream is already in a failed state and this returns
  // false.
  return static_cast<bool>(out);
}

NfntFont makeAsciiNfnt(int height) {
  NfntFont f;
  f.lastChar = 127;
  // Ascent takes what the rounded-down quarter leaves, so both add up to height: 10 gives 2 and 8.
  f.descent = static_cast<int16_t>(height / 4);
  f.ascent = static_cast<int16_t>(height - f.descent);
  for (int c = 32; c < 127; ++c) {
    NfntGlyph g;
    g.code = static_cast<uint8_t>(c);
    // Widths cycle through 3 to 6, so neighbouring characters differ; 'A' (65) is 4 wide.
    const int w = 3 + c % 4;
    // The row just above the descent is solid, so every glyph has ink there whatever the pattern
    // gives; at height 12 that is row 8.
    for (int y = 0; y < height; ++y) {
      std::string row(static_cast<size_t>(w), '.');
      for (int x = 0; x < w; ++x)
        if (((c * 7 + y * 3 + x * 5) % 4) == 0 || y == height - f.descent - 1) row[static_cast<size_t>(x)] = '#';
      g.rows.push_back(row);
    }
    f.glyphs.push_back(g);
  }
  return f;
}

}  // namespace tools
