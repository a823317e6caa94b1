// The animation-sequence reader: layout, placement rule, byte order, and the
// refusal of damaged resources.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/stage/VXAseq.h"
#include "engine/stage/VXCelBlit.h"
#include "tools/fixtures/AseqBuilder.h"

using namespace qvtools;

namespace {

// Copies into 2-aligned storage that outlives the info.
struct Resource {
  explicit Resource(std::vector<uint8_t> b) : bytes(std::move(b)) {}
  VXAseqStatus read(VXAseqInfo& info) { return vxReadAseq(bytes.data(), bytes.size(), info); }
  std::vector<uint8_t> bytes;
};

AseqSpec twoSequences() {
  AseqSpec spec = simpleAnimation(3, 4, 3, 20, {-2, -1});
  spec.sequences.push_back({{5, 6, 2, 40}, {0, 0, -101, 7}, {1, 2, 0, 0}, {0, 0, -1, 0}, {9, 9, 1, 9}});
  spec.regX = -1;
  spec.regY = 300;
  spec.regZ = 17;
  spec.framesPerSecond = 0;
  return spec;
}

}  // namespace

TEST(AseqReader, ReadsTablesSequencesAndCels) {
  Resource r(buildAseq(twoSequences()));
  VXAseqInfo info;
  ASSERT_TRUE(r.read(info)) << r.read(info).error;
  EXPECT_EQ(info.sequenceCount, 2);
  EXPECT_EQ(info.celCount, 3);
  EXPECT_EQ(info.framesPerSecond, 0);
  EXPECT_EQ(info.regX, -1);
  EXPECT_EQ(info.regY, 300);
  EXPECT_EQ(info.regZ, 17);
  ASSERT_EQ(info.recordCounts.size(), 2u);
  EXPECT_EQ(info.recordCounts[0], 4);  // three frames and the loop record
  EXPECT_EQ(info.recordCounts[1], 3);  // the record after the first -1 is not counted
  EXPECT_EQ(info.sequences[1][0].x, 5);
  EXPECT_EQ(info.sequences[1][0].param, 40);
  EXPECT_EQ(info.sequences[1][1].cel, -101);
  for (int k = 0; k < 3; ++k) {
    VXCelRef c = info.cel(k);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.width, 4);
    EXPECT_EQ(c.height, 3);
  }
  EXPECT_FALSE(info.cel(3));
  EXPECT_FALSE(info.cel(-1));
}

TEST(AseqReader, PlacementCoordinates) {
  const struct { int32_t stored, value; } rows[] = {{2049, -1}, {4095, -2047}, {2048, 2048}, {0, 0}, {5, 5}};
  for (const auto& row : rows) EXPECT_EQ(vxPlacementCoordinate(row.stored), row.value) << row.stored;
}

TEST(AseqReader, ByteSwappedReadsLikeItsTwinAndConvertsOnce) {
  AseqSpec spec = twoSequences();
  Resource plain(buildAseq(spec));
  spec.byteSwapped = true;
  Resource swapped(buildAseq(spec));
  ASSERT_NE(plain.bytes, swapped.bytes);
  EXPECT_EQ(swapped.bytes[VXAseqLayout::kOrderFlag], 1);

  VXAseqInfo a, b;
  ASSERT_TRUE(plain.read(a));
  ASSERT_TRUE(swapped.read(b)) << swapped.read(b).error;
  EXPECT_EQ(swapped.bytes, plain.bytes);  // converted in place, flag cleared
  EXPECT_EQ(b.regX, a.regX);
  EXPECT_EQ(b.regY, a.regY);
  EXPECT_EQ(b.recordCounts, a.recordCounts);

  // Reading again changes nothing.
  std::vector<uint8_t> before = swapped.bytes;
  ASSERT_TRUE(swapped.read(b));
  EXPECT_EQ(swapped.bytes, before);
}

TEST(AseqReader, CelsSharingOneOffsetConvertOnce) {
  AseqSpec spec = simpleAnimation(1, 3, 2, 9);
  spec.byteSwapped = true;
  std::vector<uint8_t> bytes = buildAseq(spec);
  // A second cel entry with the same offset: K = 2, offsets {0, 0}.
  bytes[3] = 2;  // K (big-endian, low byte last)
  bytes.insert(bytes.begin() + 14, 4, 0);
  Resource r(bytes);
  VXAseqInfo info;
  ASSERT_TRUE(r.read(info)) << r.read(info).error;
  EXPECT_EQ(info.cel(0).width, 3);
  EXPECT_EQ(info.cel(1).width, 3);
}

TEST(AseqReader, DamagedResourcesAreRefused) {
  const struct {
    const char* name;
    void (*damage)(AseqDamage&);
    const char* error;
  } rows[] = {
      {"truncated header", [](AseqDamage& d) { d.truncateTo = 7; }, "truncated header"},
      {"truncated tables", [](AseqDamage& d) { d.truncateTo = 16; }, "tables past the end"},
      {"truncated sequence", [](AseqDamage& d) { d.truncateTo = 40; }, "sequence past the end"},
      {"truncated cels", [](AseqDamage& d) { d.truncateTo = 90; }, "cel runs past the end"},
      {"offset past end", [](AseqDamage& d) { d.offsetPastEnd = true; }, "cel offset past the end"},
      {"no end record", [](AseqDamage& d) { d.dropEndRecord = true; }, "sequence without end record"},
      {"cel >= K", [](AseqDamage& d) { d.celOutOfRange = true; }, "cel index out of range"},
      {"run too long", [](AseqDamage& d) { d.runTooLong = true; }, "run longer than its row"},
      {"huge count", [](AseqDamage& d) { d.hugeCount = true; }, "tables past the end"},
      {"huge cel", [](AseqDamage& d) { d.hugeCel = true; }, "cel too large"},
  };
  for (bool swapped : {false, true}) {
    for (const auto& row : rows) {
      AseqSpec spec = simpleAnimation(3, 5, 4, 30);
      spec.byteSwapped = swapped;
      row.damage(spec.damage);
      Resource r(buildAseq(spec));
      std::vector<uint8_t> before = r.bytes;
      VXAseqInfo info;
      VXAseqStatus st = r.read(info);
      ASSERT_FALSE(st) << row.name;
      EXPECT_STREQ(st.error, row.error) << row.name << (swapped ? " (swapped)" : "");
      EXPECT_EQ(r.bytes, before) << row.name << ": a refused resource is left as it was";
      EXPECT_EQ(info.sequenceCount, 0);
      EXPECT_TRUE(info.sequences.empty());
    }
  }
}

TEST(AseqReader, RefusesNegativeCountsAndOverlappingHeaders) {
  Resource neg(buildAseq(simpleAnimation(1, 2, 2, 5)));
  neg.bytes[1] = 0x80;  // S = -32767
  VXAseqInfo info;
  EXPECT_STREQ(neg.read(info).error, "negative count");

  AseqSpec spec = simpleAnimation(2, 2, 2, 5);
  Resource overlap(buildAseq(spec));
  uint32_t two = 2;  // cel 1 starts two bytes into cel 0's header
  std::memcpy(overlap.bytes.data() + 14, &two, 4);
  EXPECT_FALSE(overlap.read(info));
}

TEST(AseqReader, RunBytesOfACel) {
  const uint8_t runs[] = {0x00, 2, 0xFF, 7, 1, 2, 9, 9, /* row 2 */ 0x00, 5};
  EXPECT_EQ(vxCelRunBytes(runs, sizeof runs, 5, 2), 10);
  EXPECT_EQ(vxCelRunBytes(runs, sizeof runs - 1, 5, 2), -1);  // past the end
  EXPECT_EQ(vxCelRunBytes(runs, sizeof runs, 4, 2), -1);      // a run longer than the row
  EXPECT_EQ(vxCelRunBytes(runs, sizeof runs, 0, 9), 0);       // empty rows take no bytes
}

namespace {

// A resource spelled out byte by byte, so that the reader is checked against
// the layout itself rather than against our writer: one sequence of two
// frames and its end record, two cels. Numbers in the processor's order
// (little-endian here).
const std::vector<uint8_t> kNativeAseq = {
    0x01, 0x00, 0x02, 0x00,              // S = 1, K = 2
    0x08, 0x00, 0x00, 0x00, 0x00, 0x00,  // 8 frames a second, native order, reserved
    0x00, 0x00, 0x00, 0x00,              // cel 0 at 0 of the cel data
    0x0E, 0x00, 0x00, 0x00,              // cel 1 at 14
    0x01, 0x02, 0xF8, 0x05,              // placement: x 1 + 8 * 256, y 2 + 0xF0 * 16, z 5
    0x03, 0x00,                                      // three records
    0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x64, 0x00,  // (3, 4) cel 0, 100
    0xFB, 0xFF, 0x06, 0x00, 0x01, 0x00, 0xC8, 0x00,  // (-5, 6) cel 1, 200
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // end
    0x00, 0x00, 0x03, 0x00, 0x02, 0x00,  // cel 0: 3 x 2
    0xFF, 0x07, 0x03,                    //   three pixels of 7
    0x00, 0x01, 0x02, 0x09, 0x00,        //   one skipped, then 9 and 0
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00,  // cel 1: 1 x 1
    0x01, 0x2A,                          //   42
};
// The same resource with the flag set and every number in the other order;
// placement bytes and run bytes stay as they are.
const std::vector<uint8_t> kSwappedAseq = {
    0x00, 0x01, 0x00, 0x02, 0x08, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,
    0x01, 0x02, 0xF8, 0x05,
    0x00, 0x03,
    0x00, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x64,
    0xFF, 0xFB, 0x00, 0x06, 0x00, 0x01, 0x00, 0xC8,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x02,
    0xFF, 0x07, 0x03, 0x00, 0x01, 0x02, 0x09, 0x00,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x01, 0x2A,
};

}  // namespace

TEST(AseqReader, HandSpelledResourceInBothOrders) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "spelled for a little-endian processor";
  for (const std::vector<uint8_t>* bytes : {&kNativeAseq, &kSwappedAseq}) {
    SCOPED_TRACE(bytes == &kNativeAseq ? "native" : "swapped");
    Resource r(*bytes);
    VXAseqInfo info;
    ASSERT_TRUE(r.read(info)) << r.read(info).error;
    EXPECT_EQ(r.bytes, kNativeAseq);  // a swapped resource is converted in place
    EXPECT_EQ(info.sequenceCount, 1);
    EXPECT_EQ(info.celCount, 2);
    EXPECT_EQ(info.framesPerSecond, 8);
    EXPECT_EQ(info.regX, -1);
    EXPECT_EQ(info.regY, -1794);
    EXPECT_EQ(info.regZ, 5);
    ASSERT_EQ(info.recordCounts, std::vector<int32_t>{2});
    const VXFrameRecord* f = info.sequences[0];
    EXPECT_EQ(f[0].x, 3);
    EXPECT_EQ(f[0].y, 4);
    EXPECT_EQ(f[0].cel, 0);
    EXPECT_EQ(f[0].param, 100);
    EXPECT_EQ(f[1].x, -5);
    EXPECT_EQ(f[1].cel, 1);
    EXPECT_EQ(f[1].param, 200);
    EXPECT_EQ(f[2].cel, VXAseqCode::kEnd);
    EXPECT_EQ(info.celData, r.bytes.data() + 48);
    ASSERT_TRUE(info.cel(1));
    EXPECT_EQ(info.cel(1).width, 1);
    EXPECT_EQ(info.cel(1).runs[1], 0x2A);

    // Cel 0 drawn at (1, 0): the fill, the skip, and a literal 0 that is drawn.
    std::vector<uint8_t> px(5 * 2, 0xEE);
    VXPixelTarget t;
    t.row0 = px.data();
    t.pitch = 5;
    t.width = 5;
    t.height = 2;
    ASSERT_TRUE(vxCelBlit(t, 1, 0, info.cel(0), 0, VXBlitState{}));
    EXPECT_EQ(px, (std::vector<uint8_t>{0xEE, 7, 7, 7, 0xEE, /* row 1 */ 0xEE, 0xEE, 9, 0, 0xEE}));
  }
}
