// Bitmap fonts: both byte orders, the character mapping, measuring, glyph
// ink and the refusal of damaged data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/VXIStreamFile.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/files/VXResLibrary.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/NfntWriter.h"

namespace {

using qvtools::NfntDamage;
using qvtools::NfntFont;
using qvtools::NfntGlyph;

// Three glyphs, 'A' with an offset, and the fallback glyph at lastChar - 1.
NfntFont smallFont(bool littleEndian = false) {
  NfntFont f;
  f.lastChar = 'z';
  f.ascent = 4;
  f.descent = 1;
  f.leading = 2;
  f.kernMax = -1;
  f.littleEndian = littleEndian;
  f.glyphs = {
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}, 1, 5},
      {'i', {"#", ".", "#", "#", "#"}, 1, 3},
      {'y', {"##", "##", "##", "##", ".#"}, 0, 4},  // lastChar - 1: the stand-in
  };
  return f;
}

VXNFNTFont fontOf(const std::vector<uint8_t>& bytes) { return VXNFNTFont(bytes.data(), bytes.size()); }

// The glyph's ink as rows of '#' and '.'.
std::vector<std::string> inkRows(const VXFont& font, char ch) {
  VXGlyph g;
  std::vector<std::string> rows;
  if (!font.glyph(static_cast<uint8_t>(ch), g)) return rows;
  for (int y = 0; y < g.height; ++y) {
    std::string r;
    for (int x = 0; x < g.width; ++x) r += g.ink(x, y) ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

TEST(VXNFNTFont, BothByteOrdersReadAlike) {
  const std::vector<uint8_t> be = qvtools::writeNfnt(smallFont(false));
  const std::vector<uint8_t> le = qvtools::writeNfnt(smallFont(true));
  ASSERT_EQ(be[0], 0x90);  // stored form: bytes 90 00
  ASSERT_EQ(be[1], 0x00);
  ASSERT_EQ(le[0], 0x00);
  ASSERT_EQ(le[1], 0x90);
  VXNFNTFont b = fontOf(be), l = fontOf(le);
  ASSERT_FALSE(b.isEmpty()) << b.error();
  ASSERT_FALSE(l.isEmpty()) << l.error();
  EXPECT_TRUE(b.data()->swapped());
  EXPECT_FALSE(l.data()->swapped());
  for (const VXNFNTFont* f : {&b, &l}) {
    EXPECT_EQ(f->data()->header().fontType, 0x9000);
    EXPECT_EQ(f->ascent(), 4);
    EXPECT_EQ(f->descent(), 1);
    EXPECT_EQ(f->leading(), 2);
    EXPECT_EQ(f->lineHeight(), 7);
    EXPECT_EQ(f->style(), 0);
    EXPECT_STREQ(f->className(), "VXNFNTFont");
    EXPECT_STREQ(f->name(), "NFNT");
    EXPECT_EQ(inkRows(*f, 'A'), (std::vector<std::string>{".#.", "#.#", "###", "#.#", "#.#"}));
    EXPECT_EQ(f->data()->locations(), b.data()->locations());
  }
}

TEST(VXNFNTFont, GlyphPlacementFollowsKernAndOffset) {
  VXNFNTFont f = fontOf(qvtools::writeNfnt(smallFont()));
  VXGlyph g;
  ASSERT_TRUE(f.glyph('A', g));
  EXPECT_EQ(g.left, 0);   // kernMax -1 + offset 1
  EXPECT_EQ(g.top, -4);   // ascent rows above the baseline
  EXPECT_EQ(g.advance, 5);
  EXPECT_EQ(g.bitsPerPixel, 1);
  ASSERT_TRUE(f.glyph('y', g));
  EXPECT_EQ(g.left, -1);
}

TEST(VXNFNTFont, MeasuringAndTheMissingCharacterRule) {
  VXNFNTFont f = fontOf(qvtools::writeNfnt(smallFont()));
  struct Row {
    const char* text;
    int32_t width;
  } rows[] = {
      {"", 0}, {"A", 5}, {"Ai", 8}, {"AiA", 13},
      {"B", 4},        // 0xFFFF entry: measured as lastChar - 1 ('y')
      {"\x7f", 4},     // past the end of the tables: the stand-in too
      {"\xff", 4},
  };
  for (const Row& r : rows) EXPECT_EQ(f.textWidth(r.text), r.width) << '"' << r.text << '"';
  EXPECT_EQ(inkRows(f, 'B'), inkRows(f, 'y'));
  EXPECT_EQ(f.data()->mapChar('B'), 'y');
  EXPECT_EQ(f.data()->mapChar(0x1FF), 'y');
  EXPECT_EQ(f.data()->mapChar(0xFFFFFFFFu), 'y');  // the largest code reads no table
}

TEST(VXNFNTFont, TextBounds) {
  VXNFNTFont f = fontOf(qvtools::writeNfnt(smallFont()));
  EXPECT_EQ(f.textBounds(""), VXRect(0, -4, 0, 1));
  // The ink's left and right edges: 'A' (3 wide, advance 5) and 'i' (1 wide,
  // advance 3) start at the pen, 'y' one pixel left of it.
  EXPECT_EQ(f.textBounds("A"), VXRect(0, -4, 3, 1));
  EXPECT_EQ(f.textBounds("Ai"), VXRect(0, -4, 6, 1));
  EXPECT_EQ(f.textBounds("yA"), VXRect(-1, -4, 7, 1));
}

TEST(VXNFNTFont, NoStandInMeansNoAdvanceAndNoInk) {
  NfntFont base = smallFont();
  base.glyphs.pop_back();  // lastChar - 1 is missing as well
  VXNFNTFont f = fontOf(qvtools::writeNfnt(base));
  ASSERT_FALSE(f.isEmpty());
  EXPECT_EQ(f.textWidth("BAB"), 5);
  VXGlyph g;
  EXPECT_FALSE(f.glyph('B', g));
  EXPECT_EQ(g.advance, 0);
  EXPECT_EQ(f.data()->mapChar('B'), -1);
  EXPECT_EQ(f.textBounds("B"), VXRect(0, -4, 0, 1));
}

TEST(VXNFNTFont, GlyphColumnsStayInsideTheStrike) {
  const NfntFont base = smallFont();
  const int32_t aEntry = 'A';
  {
    // 'A' reaching far past the strike: clipped to the strike's last column.
    NfntDamage d;
    d.locations = {{aEntry + 1, 0xFFF0}};
    VXNFNTFont f = fontOf(qvtools::writeNfnt(base, d));
    ASSERT_FALSE(f.isEmpty()) << f.error();
    VXGlyph g;
    ASSERT_TRUE(f.glyph('A', g));
    EXPECT_EQ(g.bitOffset + g.width, f.data()->strikeWidth());
    EXPECT_EQ(g.advance, 5);
  }
  {
    // A location that runs backwards: no ink, the advance stays.
    NfntDamage d;
    d.locations = {{aEntry + 1, 0}};
    VXNFNTFont f = fontOf(qvtools::writeNfnt(base, d));
    VXGlyph g;
    EXPECT_FALSE(f.glyph('A', g));
    EXPECT_EQ(g.advance, 5);
    EXPECT_EQ(f.textWidth("A"), 5);
  }
  {
    // Glyph rows beyond the strike's height are not read.
    NfntDamage d;
    d.ascent = 200;
    VXNFNTFont f = fontOf(qvtools::writeNfnt(base, d));
    VXGlyph g;
    ASSERT_TRUE(f.glyph('A', g));
    EXPECT_EQ(g.height, f.data()->header().fRectHeight);
  }
}

TEST(VXNFNTFont, DamagedDataIsRefused) {
  const NfntFont base = smallFont();
  const size_t whole = qvtools::writeNfnt(base).size();
  struct Row {
    const char* name;
    NfntDamage damage;
    const char* error;
  };
  std::vector<Row> rows;
  auto row = [&](const char* name, auto set, const char* error) {
    NfntDamage d;
    set(d);
    rows.push_back({name, d, error});
  };
  row("truncated header", [](NfntDamage& d) { d.truncateAt = 20; }, "truncated");
  row("strike past the end", [](NfntDamage& d) { d.fRectHeight = 0x7FFF; }, "strike");
  row("row words past the end", [](NfntDamage& d) { d.rowWords = 0xFFFF; }, "strike");
  row("tables inside the strike", [](NfntDamage& d) { d.owTLoc = 10; }, "owTLoc");
  row("tables inside the header", [](NfntDamage& d) { d.owTLoc = 0; }, "owTLoc");
  row("tables past the end", [](NfntDamage& d) { d.owTLoc = 0xFFFF; }, "past the end");
  row("offset/width table cut", [&](NfntDamage& d) { d.truncateAt = whole - 1; }, "past the end");
  for (const Row& r : rows) {
    const std::vector<uint8_t> bytes = qvtools::writeNfnt(base, r.damage);
    VXNFNTFont f = fontOf(bytes);
    EXPECT_TRUE(f.isEmpty()) << r.name;
    EXPECT_FALSE(f.error().empty()) << r.name;
    EXPECT_NE(f.error().find(r.error), std::string::npos) << r.name << ": " << f.error();
  }
  // lastChar below firstChar, made directly.
  NfntFont inverted = base;
  inverted.firstChar = 'z';
  inverted.lastChar = 'a';
  inverted.glyphs.clear();
  VXNFNTFont f = fontOf(qvtools::writeNfnt(inverted));
  EXPECT_TRUE(f.isEmpty());
  EXPECT_NE(f.error().find("lastChar"), std::string::npos) << f.error();
  EXPECT_TRUE(VXNFNTFont(nullptr, 0).isEmpty());
}

TEST(VXNFNTFont, AnEmptyFontMeasuresNothing) {
  VXNFNTFont f(nullptr, 100);
  ASSERT_TRUE(f.isEmpty());
  EXPECT_EQ(f.textWidth("Hello"), 0);
  EXPECT_EQ(f.ascent() + f.descent() + f.leading() + f.lineHeight(), 0);
  EXPECT_EQ(f.textBounds("Hello"), VXRect(0, 0, 0, 0));
  EXPECT_EQ(f.textBounds(""), VXRect(0, 0, 0, 0));
  VXGlyph g;
  EXPECT_FALSE(f.glyph('H', g));
  EXPECT_EQ(g.advance, 0);
}

TEST(VXNFNTFont, ReadFromWholeStreamsAndResources) {
  const auto dir = std::filesystem::temp_directory_path() / "qv_nfnt_test";
  std::filesystem::create_directories(dir);
  const std::string fontFile = (dir / "small.nfnt").string();
  ASSERT_TRUE(qvtools::writeNfntFile(fontFile, smallFont()));
  {
    VXIStreamFile whole(fontFile.c_str(), -1);
    whole.seek(40);  // the reader starts from the beginning itself
    VXNFNTFont f(&whole);
    ASSERT_FALSE(f.isEmpty()) << f.error();
    EXPECT_EQ(f.textWidth("Ai"), 8);
  }
  {
    // A windowed stream leaves the font empty.
    VXIStreamFile windowed(fontFile.c_str(), 0);
    VXNFNTFont f(&windowed);
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(f.textWidth("Ai"), 0);
    VXNFNTFont none(static_cast<VXIStream*>(nullptr));
    EXPECT_TRUE(none.isEmpty());
    VXIStreamFile missing((dir / "missing.nfnt").string().c_str(), -1);
    EXPECT_TRUE(VXNFNTFont(&missing).isEmpty());
  }
  {
    const std::string lib = (dir / "fonts.rsc").string();
    ASSERT_TRUE(qvtools::RscWriter().add("NFNT", 128, qvtools::writeNfnt(smallFont(true))).write(lib));
    VXResLibrary library(lib.c_str());
    VXNFNTFont f(128, &library);
    ASSERT_FALSE(f.isEmpty()) << f.error();
    EXPECT_EQ(f.textWidth("AB"), 9);
    EXPECT_TRUE(VXNFNTFont(129, &library).isEmpty());
  }
  std::filesystem::remove_all(dir);
}

// A font spelled out byte by byte, so that the reader is checked against the
// layout itself rather than against our writer: codes 0 to 3 (tables of six
// entries indexed by the code), glyphs for 1 and 2, kernMax -1, three rows.
const std::vector<uint8_t> kStoredFont = {
    0x90, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x04,  // fontType, firstChar 0, lastChar 3, widMax 4
    0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,  // kernMax -1, nDescent, fRectWidth, fRectHeight 3
    0x00, 0x0E, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00,  // owTLoc 14 (table at 16 + 28), ascent 2, descent 1, leading 0
    0x00, 0x01,                                      // rowWords 1
    0xB8, 0x00, 0x48, 0x00, 0xB0, 0x00,              // strike rows #.### .#..# #.##.
    0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x05, 0x00, 0x05, 0x00, 0x05,  // locations
    0xFF, 0xFF, 0x01, 0x04, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // offset/width pairs
};
// The same font stored little-endian: header and location words swapped, the
// strike and the offset/width bytes as they were.
const std::vector<uint8_t> kLittleEndianFont = {
    0x00, 0x90, 0x00, 0x00, 0x03, 0x00, 0x04, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
    0x0E, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
    0xB8, 0x00, 0x48, 0x00, 0xB0, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x05, 0x00, 0x05, 0x00, 0x05, 0x00,
    0xFF, 0xFF, 0x01, 0x04, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

TEST(VXNFNTFont, HandSpelledFontInBothByteOrders) {
  for (const std::vector<uint8_t>* bytes : {&kStoredFont, &kLittleEndianFont}) {
    SCOPED_TRACE(bytes == &kStoredFont ? "stored" : "little-endian");
    VXNFNTFont f = fontOf(*bytes);
    ASSERT_FALSE(f.isEmpty()) << f.error();
    EXPECT_EQ(f.data()->swapped(), bytes == &kStoredFont);
    EXPECT_EQ(f.ascent(), 2);
    EXPECT_EQ(f.descent(), 1);
    EXPECT_EQ(f.leading(), 0);
    EXPECT_EQ(f.lineHeight(), 3);
    EXPECT_EQ(inkRows(f, '\x01'), (std::vector<std::string>{"#.#", ".#.", "#.#"}));
    EXPECT_EQ(inkRows(f, '\x02'), (std::vector<std::string>{"##", ".#", "#."}));
    VXGlyph g;
    ASSERT_TRUE(f.glyph(1, g));
    EXPECT_EQ(g.left, 0);  // kernMax -1 + offset 1
    EXPECT_EQ(g.top, -2);
    EXPECT_EQ(g.advance, 4);
    ASSERT_TRUE(f.glyph(2, g));
    EXPECT_EQ(g.left, -1);
    EXPECT_EQ(g.advance, 3);
    EXPECT_EQ(f.data()->mapChar(0), 2);  // missing: lastChar - 1 stands in
    EXPECT_EQ(f.data()->mapChar(3), 2);
    EXPECT_EQ(f.textWidth("\x01\x02\x03"), 10);
    EXPECT_EQ(f.textBounds("\x01"), VXRect(0, -2, 3, 1));
    EXPECT_EQ(f.textBounds("\x02\x01"), VXRect(-1, -2, 6, 1));
  }
}

}  // namespace
