// RGraph: a display object that draws line series over evenly spaced x
// positions, each value scaled into the graph's height; only the leading
// noDisplayedPoints points of every series are drawn, so that the lines grow
// from left to right as the data arrives. Series are numbered from 1, points
// from 0; values lie in 0..maxValue-1.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/stage/VXTrinket.h"
#include "platform/draw/VXColor.h"

class VXCanvas;

class RGraph : public VXTrinket {
 public:
  // Script-given sizes are kept within these (a graph has no use for more
  // points than pixels, and memory stays bounded).
  static constexpr int32_t kMaxPoints = 16384;
  static constexpr int32_t kMaxSeries = 64;
  // Pens wider than this draw as this wide.
  static constexpr int32_t kMaxPen = 32;

  struct Series {
    VXColor colour{0, 0, 0, -1};  // black by RGB
    int32_t lineWidth = 1;
    std::vector<int32_t> values;   // numPoints, 0
    std::vector<int32_t> yOffsets; // numPoints, from the top edge
  };

  // On the default window (the stage): bounds (x, y, x + width, y + height),
  // numPoints and numSeries clamped to 0..their limits.
  RGraph(int32_t x, int32_t y, int32_t z, int32_t width, int32_t height, int32_t numPoints, int32_t maxValue,
         int32_t numSeries);

  // The script class's factory: the constructor arguments from RArgList
  // (absent ones read as 0); null without a stage.
  static RObject* makeFromArguments();

  RObject* clone() const override { return nullptr; }
  void registerBindings() override;
  void draw() override;
  void drawTo(VXCanvas& canvas);

  // Ignored unless 1 <= series <= seriesCount(), 0 <= index < numPoints()
  // and 0 <= value < maxValue(); marks the graph for redrawing.
  void setPoint(int32_t series, int32_t index, int32_t value);
  // Stores n clamped to 0..numPoints() and redraws, when it differs.
  void setNoDisplayedPoints(int32_t n);

  int32_t noDisplayedPoints() const { return displayed_; }
  int32_t numPoints() const { return numPoints_; }
  int32_t maxValue() const { return maxValue_; }
  int32_t seriesCount() const { return static_cast<int32_t>(series_.size()); }
  const Series* series(int32_t oneBased) const;
  const std::vector<int32_t>& xOffsets() const { return xOffsets_; }
  int32_t isOutlineVisible() const { return outline_; }

 private:
  Series* seriesAt(int32_t oneBased);

  // Script members.
  int32_t setOutlineVisible(VXWord w);
  int32_t getOutlineVisible(VXWord w);
  int32_t setLineColorIndex(VXWord w);
  int32_t getLineColorIndex(VXWord w);
  int32_t setLineWidth(VXWord w);
  int32_t getLineWidth(VXWord w);
  int32_t setNoDisplayedPointsProp(VXWord w);
  int32_t getNoDisplayedPoints(VXWord w);
  int32_t setPointProp(VXWord w);
  int32_t getPoint(VXWord w);
  int32_t setPointsMethod();

  int32_t outline_ = 0;
  int32_t displayed_ = 0;
  std::vector<int32_t> xOffsets_;
  int32_t numPoints_ = 0;
  int32_t maxValue_ = 0;
  std::vector<Series> series_;
  std::vector<VXPoint> scratch_;  // the points of the series being drawn
};
