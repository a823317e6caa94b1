// The cel blitters against a plain reference loop that follows the mode table
// pixel by pixel, at every depth, unclipped and clipped; plus the watermark,
// the pixel hit test, the colour edits and the encoder.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXCelBlit.h"
#include "engine/stage/VXCelSpans.h"
#include "tools/fixtures/AseqBuilder.h"
#include "engine/stage/VXCelEdit.h"
#include "engine/stage/VXCelEncode.h"
#include "engine/stage/VXCelHitTest.h"

using namespace qvtools;

namespace {

// The transparent index: the builder encodes it as skips, the reference loop passes over it, and
// randomCel uses it for holes.
constexpr uint8_t kKey = 0;

// A pixel buffer with guard bytes around the target area on every side.
struct Surface {
  // The pad is three pixels on each side, so a 4 x 1 surface at depth 8 has a pitch of 10 and 70
  // bytes. Tests compare the whole buffer, so a write just outside the target shows up as a
  // difference. The target points into this object's own bytes, so a copied Surface would still
  // draw into the original.
  Surface(int32_t w, int32_t h, int32_t depth, bool bottomUp) : w(w), h(h), bpp(depth / 8) {
    pitch = (w + 2 * kPad) * bpp;
    bytes.assign(static_cast<size_t>(pitch * (h + 2 * kPad)), 0xA5);
    t.width = w, t.height = h, t.depth = depth;
    uint8_t* top = bytes.data() + kPad * pitch + kPad * bpp;
    if (bottomUp) {
      t.row0 = top + (h - 1) * pitch;  // row 0 is stored last
      t.pitch = -pitch;
    } else {
      t.row0 = top;
      t.pitch = pitch;
    }
  }
  // Works for both row orders because the pitch is signed. Coordinates are not checked.
  uint8_t* at(int32_t x, int32_t y) { return t.row0 + y * t.pitch + x * bpp; }
  static constexpr int32_t kPad = 3;
  int32_t w, h, bpp;
  ptrdiff_t pitch;
  std::vector<uint8_t> bytes;
  VXPixelTarget t;
};

// The destination of cel pixel (row i, column j), written as the mode table says.
void destination(int mode, int X, int Y, int w, int h, int i, int j, int& col, int& row) {
  // Modes 4 to 7 turn the cel, so a w x h cel covers h columns and w rows. For a 3 x 2 cel at (0,
  // 0) in mode 4, the pixel in row 0, column 2 lands in column 2 - 1 - 0 = 1, row 2.
  switch (mode) {
    case 0: col = X + j, row = Y + i; break;
    case 1: col = X + w - 1 - j, row = Y + i; break;
    case 2: col = X + j, row = Y + h - 1 - i; break;
    case 3: col = X + w - 1 - j, row = Y + h - 1 - i; break;
    case 4: col = X + h - 1 - i, row = Y + j; break;
    case 5: col = X + i, row = Y + j; break;
    case 6: col = X + h - 1 - i, row = Y + w - 1 - j; break;
    default: col = X + i, row = Y + w - 1 - j; break;
  }
}

// Gives each index its own colour with three differing channels, so swapped channels or a wrong
// index change the bytes. Index 1 gives red 0x073F, green 0xFE00 and blue 0x5B00.
VXColor colourOf(uint8_t idx) {
  return VXColor{static_cast<uint16_t>((idx * 7 % 256) << 8 | 0x3F), static_cast<uint16_t>((255 - idx) << 8),
                 static_cast<uint16_t>((idx ^ 0x5A) << 8), -1};
}

// The pixel bytes the reference writes for an index (the canvases' formats).
void storeReference(Surface& s, int x, int y, uint8_t idx) {
  uint8_t* d = s.at(x, y);
  VXColor c = colourOf(idx);
  uint32_t v;
  switch (s.bpp) {
    // At depth 8 the index itself is stored and no colour is looked up, which is why the 8-bit
    // tests can pass an empty blit state.
    case 1: *d = idx; return;
    case 2:
      // Index 1 has channels 0, 31 and 11 after the shifts, so v is 31 * 32 + 11 = 0x03EB, stored
      // as EB 03.
      v = ((c.red >> 11) << 10) | ((c.green >> 11) << 5) | (c.blue >> 11);  // 5-5-5
      d[0] = static_cast<uint8_t>(v), d[1] = static_cast<uint8_t>(v >> 8);
      return;
    default:
      v = (static_cast<uint32_t>(c.r8()) << 16) | (c.g8() << 8) | c.b8();
      for (int k = 0; k < s.bpp && k < 3; ++k) d[k] = static_cast<uint8_t>(v >> (8 * k));
      if (s.bpp == 4) d[3] = 0;  // the channels cover only the low three bytes
      return;
  }
}

void referenceBlit(Surface& s, const AseqCel& cel, int X, int Y, VXRect clip, int mode) {
  // The clip is a copy, so cutting it to the target leaves the caller's rectangle as it was.
  // Without the cut, a clip larger than the target would let the reference write into the guard
  // bytes.
  clip.intersect(VXRect(0, 0, s.w, s.h));
  for (int i = 0; i < cel.height; ++i)
    for (int j = 0; j < cel.width; ++j) {
      uint8_t idx = cel.pixels[static_cast<size_t>(i * cel.width + j)];
      if (idx == kKey) continue;
      int col, row;
      destination(mode, X, Y, cel.width, cel.height, i, j, col, row);
      if (clip.contains(VXPoint(col, row))) storeReference(s, col, row, idx);
    }
}

AseqCel randomCel(std::mt19937& rng, int w, int h) {
  AseqCel c;
  c.width = w, c.height = h;
  std::uniform_int_distribution<int> pick(0, 99), colour(1, 255), len(1, 12);
  // Pixels are laid down as one long strip, so a stretch may carry over from the end of one row
  // into the next. The inner loop's second condition stops the last stretch at exactly w * h
  // pixels.
  while (static_cast<int>(c.pixels.size()) < w * h) {
    int p = pick(rng);
    uint8_t v = p < 40 ? kKey : static_cast<uint8_t>(colour(rng));
    int n = p % 3 == 0 ? len(rng) : 1;  // stretches that become fill and skip runs
    for (int k = 0; k < n && static_cast<int>(c.pixels.size()) < w * h; ++k) c.pixels.push_back(v);
  }
  return c;
}

// A readable one-cel resource holding the cel.
struct OneCel {
  // The cel references lead into bytes, and the spans belong to this object, so it must outlive
  // every reference taken from it. If reading fails, ok is false and spans stays null; tests check
  // these before relying on them.
  explicit OneCel(const AseqCel& cel) {
    AseqSpec spec;
    spec.key = kKey;
    spec.cels.push_back(cel);
    spec.sequences.push_back({{0, 0, 0, 0}, {0, 0, -1, 0}});
    bytes = buildAseq(spec);
    ok = vxReadAseq(bytes.data(), bytes.size(), info).ok();
    if (ok) spans = VXCelSpans::build(info.cel(0));
  }
  // The cel drawn from its runs, or from its decoded spans.
  VXCelRef ref(bool useSpans = false) const {
    VXCelRef c = info.cel(0);
    // If no spans were built this stores null, so a test that means to cover the span path first
    // asserts that they exist.
    if (useSpans) c.spans = spans.get();
    return c;
  }
  std::vector<uint8_t> bytes;
  VXAseqInfo info;
  std::unique_ptr<VXCelSpans> spans;
  bool ok = false;
};

VXBlitState colourState() {
  // Static, because the returned state refers to the table after this function has ended. Each
  // call refills it with the same values.
  static VXColor colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = colourOf(static_cast<uint8_t>(k));
  VXBlitState st;
  st.colours = colours;
  return st;
}

}  // namespace

TEST(CelBlit, AgreesWithReferenceInEveryModeAndDepth) {
  std::mt19937 rng(1234);
  for (int depth : {8, 16, 24, 32}) {
    for (bool bottomUp : {false, true}) {
      for (int trial = 0; trial < 6; ++trial) {
        AseqCel cel = randomCel(rng, 3 + trial * 5, 2 + trial * 3);
        OneCel res(cel);
        ASSERT_TRUE(res.ok);
        ASSERT_TRUE(res.spans);
        // Sixteen passes cover the eight modes twice: 0 to 7 draw from runs, 8 to 15 repeat them
        // from spans.
        for (int mode = 0; mode < 16; ++mode) {
          const bool spans = mode >= 8;
          Surface got(48, 40, depth, bottomUp), want(48, 40, depth, bottomUp);
          // The largest cel is 28 x 17 and sits at (6, 7). Turned, it ends at row 35 of 40;
          // unturned, at column 34 of 48. Larger cels or offsets must keep within this, as the
          // test is meant for drawing without clipping.
          int X = 1 + trial, Y = 2 + trial;  // lies inside the target in every mode
          ASSERT_TRUE(vxCelBlit(got.t, X, Y, res.ref(spans), mode % 8, colourState()));
          referenceBlit(want, cel, X, Y, VXRect(0, 0, 48, 40), mode % 8);
          ASSERT_EQ(got.bytes, want.bytes) << "depth " << depth << " mode " << mode % 8 << " trial " << trial
                                           << (bottomUp ? " bottom-up" : "") << (spans ? " spans" : " runs");
        }
      }
    }
  }
}

TEST(CelBlit, ClippedAgreesWithReferenceForRandomClipsAndPositions) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> pos(-25, 45), edge(-10, 50);
  for (int depth : {8, 16, 24, 32}) {
    for (int trial = 0; trial < 60; ++trial) {
      AseqCel cel = randomCel(rng, 1 + trial % 23, 1 + trial % 17);
      OneCel res(cel);
      ASSERT_TRUE(res.ok);
      int mode = trial % 8;
      // The ranges reach well past the 40 x 30 target, so a cel may be partly or wholly outside
      // it. The clip's width and height run from 0 to 60, so an empty clip can occur too.
      int X = pos(rng), Y = pos(rng);
      int l = edge(rng), t = edge(rng);
      VXRect clip(l, t, l + edge(rng) + 10, t + edge(rng) + 10);  // may be larger than the target
      for (bool spans : {false, true}) {
        Surface got(40, 30, depth, trial % 2), want(40, 30, depth, trial % 2);
        ASSERT_TRUE(vxCelBlitClipped(got.t, X, Y, res.ref(spans), &clip, mode, colourState()));
        referenceBlit(want, cel, X, Y, clip, mode);
        ASSERT_EQ(got.bytes, want.bytes) << "depth " << depth << " mode " << mode << " at " << X << "," << Y
                                         << (spans ? " spans" : " runs");
      }
    }
  }
}

// Opaque stretches of every length up to past 255 (the longest split into
// pieces), separated by holes, drawn from spans and from runs into an 8-bit
// target with clips whose edges cut through short and long stretches.
TEST(CelBlit, LongStretchesAgreeWithReferenceUnderClips) {
  std::mt19937 rng(5);
  AseqCel cel;
  cel.width = 320, cel.height = 12;
  for (int y = 0; y < cel.height; ++y) {
    // Row 10 has 271 opaque pixels, one hole, then 48 more opaque ones. Rows 10 and 11 are the two
    // whose stretches pass 255. The colours start at 1 so that no opaque pixel turns into a hole.
    const int stretch = 1 + y * 27, hole = 1 + y % 5;  // 1 to 298 pixels
    for (int x = 0; x < cel.width; ++x)
      cel.pixels.push_back(x % (stretch + hole) < stretch ? static_cast<uint8_t>(1 + rng() % 255) : kKey);
  }
  OneCel res(cel);
  ASSERT_TRUE(res.ok);
  ASSERT_TRUE(res.spans);
  // The cel is drawn at (7, 3), so a clip's left edge of 33 falls on cel column 26, and the clip
  // from 100 to 101 leaves the single cel column 93. The last clip starts outside the target and
  // has to be cut to it as well.
  const VXRect clips[] = {VXRect(0, 0, 340, 20), VXRect(3, 0, 337, 20), VXRect(33, 2, 70, 11), VXRect(100, 0, 101, 20),
                          VXRect(45, 0, 300, 20), VXRect(-5, -5, 200, 9)};
  for (const VXRect& clip : clips)
    for (bool spans : {false, true}) {
      Surface got(340, 20, 8, false), want(340, 20, 8, false);
      ASSERT_TRUE(vxCelBlitClipped(got.t, 7, 3, res.ref(spans), &clip, 0, {}));
      referenceBlit(want, cel, 7, 3, clip, 0);
      ASSERT_EQ(got.bytes, want.bytes) << "clip " << clip.left << "," << clip.right << (spans ? " spans" : " runs");
    }
}

TEST(CelBlit, UnclippedTakesNegativeYAsZeroAndCutsRowsBelow) {
  std::mt19937 rng(7);
  AseqCel cel = randomCel(rng, 6, 9);
  OneCel res(cel);
  for (int mode : {0, 2, 4, 7}) {
    Surface above(20, 20, 8, false), fromZero(20, 20, 8, false);
    // A start of -4 moves the whole cel down to row 0; no rows are dropped at the top.
    vxCelBlit(above.t, 3, -4, res.ref(), mode, {});
    vxCelBlit(fromZero.t, 3, 0, res.ref(), mode, {});
    EXPECT_EQ(above.bytes, fromZero.bytes) << mode;

    // With 12 rows and a start at 8, four rows remain. Modes 0 and 2 lose five of the cel's nine
    // rows, while the turned modes 4 and 7 are six rows high and lose two.
    Surface low(20, 12, 8, false), want(20, 12, 8, false);
    vxCelBlit(low.t, 3, 8, res.ref(), mode, {});
    referenceBlit(want, cel, 3, 8, VXRect(0, 0, 20, 12), mode);
    EXPECT_EQ(low.bytes, want.bytes) << mode;

    // Clipped: the rows above the target are lost instead.
    Surface clipped(20, 20, 8, false), ref(20, 20, 8, false);
    // A null clip stands for the whole target, as the rectangle given to the reference shows.
    vxCelBlitClipped(clipped.t, 3, -4, res.ref(), nullptr, mode, {});
    referenceBlit(ref, cel, 3, -4, VXRect(0, 0, 20, 20), mode);
    EXPECT_EQ(clipped.bytes, ref.bytes) << mode;
  }
  Surface s(20, 20, 8, false);
  std::vector<uint8_t> before = s.bytes;
  // Starting on the row just past the bottom counts as success, with nothing drawn.
  EXPECT_TRUE(vxCelBlit(s.t, 0, 20, res.ref(), 0, {}));
  EXPECT_EQ(s.bytes, before);
}

TEST(CelBlit, ModeFourAndSevenPlaceTheTopRow) {
  AseqCel cel;
  cel.width = 3, cel.height = 2;
  cel.pixels = {1, 2, 3, 4, 5, 6};
  OneCel res(cel);
  // The 3 x 2 cel becomes 2 x 3 when turned, so these targets fit it exactly.
  Surface s4(2, 3, 8, false), s7(2, 3, 8, false);
  vxCelBlit(s4.t, 0, 0, res.ref(), 4, {});
  vxCelBlit(s7.t, 0, 0, res.ref(), 7, {});
  // Mode 4: the top row is the rightmost column, top to bottom.
  EXPECT_EQ(*s4.at(1, 0), 1);
  EXPECT_EQ(*s4.at(1, 2), 3);
  // Mode 7: the top row is the leftmost column, bottom to top.
  EXPECT_EQ(*s7.at(0, 2), 1);
  EXPECT_EQ(*s7.at(0, 0), 3);
}

TEST(CelBlit, RefusesBadModesAndTargetsAndSurvivesDamagedRuns) {
  AseqCel cel = AseqCel::framed(4, 4, 9, kKey, 1);
  OneCel res(cel);
  Surface s(8, 8, 8, false);
  std::vector<uint8_t> before = s.bytes;
  // Modes run from 0 to 7. A refused call returns false and must leave the target untouched, which
  // the buffer comparison below checks for both refusals.
  EXPECT_FALSE(vxCelBlit(s.t, 0, 0, res.ref(), 8, {}));
  VXPixelTarget bad = s.t;
  bad.depth = 12;
  EXPECT_FALSE(vxCelBlit(bad, 0, 0, res.ref(), 0, {}));
  EXPECT_EQ(s.bytes, before);

  // Runs that overrun their row or the bytes are cut, never followed.
  const uint8_t runs[] = {200, 1, 2, 3};
  VXCelRef raw{runs, sizeof runs, 4, 3};
  EXPECT_TRUE(vxCelBlitClipped(s.t, 0, 0, raw, nullptr, 0, {}));
  EXPECT_EQ(*s.at(3, 0), 0xA5);
}

TEST(CelBlit, WatermarkRemapsTheDestinationPerPixelIndex) {
  AseqCel cel;
  cel.width = 4, cel.height = 1;
  cel.pixels = {7, 8, 9, 8};
  cel.raw = true;
  cel.rawRuns = {4, 7, 8, 9, 8};  // one literal run with different indices
  OneCel res(cel);
  uint8_t plusOne[256], plusTwo[256];
  for (int k = 0; k < 256; ++k) plusOne[k] = static_cast<uint8_t>(k + 1), plusTwo[k] = static_cast<uint8_t>(k + 2);
  // Index 8 is listed twice with different tables to show that the first match wins: at x = 1 the
  // value 51 becomes 52, where the third entry would have given 53.
  const uint8_t indices[] = {8, 9, 8};
  const uint8_t* tables[] = {plusOne, plusTwo, plusTwo};
  VXBlitState st;
  st.watermarkCount = 3, st.watermarkIndices = indices, st.watermarkTables = tables;
  Surface s(4, 1, 8, false);
  for (bool spans : {false, true}) {
    // The remap reads what is already in the target, so the start values are restored before each
    // pass; otherwise the second would add to the first one's result.
    for (int x = 0; x < 4; ++x) *s.at(x, 0) = static_cast<uint8_t>(50 + x);
    vxCelBlit(s.t, 0, 0, res.ref(spans), 0, st);
    EXPECT_EQ(*s.at(0, 0), 50);  // index 7 matches no entry: left alone
    EXPECT_EQ(*s.at(1, 0), 52);  // index 8: the first entry
    EXPECT_EQ(*s.at(2, 0), 54);  // index 9: the second
    EXPECT_EQ(*s.at(3, 0), 54);
  }

  // A fill run remaps all its pixels by its one colour.
  cel.rawRuns = {0xFF, 9, 4};
  OneCel fill(cel);
  // This draws over the result of the last pass, 50 52 54 54. Index 9 adds two to every pixel, so
  // the ends become 52 and 56.
  vxCelBlit(s.t, 0, 0, fill.ref(), 1, st);
  EXPECT_EQ(*s.at(0, 0), 52);
  EXPECT_EQ(*s.at(3, 0), 56);
}

TEST(CelSpans, LongStretchesSplitAndDamagedRunsGiveNone) {
  AseqCel cel;
  cel.width = 700, cel.height = 2;
  cel.pixels.assign(1400, 0);
  // Neighbouring colours differ here, giving a literal stretch of 400 after a skip of 300. A run's
  // count is one byte, so both must be split.
  for (int x = 300; x < 700; ++x) cel.pixels[static_cast<size_t>(x)] = static_cast<uint8_t>(x % 200 + 1);
  std::fill(cel.pixels.begin() + 700 + 10, cel.pixels.begin() + 700 + 20, 4);
  OneCel res(cel);
  ASSERT_TRUE(res.spans);
  for (int mode : {0, 3, 5}) {
    // The target is 720 on both sides because mode 5 turns the 700 columns into rows.
    Surface a(720, 720, 8, false), b(720, 720, 8, false);
    vxCelBlit(a.t, 1, 2, res.ref(false), mode, {});
    vxCelBlit(b.t, 1, 2, res.ref(true), mode, {});
    EXPECT_EQ(a.bytes, b.bytes) << mode;
  }
  // Three pixels are skipped in a row of four, then nine literals are announced with no bytes
  // behind them. Building spans gives null for such runs.
  const uint8_t runs[] = {0x00, 3, 9};
  EXPECT_FALSE(VXCelSpans::build(VXCelRef{runs, sizeof runs, 4, 1}));
}

TEST(CelBlit, HitTestAgreesWithTheDrawnImage) {
  std::mt19937 rng(5);
  for (int mode = 0; mode < 8; ++mode) {
    AseqCel cel = randomCel(rng, 9, 6);
    OneCel res(cel);
    Surface s(24, 24, 8, false);
    // Zero replaces the guard value so that any nonzero byte means a drawn pixel; randomCel's
    // opaque colours start at 1. The loop visits the whole target, so points outside the cel are
    // tested too.
    std::fill(s.bytes.begin(), s.bytes.end(), 0);
    vxCelBlit(s.t, 5, 4, res.ref(), mode, {});
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(vxCelHitTest(res.ref(), mode, 5, 4, VXPoint(x, y)), *s.at(x, y) != 0)
            << "mode " << mode << " at " << x << "," << y;
  }
  VXCelRef empty;
  EXPECT_FALSE(vxCelHitTest(empty, 0, 0, 0, VXPoint(0, 0)));
}

TEST(CelBlit, ColourEditsChangeLiteralAndFillPixels) {
  AseqCel cel;
  cel.width = 6, cel.height = 1;
  cel.raw = true;
  cel.rawRuns = {2, 3, 4, 0x00, 1, 0xFF, 3, 3};
  OneCel res(cel);
  VXCelRef c = res.ref();
  uint8_t* runs = const_cast<uint8_t*>(c.runs);
  const uint8_t from[] = {3, 4}, to[] = {10, 3};
  // Each pixel is replaced at most once: 4 becomes 3 and is not then carried on to 10. Counts are
  // not colours, so the fill's length of 3 stays although 3 is in the list.
  vxCelReplaceColors(runs, c.bytes, c.width, c.height, 2, from, to);
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 8), (std::vector<uint8_t>{2, 10, 3, 0x00, 1, 0xFF, 10, 3}));
  vxCelSwapColors(runs, c.bytes, c.width, c.height, 10, 3);
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 8), (std::vector<uint8_t>{2, 3, 10, 0x00, 1, 0xFF, 3, 3}));
}

TEST(CelEncode, RowsBecomeSkipFillAndLiteralRuns) {
  const struct {
    std::vector<uint8_t> row;
    std::vector<uint8_t> runs;
  } rows[] = {
      {{5, 5, 5, 5, 0}, {0xFF, 5, 4, 0x00, 1}},
      {{5, 5, 5, 0}, {0xFF, 5, 3, 0x00, 1}},
      {{1, 5, 5, 5}, {4, 1, 5, 5, 5}},  // fewer than four pixels left: literal
      {{1, 2, 3}, {3, 1, 2, 3}},
      {{0, 0, 7, 7, 7, 7, 7}, {0x00, 2, 0xFF, 7, 5}},
      {{1, 2, 2, 2, 2, 3}, {1, 1, 0xFF, 2, 4, 1, 3}},
  };
  // Three equal pixels make a fill when at least four pixels of the row remain, as in 5 5 5 0. In
  // 1 5 5 5 just three remain when the fives begin, so they join the literal run.
  for (const auto& r : rows) {
    Surface s(static_cast<int32_t>(r.row.size()), 1, 8, false);
    std::memcpy(s.at(0, 0), r.row.data(), r.row.size());
    // An empty rectangle encodes the whole surface.
    std::vector<uint8_t> res = vxCelEncode(s.t, VXRect(), 0);
    VXAseqInfo info;
    ASSERT_TRUE(vxReadAseq(res.data(), res.size(), info));
    VXCelRef c = info.cel(0);
    EXPECT_EQ(std::vector<uint8_t>(c.runs, c.runs + c.bytes), r.runs);
    EXPECT_EQ(info.framesPerSecond, 8);
    EXPECT_EQ(info.sequences[0][0].cel, -4);
    EXPECT_EQ(info.recordCounts[0], 3);
  }
}

TEST(CelEncode, LongStretchesSplitAndRoundTrip) {
  std::mt19937 rng(3);
  Surface src(300, 7, 8, true);
  // Row 2 is all transparent and row 3 is one colour. Both lie inside the rectangle, which is 270
  // wide, so a skip and a fill each exceed a one-byte count. The other rows mix values 0 to 3.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 300; ++x) *src.at(x, y) = y == 2 ? 0 : y == 3 ? 9 : static_cast<uint8_t>(rng() % 4);
  VXRect r(20, 1, 290, 6);
  std::vector<uint8_t> res = vxCelEncode(src.t, r, 0);
  VXAseqInfo info;
  ASSERT_TRUE(vxReadAseq(res.data(), res.size(), info));
  Surface out(270, 5, 8, false);
  // Transparent pixels are not drawn, so the output must start at 0 to match the source there.
  std::fill(out.bytes.begin(), out.bytes.end(), 0);
  vxCelBlit(out.t, 0, 0, info.cel(0), 0, {});
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 270; ++x) ASSERT_EQ(*out.at(x, y), *src.at(x + 20, y + 1)) << x << "," << y;
  // The encoder takes 8-bit surfaces; for this 16-bit one it returns no bytes.
  Surface deep(4, 4, 16, false);
  EXPECT_TRUE(vxCelEncode(deep.t, VXRect(), 0).empty());
}
