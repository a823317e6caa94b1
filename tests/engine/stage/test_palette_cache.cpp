// The palette cache: most-recent order, references, the stage's one held
// entry, and "RRGB" decoding.
#include <gtest/gtest.h>

#include "engine/stage/VXPaletteCache.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

// The cache is class-wide state, so it is emptied after each test; otherwise entries and their
// order would carry over into the next one.
struct PaletteCacheTest : ::testing::Test {
  void TearDown() override { VXPaletteCache::freeAll(); }
  // Builds a grey ramp whose entry k has all three components equal to base + k, wrapping at 256.
  // With base 1, entry 10 holds 11 and entry 255 holds 0.
  static std::vector<uint8_t> grey(uint8_t base) {
    uint8_t rgb[256][3];
    for (int k = 0; k < 256; ++k) rgb[k][0] = rgb[k][1] = rgb[k][2] = static_cast<uint8_t>(base + k);
    return qvtools::buildPalette(rgb);
  }
};

}  // namespace

TEST_F(PaletteCacheTest, DecodesTheHighByteOfBigEndianComponents) {
  std::vector<uint8_t> data(kPaletteDataSize, 0);
  const uint8_t rec[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  // Each colour record takes six bytes, so entry 3 starts at byte 18. Only the first byte of each
  // pair survives: 0x12 0x34 becomes 0x1200.
  std::copy(rec, rec + 6, data.begin() + 6 * 3);
  VXColor out[256];
  ASSERT_TRUE(vxDecodePalette(data.data(), data.size(), out));
  EXPECT_EQ(out[3].red, 0x1200);
  EXPECT_EQ(out[3].green, 0x5600);
  EXPECT_EQ(out[3].blue, 0x9A00);
  EXPECT_EQ(out[3].index, -1);

  out[0].red = 0x4242;
  EXPECT_FALSE(vxDecodePalette(data.data(), kPaletteDataSize - 1, out));
  EXPECT_EQ(out[0].red, 0x4242);  // short data changes nothing
  EXPECT_EQ(VXPaletteCache::fromData(1, data.data(), 100), nullptr);
}

TEST_F(PaletteCacheTest, MostRecentOrderAndFind) {
  EXPECT_EQ(VXPaletteCache::find(1), nullptr);
  EXPECT_EQ(VXPaletteCache::current(), nullptr);
  std::vector<uint8_t> a = grey(0), b = grey(1);
  VXPaletteCache* first = VXPaletteCache::fromData(1, a.data(), a.size());
  VXPaletteCache* second = VXPaletteCache::fromData(2, b.data(), b.size());
  EXPECT_EQ(VXPaletteCache::current(), second);
  EXPECT_EQ(VXPaletteCache::find(1), first);
  // The find just above moved entry 1 to the front, so these checks depend on their order.
  EXPECT_EQ(VXPaletteCache::current(), first);
  EXPECT_EQ(first->references(), 1u);  // find takes no reference
  EXPECT_EQ(second->colours()[10].red, 11 << 8);
}

TEST_F(PaletteCacheTest, AnEntryLivesWhileItHasReferences) {
  std::vector<uint8_t> a = grey(0);
  // The maker starts with one reference. Two acquires make three, and two releases leave one,
  // which keeps the entry findable.
  VXPaletteCache* e = VXPaletteCache::fromData(5, a.data(), a.size());
  e->acquire();  // an animation
  e->acquire();  // its copy
  e->release();  // the maker gives its reference back
  e->release();
  EXPECT_EQ(VXPaletteCache::find(5), e);
  e->release();
  EXPECT_EQ(VXPaletteCache::find(5), nullptr);
  EXPECT_EQ(VXPaletteCache::entryCount(), 0);
}

TEST_F(PaletteCacheTest, TheStageHoldsOneEntryAndReplacesIt) {
  std::vector<uint8_t> a = grey(0);
  // The stage takes over the maker's reference, so the test never releases these itself. Each
  // replacement drops the entry held before, which leaves one after five rounds.
  for (int scene = 0; scene < 5; ++scene) VXPaletteCache::holdForStage(VXPaletteCache::fromData(0, a.data(), a.size()));
  EXPECT_EQ(VXPaletteCache::entryCount(), 1);

  // An entry that an animation still holds survives the replacement.
  VXPaletteCache* held = VXPaletteCache::stageEntry();
  held->acquire();
  VXPaletteCache::holdForStage(VXPaletteCache::fromData(0, a.data(), a.size()));
  EXPECT_EQ(VXPaletteCache::entryCount(), 2);
  // The stage has already let go of this entry, so the test's reference is the last one and
  // releasing it removes the entry.
  held->release();
  EXPECT_EQ(VXPaletteCache::entryCount(), 1);
}
