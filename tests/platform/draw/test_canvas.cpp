// Canvases: palette layout, colour values, copyBits, shapes, glyph masks,
// bitmaps and the off-screen pixel store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/draw/VXBitmap.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

// Every test gets a freshly started headless host. Canvases are locals of the test body, so they
// are destroyed before the host shuts down.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { host::init(host::BackendKind::Headless); }
  void TearDown() override { host::shutdown(); }
};

// Reads the raw pixel from the store: row y starts at y * pitch, and a pixel takes depth / 8
// bytes. v starts at zero because fewer than four bytes may be copied. On 8 bits the result is the
// palette index.
uint32_t px(VXMemCanvas& c, int x, int y) {
  uint8_t* bits;
  int32_t pitch;
  EXPECT_TRUE(c.lockBits(bits, pitch));
  const uint8_t* p = bits + y * pitch + x * (c.depth() / 8);
  uint32_t v = 0;
  std::memcpy(&v, p, c.depth() / 8);
  return v;
}

// Sets every byte, row padding included, so on an 8-bit canvas v is the palette index of every
// pixel.
void fill(VXMemCanvas& c, uint8_t v) {
  uint8_t* bits;
  int32_t pitch;
  ASSERT_TRUE(c.lockBits(bits, pitch));
  std::memset(bits, v, static_cast<size_t>(pitch) * c.height());
}

// Pixel (x, y) of an 8-bit canvas gets the value x + 16 * y.
void pattern(VXMemCanvas& c) {
  uint8_t* bits;
  int32_t pitch;
  ASSERT_TRUE(c.lockBits(bits, pitch));
  // Values stay distinct up to 16 by 16. An 8 by 8 canvas ends at 7 + 16 * 7 = 119.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) bits[y * pitch + x] = static_cast<uint8_t>(x + 16 * y);
}

TEST_F(CanvasTest, FreshCanvasHasTheEnginePaletteAndIsWhite) {
  VXMemCanvas c(8, 4, 8);
  const VXPaletteEntry* p = c.paletteEntries();
  EXPECT_EQ(p[1].red, 128);
  EXPECT_EQ(p[9].blue, 240);
  EXPECT_EQ(p[249].red, 255);
  EXPECT_EQ(p[255].green, 255);
  // Entries 10 to 245 are the ones setPalette may change, and they start out black. The ten at
  // either end are static.
  for (int i = 10; i < 246; ++i) {
    EXPECT_EQ(p[i].flags, kPaletteReserved);
    EXPECT_EQ(p[i].red + p[i].green + p[i].blue, 0);
  }
  EXPECT_EQ(p[0].flags, 0);
  EXPECT_EQ(px(c, 3, 2), 255u);  // white is the static entry 255
}

TEST_F(CanvasTest, SetPaletteKeepsStaticEntriesAndMovesBlackAndWhite) {
  VXMemCanvas c(4, 4, 8);
  VXColor colours[256];
  for (auto& k : colours) k = VXColor::rgb(10, 20, 30);
  // The same black and white go into changeable entries (10, 11) and static ones (5, 250). The
  // first pair is stored as 1 and 254, just off pure black and white, and the second pair is
  // ignored.
  colours[10] = VXColor::rgb(0, 0, 0);
  colours[11] = VXColor::rgb(255, 255, 255);
  colours[5] = VXColor::rgb(0, 0, 0);
  colours[250] = VXColor::rgb(255, 255, 255);
  c.setPalette(colours);
  const VXPaletteEntry* p = c.paletteEntries();
  EXPECT_EQ(p[10].red, 1);
  EXPECT_EQ(p[11].red, 254);
  EXPECT_EQ(p[12].green, 20);
  EXPECT_EQ(p[5].red, 128);   // still the default's
  EXPECT_EQ(p[250].red, 0);   // still the default's pure green
  EXPECT_EQ(p[250].green, 255);
  VXColor got;
  // An index past the palette yields black.
  c.paletteColor(got, 300);
  EXPECT_EQ(got.red + got.green + got.blue, 0);
}

TEST_F(CanvasTest, ColorRefTable) {
  VXMemCanvas c8(2, 2, 8), c16(2, 2, 16);
  // The top byte tells the kind: 1 for a palette index (300 is 0x12C), 2 for a direct colour with
  // red in the lowest byte. On the 16-bit canvas index 7 is resolved to its colour at once, but
  // index 300 has none and stays an index.
  struct Row {
    VXCanvas* canvas;
    VXColor colour;
    uint32_t ref;
  } rows[] = {
      {&c8, VXColor{0, 0, 0, 300}, 0x0100012Cu},
      {&c8, VXColor{0, 0, 0, -5}, kColorRefInvalid},
      {&c8, VXColor{0, 0, 0, 7}, 0x01000007u},
      {&c8, VXColor::rgb(1, 2, 3), 0x02030201u},
      {&c16, VXColor{0, 0, 0, 7}, 0x02C0C0C0u},
      {&c16, VXColor{0, 0, 0, 300}, 0x0100012Cu},
  };
  for (const Row& r : rows) EXPECT_EQ(r.canvas->colorRef(r.colour), r.ref) << r.colour.index;
  // An index past the palette never reads past it.
  EXPECT_EQ(c8.pixelOf(0x0100012Cu), 0u);
  EXPECT_EQ(c16.pixelOf(0x0100012Cu), 0u);
}

TEST_F(CanvasTest, CopyBitsClipsToTheSourceAndShiftsTheDestination) {
  VXMemCanvas src(8, 8, 8), dst(8, 8, 8);
  pattern(src);
  fill(dst, 200);
  // Half the rectangle lies left of the source: only the inside half lands,
  // two pixels further right.
  EXPECT_EQ(dst.copyBits(src, -2, 0, 4, 2, 4, 1, kRopSrcCopy, nullptr), 1);
  // Source columns -2 and -1 are cut, so the destination moves from 4 to 6 and only columns 6 and
  // 7 are written. Column 5 keeps the old 200.
  EXPECT_EQ(px(dst, 5, 1), 200u);
  EXPECT_EQ(px(dst, 6, 1), 0u);  // source (0, 0)
  EXPECT_EQ(px(dst, 7, 1), 1u);
  EXPECT_EQ(px(dst, 7, 2), 1u + 16u);
  // The copy is two rows high and starts at row 1, so row 3 is untouched.
  EXPECT_EQ(px(dst, 6, 3), 200u);
}

TEST_F(CanvasTest, CopyBitsRefusalsAndEmptyRectangles) {
  VXMemCanvas a8(4, 4, 8), b8(4, 4, 8), c16(4, 4, 16), d32(4, 4, 32);
  // A refusal is a failure, not a success.
  EXPECT_EQ(a8.copyBits(c16, 0, 0, 4, 4, 0, 0, kRopSrcCopy, nullptr), 0);
  // Memory canvases of different depths without a region draw nothing.
  EXPECT_EQ(d32.copyBits(c16, 0, 0, 4, 4, 0, 0, kRopSrcCopy, nullptr), 0);
  // Source and destination differ, so any pixel that lands would show as 7 instead of 1.
  fill(b8, 7);
  fill(a8, 1);
  // A zero or negative size counts as a copy that succeeded with nothing to do, which callers can
  // tell from the 0 of a refusal.
  for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, 3}, std::pair{3, -1}}) {
    EXPECT_EQ(a8.copyBits(b8, 0, 0, w, h, 0, 0, kRopSrcCopy, nullptr), 1);
    EXPECT_EQ(px(a8, 0, 0), 1u);
  }
  // Entirely outside the destination: nothing, yet done.
  EXPECT_EQ(a8.copyBits(b8, 0, 0, 2, 2, 10, 10, kRopSrcCopy, nullptr), 1);
}

TEST_F(CanvasTest, RasterOperationsThroughARegion) {
  // expect is source 0x3C combined with destination 0x0C; the inversion, for instance, gives 0x30.
  struct Row {
    uint32_t rop;
    uint8_t expect;
  } rows[] = {{kRopSrcCopy, 0x3C}, {kRopSrcAnd, 0x0C & 0x3C}, {kRopSrcPaint, 0x0C | 0x3C}, {kRopSrcInvert, 0x0C ^ 0x3C}};
  for (const Row& r : rows) {
    VXMemCanvas src(4, 4, 8), dst(4, 4, 8);
    fill(src, 0x3C);
    fill(dst, 0x0C);
    // Covers only the two left columns of a copy that spans four, so column 1 changes and column 3
    // does not.
    VXRegion clip(VXRect(0, 0, 2, 4));
    EXPECT_EQ(dst.copyBits(src, 0, 0, 4, 4, 0, 0, r.rop, &clip), 1);
    EXPECT_EQ(px(dst, 1, 1), r.expect) << std::hex << r.rop;
    EXPECT_EQ(px(dst, 3, 1), 0x0Cu) << "outside the region";
  }
}

TEST_F(CanvasTest, CopyWithinOneCanvasDownwardsKeepsTheSource) {
  VXMemCanvas c(6, 6, 8);
  pattern(c);
  // Rows 2 and 3 are both read and written. Copying from the top down would overwrite them before
  // they are read. Of the six columns only five fit after the shift by one, hence x < 5 below.
  EXPECT_EQ(c.copyBits(c, 0, 0, 6, 4, 1, 2, kRopSrcCopy, nullptr), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(px(c, x + 1, y + 2), static_cast<uint32_t>(x + 16 * y)) << x << "," << y;
  // And upwards.
  pattern(c);
  EXPECT_EQ(c.copyBits(c, 1, 2, 5, 4, 0, 0, kRopSrcCopy, nullptr), 1);
  // This pixel came from (1, 2) and the next one from (5, 5). Going up, the overlap has to be
  // copied in the opposite row order.
  EXPECT_EQ(px(c, 0, 0), 1u + 32u);
  EXPECT_EQ(px(c, 4, 3), 5u + 80u);
}

TEST_F(CanvasTest, EightBitsOntoDeeperCanvasGoThroughThePalette) {
  VXMemCanvas src(2, 2, 8), dst(2, 2, 32);
  fill(src, 249);  // static red
  // The region covers the whole canvas and so clips nothing. It is needed because copies between
  // memory canvases of different depths draw only through a region.
  VXRegion all(VXRect(0, 0, 2, 2));
  EXPECT_EQ(dst.copyBits(src, 0, 0, 2, 2, 0, 0, kRopSrcCopy, &all), 1);
  // Index 249 is looked up in the source palette and written as a colour, not as the number 249.
  EXPECT_EQ(px(dst, 1, 1), 0xFF0000u);
}

// Exposes the areas a canvas noted as drawn since its last drawing began.
class TouchProbe : public VXMemCanvas {
 public:
  using VXMemCanvas::VXMemCanvas;
  const std::vector<VXRect>& drawn() const { return touched(); }
};

// A copy of the whole store, padding included, so comparing two of them also catches bytes written
// past the end of a row.
std::vector<uint8_t> store(VXMemCanvas& c) {
  uint8_t* bits;
  int32_t pitch;
  EXPECT_TRUE(c.lockBits(bits, pitch));
  return std::vector<uint8_t>(bits, bits + static_cast<size_t>(pitch) * c.height());
}

// Every byte of the store a different-looking value.
void byteNoise(VXMemCanvas& c, int seed) {
  uint8_t* bits;
  int32_t pitch;
  ASSERT_TRUE(c.lockBits(bits, pitch));
  // The seed moves every byte by 31, so source and destination differ at every offset. The i / 13
  // term breaks up the repetition, so pixels taken from the wrong place show up.
  for (int32_t i = 0; i < pitch * c.height(); ++i) bits[i] = static_cast<uint8_t>(i * 7 + seed * 31 + i / 13);
}

// The store of dst after copying w x h pixels from (sx, sy) of src to
// (dx, dy), pixel by pixel: what lies outside either canvas is left out.
std::vector<uint8_t> copiedByHand(VXMemCanvas& src, VXMemCanvas& dst, int sx, int sy, int w, int h, int dx, int dy) {
  // Starts from the present contents of dst, so this has to be called before the copy under test.
  // Whatever the copy should not touch then stays as it was.
  std::vector<uint8_t> from = store(src), to = store(dst);
  // bpp counts bytes, not bits, and is used for both canvases, so they must have the same depth.
  int32_t bpp = dst.depth() / 8, sp = src.pitch(), dp = dst.pitch();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Checks each pixel against both canvases instead of computing a clipped rectangle, so it
      // shares no arithmetic with copyBits.
      bool in = sx + x >= 0 && sy + y >= 0 && sx + x < src.width() && sy + y < src.height() && dx + x >= 0 &&
                dy + y >= 0 && dx + x < dst.width() && dy + y < dst.height();
      if (in) std::memcpy(&to[(dy + y) * dp + (dx + x) * bpp], &from[(sy + y) * sp + (sx + x) * bpp], bpp);
    }
  return to;
}

// A plain copy between memory canvases (rows of every length class, clipped
// or not, each depth) lands the right pixels and leaves the drawn areas that
// the same copy through a region covering the whole canvas leaves.
TEST_F(CanvasTest, PlainMemoryCopyMatchesTheCopyThroughARegion) {
  // Clipping example: 20 by 10 from (-5, -3) to (50, 25). The source cuts 5 columns and 3 rows,
  // which moves the destination to (55, 28), and the 64 by 32 canvas leaves 9 by 4 of it.
  struct Row {
    int32_t depth, sx, sy, w, h, dx, dy;
  } rows[] = {
      {8, 3, 2, 32, 24, 5, 7},    {8, 0, 0, 3, 5, 9, 1},       {8, 1, 1, 11, 4, 60, 2},  {8, 2, 3, 40, 9, 1, 1},
      {8, 0, 0, 70, 30, 0, 0},    {8, -5, -3, 20, 10, 50, 25}, {16, 1, 2, 6, 5, 3, 3},   {16, 4, 0, 20, 6, 0, 9},
      {24, 2, 2, 7, 7, 30, 20},   {24, 0, 1, 21, 3, 5, 5},     {32, 6, 6, 9, 9, 0, 0},   {32, 0, 0, 64, 32, 10, 10},
  };
  for (const Row& r : rows) {
    // Pair A is copied without a region and pair B through one. Each has its own source, because
    // the areas noted on the source are compared as well.
    TouchProbe srcA(64, 32, r.depth), dstA(64, 32, r.depth), srcB(64, 32, r.depth), dstB(64, 32, r.depth);
    for (TouchProbe* c : {&srcA, &srcB}) {
      c->beginDraw();
      // Gives both sources an earlier drawn area, so the comparison below shows whether the two
      // kinds of copy treat it alike.
      c->fillPixels(VXRect(0, 0, 2, 2), 1);
      c->endDraw();
      // Runs after the drawing, so the noise replaces the filled pixels and both sources hold the
      // same bytes.
      byteNoise(*c, 1);
    }
    byteNoise(dstA, 2);
    byteNoise(dstB, 2);
    std::vector<uint8_t> expected = copiedByHand(srcA, dstA, r.sx, r.sy, r.w, r.h, r.dx, r.dy);
    VXRegion all(VXRect(0, 0, 64, 32));
    EXPECT_EQ(dstA.copyBits(srcA, r.sx, r.sy, r.w, r.h, r.dx, r.dy, kRopSrcCopy, nullptr), 1);
    EXPECT_EQ(dstB.copyBits(srcB, r.sx, r.sy, r.w, r.h, r.dx, r.dy, kRopSrcCopy, &all), 1);
    std::string at = std::to_string(r.depth) + " bits, " + std::to_string(r.w) + "x" + std::to_string(r.h);
    EXPECT_EQ(store(dstA), expected) << at;
    EXPECT_EQ(store(dstB), expected) << at;
    EXPECT_EQ(dstA.drawn(), dstB.drawn()) << at;
    // One copy must note one rectangle, even where it was clipped.
    EXPECT_EQ(dstA.drawn().size(), 1u) << at;
    EXPECT_EQ(srcA.drawn(), srcB.drawn()) << at;
    // The copy has to close every drawing it opens, on the source as well as on the destination.
    EXPECT_FALSE(dstA.isDrawing() || srcA.isDrawing()) << at;
  }
}

TEST_F(CanvasTest, LinesDrawTheirEndPoint) {
  VXMemCanvas c(6, 6, 8);
  c.frameColor = VXColor::paletteIndex(9);
  fill(c, 0);
  // Start and end are the same pixel, and since the end point is included, one pixel is drawn.
  EXPECT_EQ(c.drawLine(0, 0, 0, 0), 1);
  EXPECT_EQ(px(c, 0, 0), 9u);
  EXPECT_EQ(px(c, 1, 0), 0u);
  fill(c, 0);
  c.drawLine(1, 1, 4, 1);
  EXPECT_EQ(px(c, 4, 1), 9u);
  EXPECT_EQ(px(c, 5, 1), 0u);
  EXPECT_EQ(px(c, 0, 1), 0u);
  fill(c, 0);
  // A single point makes no segment, so unlike the zero-length line above it draws nothing.
  VXPoint one[] = {VXPoint(2, 2)};
  c.drawPolyline(one, 1);
  EXPECT_EQ(px(c, 2, 2), 0u);
  VXPoint two[] = {VXPoint(0, 5), VXPoint(0, 3), VXPoint(2, 3)};
  c.drawPolyline(two, 3);
  // Both segments with the corner at (0, 3) they share, and the end point (2, 3).
  for (auto [x, y] : {std::pair{0, 5}, std::pair{0, 4}, std::pair{0, 3}, std::pair{1, 3}, std::pair{2, 3}})
    EXPECT_EQ(px(c, x, y), 9u) << x << "," << y;
  EXPECT_EQ(px(c, 3, 3), 0u);
}

TEST_F(CanvasTest, RectanglesAndRegionsInFillAndFrameColours) {
  VXMemCanvas c(8, 8, 8);
  fill(c, 0);
  c.fillColor = VXColor::paletteIndex(2);
  c.frameColor = VXColor::paletteIndex(3);
  // Right and bottom are exclusive: the frame runs along 1 and 4, the fill covers 2 and 3, and 5
  // is outside.
  c.drawRect(VXRect(1, 1, 5, 5));
  EXPECT_EQ(px(c, 1, 1), 3u);
  EXPECT_EQ(px(c, 4, 4), 3u);
  EXPECT_EQ(px(c, 2, 2), 2u);
  EXPECT_EQ(px(c, 5, 5), 0u);
  // With both switches off, drawRect leaves the canvas alone whatever the colours are.
  c.frameOn = 0;
  c.fillOn = 0;
  fill(c, 0);
  c.drawRect(VXRect(1, 1, 5, 5));
  EXPECT_EQ(px(c, 1, 1), 0u);
  c.fillOn = 1;
  c.frameOn = 1;
  // Two squares that touch only at a corner. The frame must follow the outline of each, not the
  // bounds: (5, 1) lies within the bounds but outside the region and stays 0.
  VXRegion r(VXRect(0, 0, 4, 4));
  r.unite(VXRect(4, 4, 8, 8));
  c.paintRegion(r);
  EXPECT_EQ(px(c, 0, 0), 3u);
  EXPECT_EQ(px(c, 1, 1), 2u);
  EXPECT_EQ(px(c, 5, 5), 2u);
  EXPECT_EQ(px(c, 7, 7), 3u);
  EXPECT_EQ(px(c, 5, 1), 0u);
}

TEST_F(CanvasTest, GlyphMasksDrawInkClippedToCanvasAndRegion) {
  VXMemCanvas c(8, 4, 8);
  fill(c, 0);
  // Two rows of a 1-bit strike; the glyph starts at bit 3: columns 1 0 1 1.
  const uint8_t strike[] = {0x16, 0x00, 0x1E, 0x00};
  // Two bytes a row, 4 by 2 pixels, 1 bit each, starting at bit 3 from the left. 0x16 is 00010110,
  // which gives 1 0 1 1, and 0x1E gives 1 1 1 1.
  VXGlyphMask m{strike, 2, 4, 2, 1, 3};
  ASSERT_EQ(c.beginDraw(), 1);
  EXPECT_TRUE(c.drawGlyphMask(m, 6, 0, VXColor::paletteIndex(5)));
  c.endDraw();
  // Drawn at column 6 of 8, only the first two glyph columns fit: 1 0 in the top row and 1 1 in
  // the second.
  EXPECT_EQ(px(c, 6, 0), 5u);
  EXPECT_EQ(px(c, 7, 0), 0u);
  EXPECT_EQ(px(c, 7, 1), 5u);
  // A clip region elsewhere: no ink at all.
  VXRegion left(VXRect(0, 0, 2, 4));
  c.setClipRegion(&left);
  ASSERT_EQ(c.beginDraw(), 1);
  // The result tells whether any ink landed, so a glyph clipped away entirely returns false.
  EXPECT_FALSE(c.drawGlyphMask(m, 4, 0, VXColor::paletteIndex(6)));
  c.endDraw();
  c.setClipRegion(nullptr);
  // Coverage masks count as ink from 128 on 8 bits.
  const uint8_t cover[] = {127, 128};
  VXGlyphMask g{cover, 2, 2, 1, 8, 0};
  ASSERT_EQ(c.beginDraw(), 1);
  c.drawGlyphMask(g, 0, 3, VXColor::paletteIndex(8));
  c.endDraw();
  // 127 is just below the threshold and leaves the background, while 128 is drawn in full. An
  // 8-bit pixel holds an index and cannot be blended.
  EXPECT_EQ(px(c, 0, 3), 0u);
  EXPECT_EQ(px(c, 1, 3), 8u);
}

TEST_F(CanvasTest, GlyphMaskOutsideADrawingPairDoesNothing) {
  VXMemCanvas c(4, 4, 8);
  const uint8_t bits[] = {0xFF};
  VXGlyphMask m{bits, 1, 4, 1, 1, 0};
  // Without beginDraw the mask is refused, though it would fit the canvas.
  EXPECT_FALSE(c.drawGlyphMask(m, 0, 0, VXColor::paletteIndex(1)));
}

TEST_F(CanvasTest, OffscreenPitchAndLocking) {
  struct Row {
    // A row is rounded up to a multiple of four bytes: 641 becomes 644, 3 * 2 = 6 becomes 8, 5 * 3
    // = 15 becomes 16.
    int32_t width, depth, pitch;
  } rows[] = {{641, 8, 644}, {3, 16, 8}, {5, 24, 16}, {1, 32, 4}};
  for (const Row& r : rows) EXPECT_EQ(VXMemCanvas::pitchFor(r.width, r.depth), r.pitch);
  EXPECT_EQ(VXMemCanvas::pitchFor(10, 12), -1);
  VXMemCanvas c(641, 2, 8);
  uint8_t* bits;
  int32_t pitch;
  EXPECT_TRUE(c.lockBits(bits, pitch));
  EXPECT_EQ(pitch, 644);
  EXPECT_EQ(memCanvasCreated, 1);
  // No pixel store: the lock refuses and pixel-level callers draw nothing.
  for (auto [w, h, d] : {std::tuple{0, 5, 8}, std::tuple{5, -1, 8}, std::tuple{1 << 30, 1 << 30, 32}, std::tuple{4, 4, 12}}) {
    // In turn: no width, a negative height, a size of 2^62 bytes that overflows 32-bit arithmetic,
    // and a depth that has no pitch.
    VXMemCanvas none(w, h, d);
    EXPECT_FALSE(none.lockBits(bits, pitch));
    // bits and pitch still hold the values from c, so a refused lock has to clear them and not
    // merely return false.
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(pitch, 0);
    EXPECT_EQ(none.beginDraw(), 0);
    VXMemCanvas ok(4, 4, 8);
    // With equal depths the empty source clips the copy to nothing, which counts as done. The
    // 32-bit and 12-bit ones fail on the depth first.
    EXPECT_EQ(ok.copyBits(none, 0, 0, 4, 4, 0, 0, kRopSrcCopy, nullptr), d == 8 ? 1 : 0);
  }
}

TEST_F(CanvasTest, FillBackgroundWithIndexMinusTwoOnlyStores) {
  VXMemCanvas c(2, 2, 8);
  // Index -2 is recorded as the background colour but leaves the pixels white.
  c.fillBackground(VXColor{0, 0, 0, -2});
  EXPECT_EQ(c.backgroundColor.index, -2);
  EXPECT_EQ(px(c, 1, 1), 255u);
  c.fillBackground(VXColor::paletteIndex(4));
  EXPECT_EQ(px(c, 1, 1), 4u);
}

// A bitmap file: header, optional table, bottom-up rows.
std::vector<uint8_t> bmp(int32_t w, int32_t h, uint16_t bits, uint32_t colours, bool file = true) {
  std::vector<uint8_t> out;
  // The format stores numbers with the low byte first.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
  if (file) {
    out.push_back('B');
    out.push_back('M');
    // File size and pixel offset stay zero, so a reader has to find the rows from the header and
    // the colour table.
    for (int i = 0; i < 12; ++i) out.push_back(0);
  }
  // 40 is the size of this header, and the single 1 is the plane count.
  u32(40); u32(static_cast<uint32_t>(w)); u32(static_cast<uint32_t>(h)); u16(1); u16(bits); u32(0); u32(0); u32(0); u32(0);
  u32(colours); u32(0);
  // For 8 bits a colour count of 0 stands for the full table of 256. Entry i is stored as blue i,
  // green 0, red i and a spare byte.
  uint32_t n = (bits == 8 && colours == 0) ? 256 : colours;
  for (uint32_t i = 0; i < n; ++i) { out.push_back(static_cast<uint8_t>(i)); out.push_back(0); out.push_back(static_cast<uint8_t>(i)); out.push_back(0); }
  // Rows are padded to four bytes, so 3 pixels of 8 bits take 4.
  int32_t stride = ((w * bits / 8) + 3) & ~3;
  // The first row written is the bottom one and gets 252; the others get 20.
  for (int32_t y = 0; y < (h < 0 ? -h : h); ++y)
    for (int32_t x = 0; x < stride; ++x) out.push_back(static_cast<uint8_t>(x < w ? (y == 0 ? 252 : 20) : 0));
  return out;
}

TEST_F(CanvasTest, BitmapReaderRejectsDamagedData) {
  // Each row breaks one thing. Byte 14 is the first after the 14-byte file header and holds the
  // low byte of the header size. Cutting 5 bytes loses more than one 4-byte row.
  struct Row {
    const char* what;
    std::vector<uint8_t> data;
  } rows[] = {
      {"truncated header", [] { auto v = bmp(2, 2, 8, 4); v.resize(30); return v; }()},
      {"bit count 4", bmp(2, 2, 4, 4)},
      {"300 colours", bmp(2, 2, 8, 300)},
      {"rows missing", [] { auto v = bmp(4, 4, 8, 4); v.resize(v.size() - 5); return v; }()},
      {"header size 12", [] { auto v = bmp(2, 2, 8, 4); v[14] = 12; return v; }()},
      {"zero width", bmp(0, 2, 24, 0)},
  };
  for (const Row& r : rows) {
    std::string err;
    EXPECT_EQ(VXBitmap::fromBytes(r.data.data(), r.data.size(), &err), nullptr) << r.what;
    EXPECT_FALSE(err.empty()) << r.what;
  }
  // Built without the file header, so the data starts directly with the 40-byte header, and the
  // reader must accept that too.
  auto good = bmp(3, 2, 8, 0, false);
  auto bm = VXBitmap::fromBytes(good.data(), good.size());
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->colours().size(), 256u);
  EXPECT_EQ(bm->colours()[20].r8(), 20);
  // The table in the data says red 250 and green 0 for this entry, so green 255 shows that the
  // static entries are not taken from it.
  EXPECT_EQ(bm->colours()[250].g8(), 255);  // system entries from the default palette
}

TEST_F(CanvasTest, TransparentBitmapsSkipTheirTransparentColour) {
  auto data = bmp(3, 2, 8, 0);
  auto bm = VXBitmap::fromBytes(data.data(), data.size());
  ASSERT_NE(bm, nullptr);
  VXMemCanvas c(4, 4, 8);
  VXColor pal[256];
  // The same colours as the bitmap's own table, so its colour 20 is found at index 20 of the
  // canvas.
  for (int i = 0; i < 256; ++i) pal[i] = VXColor::rgb(static_cast<uint8_t>(i), 0, static_cast<uint8_t>(i));
  c.setPalette(pal);
  fill(c, 0);
  c.transparent = 1;
  EXPECT_EQ(c.drawBitmap(0, 0, *bm), 1);
  EXPECT_EQ(px(c, 0, 0), 20u);  // the top row (last in the file) is colour 20
  EXPECT_EQ(px(c, 0, 1), 0u);   // 252 is transparent
  c.transparent = 0;
  c.drawBitmap(0, 0, *bm);
  // The same pixel is now written, so it was the flag that held it back.
  EXPECT_NE(px(c, 0, 1), 0u);
}

}  // namespace
