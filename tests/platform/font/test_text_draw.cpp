// Text on an 8-bit off-screen canvas: bitmap glyphs from the strike, the
// stand-in glyph, clipping, TrueType ink inside its bounds, empty fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/text.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXTextDraw.h"
#include "platform/font/VXNFNTFont.h"
#include "platform/font/VXTTFont.h"
#include "tools/fixtures/NfntWriter.h"

namespace {

// Draws text and single glyphs on an 8-bit memory canvas and checks the pixels left behind. The
// drawing tests lend the canvas a font, draw with a colour whose index is kInk, and read the
// result back through picture() or countInk(), which look for that index alone. The fixture starts
// the headless host and installs the font hooks first, since canvases are made in the test bodies.
// A lent font is taken off the canvas again before either object is destroyed.
constexpr int32_t kInk = 9;

class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::init(host::BackendKind::Headless));
    vxInstallFontHooks();
  }
  void TearDown() override { host::shutdown(); }
};

// Offsets add to kernMax: 'A' and 'i' start at the pen (-1 + 1), 'y' one pixel left of it (-1 +
// 0).
std::vector<uint8_t> smallFontBytes() {
  qvtools::NfntFont f;
  f.lastChar = 'z';
  f.ascent = 4;
  f.descent = 1;
  f.kernMax = -1;
  f.glyphs = {
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}, 1, 5},
      {'i', {"#", ".", "#", "#", "#"}, 1, 3},
      {'y', {"##", "##", "##", "##", ".#"}, 0, 4},
  };
  return qvtools::writeNfnt(f);
}

// The canvas's pixels as rows: '#' for the ink index, '.' for anything else.
std::vector<std::string> picture(VXMemCanvas& c) {
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  std::vector<std::string> rows;
  // A failed lock gives no rows at all, which countInk() reports as 0.
  if (!c.lockBits(bits, pitch)) return rows;
  for (int32_t y = 0; y < c.height(); ++y) {
    std::string r;
    // Rows are stepped by pitch, which may exceed the width; one byte per pixel holds because
    // these canvases are 8-bit.
    for (int32_t x = 0; x < c.width(); ++x) r += bits[y * pitch + x] == kInk ? '#' : '.';
    rows.push_back(r);
  }
  c.unlockBits();
  return rows;
}

int countInk(VXMemCanvas& c) {
  int n = 0;
  for (const std::string& r : picture(c))
    for (char ch : r) n += ch == '#';
  return n;
}

TEST_F(TextDraw, CanvasesOwnASystemFont) {
  VXMemCanvas c(8, 8, 8);
  ASSERT_NE(c.font, nullptr);
  EXPECT_STREQ(c.font->className(), "VXSysFont");
}

TEST_F(TextDraw, BitmapGlyphsComeFromTheStrike) {
  const std::vector<uint8_t> bytes = smallFontBytes();
  VXNFNTFont font(bytes.data(), bytes.size());
  VXMemCanvas c(10, 8, 8);
  c.font = &font;
  c.textColor = VXColor{0, 0, 0, kInk};
  // The baseline is row 6, so ascent 4 puts the glyph tops on row 2 and the single descent row on
  // row 6.
  EXPECT_EQ(c.drawText(1, 6, "AiB"), 1);
  // 'A' at pen 1 (kernMax -1, offset 1), 'i' at pen 6, 'B' missing: drawn as 'y' at pen 9 - 1.
  const std::vector<std::string> want = {
      "..........", "..........", "..#...#.##", ".#.#....##", ".###..#.##",
      ".#.#..#.##", ".#.#..#..#", "..........",
  };
  EXPECT_EQ(picture(c), want);
  c.font = nullptr;
}

TEST_F(TextDraw, GlyphOnItsOwnAndClipping) {
  const std::vector<uint8_t> bytes = smallFontBytes();
  VXNFNTFont font(bytes.data(), bytes.size());
  VXMemCanvas c(10, 8, 8);
  c.font = &font;
  // The result is the advance (5), not the ink width (3).
  EXPECT_EQ(c.drawGlyph('A', 1, 6, VXColor{0, 0, 0, kInk}), 5);
  EXPECT_EQ(countInk(c), 10);
  c.fillBackground(VXColor::rgb(255, 255, 255));
  // The right edge is exclusive: columns 0 to 2 stay, while 'A' covers 1 to 3.
  VXRegion left(VXRect(0, 0, 3, 8));
  c.setClipRegion(&left);
  EXPECT_EQ(c.drawGlyph('A', 1, 6, VXColor{0, 0, 0, kInk}), 5);
  EXPECT_EQ(countInk(c), 6);  // the third column (four pixels) is cut away
  // A glyph wholly outside the clip draws nothing but still advances.
  EXPECT_EQ(c.drawGlyph('A', 6, 6, VXColor{0, 0, 0, kInk}), 5);
  EXPECT_EQ(countInk(c), 6);
  c.setClipRegion(nullptr);
  c.font = nullptr;
}

TEST_F(TextDraw, EmptyFontDrawsNothing) {
  const std::vector<uint8_t> bytes = smallFontBytes();
  // 30 bytes hold the 26-byte header but only part of the strike.
  VXNFNTFont font(bytes.data(), 30);  // cut short: refused
  ASSERT_TRUE(font.isEmpty());
  VXMemCanvas c(10, 8, 8);
  c.font = &font;
  c.textColor = VXColor{0, 0, 0, kInk};
  c.drawText(1, 6, "AiAiAi");
  EXPECT_EQ(c.drawGlyph('A', 1, 6, c.textColor), 0);
  EXPECT_EQ(countInk(c), 0);
  c.font = nullptr;
}

TEST_F(TextDraw, TrueTypeInkLiesInsideItsBounds) {
  if (!std::filesystem::exists(host::text::systemFontPath())) GTEST_SKIP();
  VXTTFont font(host::text::systemFamily());
  font.setSize(20);
  VXMemCanvas c(200, 40, 8);
  c.font = &font;
  c.textColor = VXColor{0, 0, 0, kInk};
  const char* text = "Jiggly Wq";
  c.drawText(10, 28, text);
  VXRect b = font.textBounds(text);
  // textBounds() measures from a pen at the origin, so the box is moved to where the text was
  // drawn.
  b.offset(10, 28);
  const std::vector<std::string> pic = picture(c);
  int ink = 0, outside = 0;
  int32_t minX = 1000, maxX = -1;
  for (int32_t y = 0; y < c.height(); ++y)
    for (int32_t x = 0; x < c.width(); ++x) {
      if (pic[y][x] != '#') continue;
      ++ink;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      outside += !b.contains(VXPoint(x, y));
    }
  // Without this a blank canvas would pass the outside check.
  EXPECT_GT(ink, 100);
  EXPECT_EQ(outside, 0);
  // Left and right must match the ink exactly; top and bottom only have to enclose it.
  EXPECT_EQ(minX, b.left);
  EXPECT_EQ(maxX + 1, b.right);
  c.font = nullptr;
}

}  // namespace
