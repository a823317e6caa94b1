// Waveform arithmetic: the wave area, the window of one and a half ticks, the
// scale that fits it to the area, and the polyline through the samples.
#include <gtest/gtest.h>

#include <vector>

#include "engine/stock/VXWaveform.h"

namespace {

TEST(Waveform, AreaAndWindow) {
  EXPECT_EQ(vxWaveArea(VXRect(100, 100, 300, 160), 2), VXRect(102, 102, 296, 158));
  EXPECT_EQ(vxWaveWindowLength(11025), 274);
  EXPECT_EQ(vxWaveWindowLength(22050), 550);
  EXPECT_EQ(vxWaveWindowLength(59), 0);
}

TEST(Waveform, ScaleFitsTheWindowToTheArea) {
  struct Row {
    int32_t window, width, step, hScale;
    bool drawable;
  };
  const Row rows[] = {
      {274, 194, 141, 100, true},   // more samples than pixels
      {274, -194, 141, 100, true},  // the absolute width counts
      {100, 400, 100, 400, true},   // fewer samples: a sample spreads over pixels
      {0, 194, 100, 100, false},    // a rate below 60: nothing to fit
      {274, 0, 100, 100, false},    // a zero-width area
  };
  for (const Row& r : rows) {
    VXWaveScale s = vxWaveScale(r.window, r.width);
    EXPECT_EQ(s.sampleStep, r.step) << r.window << " " << r.width;
    EXPECT_EQ(s.hScale, r.hScale) << r.window << " " << r.width;
    EXPECT_EQ(s.drawable, r.drawable) << r.window << " " << r.width;
  }
}

TEST(Waveform, PointsFollowTheSamples) {
  const VXRect area(10, 10, 15, 60);  // height 50
  std::vector<uint8_t> samples{0, 255, 0, 128, 255, 0, 0, 0, 0, 0};
  VXWaveInput in{samples.data(), samples.size(), 10, 100, 100};
  std::vector<VXPoint> p = vxWavePoints(in, area, 50, 255, 2);
  // y = bottom + b - 50 * s / 255, inside [10, 60], less b.
  // The first sample is stepped over, as each point advances before it reads.
  const std::vector<VXPoint> expected{{10, 35}, {11, 10}, {12, 58}, {13, 35}, {14, 10}, {15, 58}};
  EXPECT_EQ(p, expected);
}

TEST(Waveform, FlatLineWithoutSamples) {
  VXWaveInput none;
  EXPECT_EQ(vxWavePoints(none, VXRect(0, 0, 100, 40), 40, 255, 2), (std::vector<VXPoint>{{0, 20}, {100, 20}}));
}

TEST(Waveform, FractionalScaleCarriesTheRemainder) {
  std::vector<uint8_t> samples(20, 0);
  VXWaveInput in{samples.data(), samples.size(), 20, 100, 150};
  std::vector<VXPoint> p = vxWavePoints(in, VXRect(0, 0, 6, 10), 10, 255, 0);
  std::vector<int32_t> xs;
  for (const VXPoint& q : p) xs.push_back(q.x);
  EXPECT_EQ(xs, (std::vector<int32_t>{0, 1, 3, 4, 6}));
}

TEST(Waveform, SmallScalesNeverOverrunTheWindow) {
  std::vector<uint8_t> samples(300, 128);
  for (int32_t hScale : {0, 1, 50, -100}) {
    VXWaveInput in{samples.data(), samples.size(), 274, 100, hScale};
    std::vector<VXPoint> p = vxWavePoints(in, VXRect(0, 0, 10, 40), 40, 255, 2);
    EXPECT_LE(p.size(), 276u) << hScale;
    EXPECT_EQ(p.back(), VXPoint(10, 20)) << hScale;
  }
  // A window longer than the samples that exist reads only those.
  VXWaveInput longWindow{samples.data(), 5, 274, 100, 100};
  EXPECT_EQ(vxWavePoints(longWindow, VXRect(0, 0, 100, 40), 40, 255, 2).size(), 6u);
}

}  // namespace
