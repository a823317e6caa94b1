// The mixing arithmetic: clamped sums, volume tables, units and rate conversion.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound/VXMix.h"

namespace {

// Checks the arithmetic on unsigned 8-bit samples whose silence is 128, from single sums up to
// whole output units. Sources are added relative to silence, so 200 and 100 give 200 + 100 - 128 =
// 172, and results outside 0 to 255 are clamped. Adding in place must agree with accumulating in
// 16 bits and resolving afterwards, which clamps at the end.
TEST(Mix, TwoSamplesAddAroundSilenceAndClamp) {
  struct Case { uint8_t a, b, out; };
  const Case cases[] = {{255, 255, 255}, {0, 0, 0}, {200, 100, 172}, {128, 77, 77}, {129, 127, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.a) << " + " << int(c.b));
    uint8_t inPlace = c.a;
    vxMixAddInPlace(&inPlace, &c.b, 1, nullptr);
    EXPECT_EQ(inPlace, c.out);
    int16_t acc = 0;
    vxMixAccumulate(&acc, &c.a, 1, nullptr);
    vxMixAccumulate(&acc, &c.b, 1, nullptr);
    uint8_t resolved = 0;
    vxMixResolve(&resolved, &acc, 1);
    EXPECT_EQ(resolved, c.out);
  }
}

// An entry is 128 + (v - 128) * volume / 100. At 50, sample 0 gives 128 - 64 = 64, and 255 gives
// 128 + 63 = 191, as 63.5 loses its fraction.
TEST(Mix, VolumeTableTruncatesTowardZero) {
  uint8_t t[256];
  vxMakeVolumeTable(t, 50);
  EXPECT_EQ(t[0], 64);
  EXPECT_EQ(t[255], 191);
  EXPECT_EQ(t[127], 128);  // -50 / 100 truncates to 0
  EXPECT_EQ(t[128], 128);
  vxMakeVolumeTable(t, 0);
  EXPECT_EQ(t[0], 128);
  EXPECT_EQ(t[255], 128);
  vxMakeVolumeTable(t, 250);  // clamped to 100
  EXPECT_EQ(t[3], 3);
  vxMakeVolumeTable(t, -4);   // clamped to 0
  EXPECT_EQ(t[3], 128);
}

TEST(Mix, UnitCopiesOneSourceAccumulatesSeveralAndPadsWithSilence) {
  std::vector<uint8_t> a(10, 200), b(6, 100), out(16);
  std::vector<int16_t> acc(16);
  uint8_t half[256];
  vxMakeVolumeTable(half, 50);

  VXMixSource one[] = {{a.data(), 10, nullptr}};
  EXPECT_EQ(vxMixUnit(out.data(), acc.data(), 16, one, 1), 10);
  EXPECT_EQ(out[9], 200);
  EXPECT_EQ(out[10], 128);

  VXMixSource two[] = {{a.data(), 10, nullptr}, {b.data(), 6, half}};
  vxMixUnit(out.data(), acc.data(), 16, two, 2);
  EXPECT_EQ(out[0], 186);  // 200 + 114 (100 at half volume) - 128
  // The second source ended after 6 bytes and adds nothing from here on, so the first is heard
  // unchanged.
  EXPECT_EQ(out[6], 200);
  EXPECT_EQ(out[15], 128);

  // With no source the whole unit must still be written, or the previous mix would remain in out.
  vxMixUnit(out.data(), acc.data(), 16, nullptr, 0);
  EXPECT_EQ(out, std::vector<uint8_t>(16, 128));
}

TEST(Mix, ResampleKeepsTheDurationAndShape) {
  std::vector<uint8_t> src = {0, 100, 200, 50}, out;
  ASSERT_TRUE(vxResample(src.data(), src.size(), 11025, 22050, 1 << 20, out));
  // Doubling the rate puts a midpoint between neighbours, such as 125 between 200 and 50, and the
  // last sample is held. Halving it keeps samples 0 and 2.
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 50, 100, 150, 200, 125, 50, 50}));
  ASSERT_TRUE(vxResample(src.data(), src.size(), 22050, 11025, 1 << 20, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 200}));
  ASSERT_TRUE(vxResample(src.data(), src.size(), 8000, 8000, 1 << 20, out));
  EXPECT_EQ(out, src);
  std::vector<uint8_t> tone(11025, 77);
  ASSERT_TRUE(vxResample(tone.data(), tone.size(), 11025, 44100, 1 << 20, out));
  EXPECT_EQ(out.size(), 44100u);
  EXPECT_EQ(out.back(), 77);
  EXPECT_FALSE(vxResample(src.data(), src.size(), 0, 22050, 1 << 20, out));
  // 11025 samples at 192 times the rate would make 2116800, over the limit of 1048576. A refusal
  // also empties out, which still held the earlier tone.
  EXPECT_FALSE(vxResample(tone.data(), tone.size(), 1000, 192000, 1 << 20, out));  // above the limit
  EXPECT_TRUE(out.empty());
}

}  // namespace
