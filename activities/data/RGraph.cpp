// RGraph: the series and their points, drawing, the script class and its
// members.
#include "activities/data/RGraph.h"

#include <algorithm>

#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/draw/VXMemCanvas.h"

namespace {
// Keeps every series as raw values beside y offsets already scaled to pixels, so that drawing only
// has to add the graph's position. The constructor fixes the x offsets and the array sizes,
// setPoint fills single entries, and the displayed count decides how many leading points drawTo
// joins. The script members take the series number and index from RArgList and the value through
// their VXWord, and point writes all pass through setPoint's range check.
RClass gGraphClass("RGraph", &RGraph::makeFromArguments);
}  // namespace

RObject* RGraph::makeFromArguments() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  int32_t a[8];
  // Arguments are consumed in the order of the constructor's parameters, so the two must change
  // together.
  for (int32_t& v : a) v = RArgList::nextInt();
  return new RGraph(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

RGraph::RGraph(int32_t x, int32_t y, int32_t z, int32_t width, int32_t height, int32_t numPoints, int32_t maxValue,
               int32_t numSeries)
    : VXTrinket(VXTrinketWindow::defaultWindow, 2),
      numPoints_(std::clamp(numPoints, 0, kMaxPoints)),
      maxValue_(maxValue) {
  setBounds(x, y, vxPosition(int64_t{x} + width), vxPosition(int64_t{y} + height));
  // Measured from the stored bounds rather than from width and height, because vxPosition has
  // already been applied to those edges.
  const int64_t w = int64_t{bounds().right} - bounds().left, h = int64_t{bounds().bottom} - bounds().top;
  xOffsets_.resize(static_cast<size_t>(numPoints_));
  // Dividing by the number of points, not by the gaps between them, leaves the last point short of
  // the right edge: width 200 with 4 points gives 0, 50, 100, 150. With no points the loop never
  // runs, so nothing is divided by 0.
  for (int32_t i = 0; i < numPoints_; ++i) xOffsets_[static_cast<size_t>(i)] = static_cast<int32_t>(i * w / numPoints_);
  series_.resize(static_cast<size_t>(std::clamp(numSeries, 0, kMaxSeries)));
  for (Series& s : series_) {
    s.values.assign(static_cast<size_t>(numPoints_), 0);
    // An offset of h is the bottom edge, the same result setPoint computes for a value of 0.
    s.yOffsets.assign(static_cast<size_t>(numPoints_), static_cast<int32_t>(h));
  }
  refreshHover();
  setZ(z);
  setTouchy(0);
}

const RGraph::Series* RGraph::series(int32_t oneBased) const {
  return oneBased >= 1 && oneBased <= seriesCount() ? &series_[static_cast<size_t>(oneBased) - 1] : nullptr;
}

RGraph::Series* RGraph::seriesAt(int32_t oneBased) { return const_cast<Series*>(series(oneBased)); }

void RGraph::setPoint(int32_t seriesNumber, int32_t index, int32_t value) {
  Series* s = seriesAt(seriesNumber);
  // A value that passes both tests implies maxValue_ > 0, which the division below relies on.
  if (!s || index < 0 || index >= numPoints_ || value < 0 || value >= maxValue_) return;
  const int64_t h = int64_t{bounds().bottom} - bounds().top;
  s->values[static_cast<size_t>(index)] = value;
  // Offsets count down from the top edge, so larger values give smaller ones: h 100, maxValue 50
  // and value 10 give 100 - 20 = 80. The product is formed in 64 bits and cannot overflow.
  s->yOffsets[static_cast<size_t>(index)] = static_cast<int32_t>(h - h * value / maxValue_);
  invalidate();
}

void RGraph::setNoDisplayedPoints(int32_t n) {
  if (n == displayed_) return;
  // drawTo indexes the offset arrays up to this count without a check, so it must never exceed
  // numPoints_.
  displayed_ = std::clamp(n, 0, numPoints_);
  invalidate();
}

void RGraph::draw() {
  if (VXMemCanvas* c = offscreenCanvas()) drawTo(*c);
}

// Later series are drawn over earlier ones. A point stands lineWidth pixels
// above its scaled value, so a value of 0 clears the bottom edge.
void RGraph::drawTo(VXCanvas& canvas) {
  canvas.frameOn = 1;
  canvas.fillOn = 0;
  if (outline_) {
    canvas.frameColor = VXColor{0, 0, 0xFFFF, -1};
    canvas.frameWidth = 1;
    canvas.drawRect(bounds());
  }
  const int32_t n = displayed_;
  if (n < 1) return;
  const int64_t left = bounds().left, top = bounds().top;
  // One buffer serves all series and is kept between redraws, which saves an allocation each time.
  scratch_.resize(static_cast<size_t>(n));
  for (const Series& s : series_) {
    canvas.frameColor = s.colour;
    canvas.frameWidth = std::clamp(s.lineWidth, 1, kMaxPen);
    for (int32_t i = 0; i < n; ++i) {
      const size_t k = static_cast<size_t>(i);
      scratch_[k] = VXPoint(vxPosition(left + xOffsets_[k]), vxPosition(top + s.yOffsets[k] - int64_t{s.lineWidth}));
    }
    // A single point has no segment to join, so it is drawn as a line from the point to itself.
    if (n == 1) canvas.drawLine(scratch_[0].x, scratch_[0].y, scratch_[0].x, scratch_[0].y);
    else canvas.drawPolyline(scratch_.data(), n);
  }
}

void RGraph::registerBindings() {
  VXTrinket::registerBindings();
  addProperty<RGraph>("isOutlineVisible", &RGraph::setOutlineVisible, &RGraph::getOutlineVisible);
  addProperty<RGraph>("lineColorIndex", &RGraph::setLineColorIndex, &RGraph::getLineColorIndex);
  addProperty<RGraph>("lineWidth", &RGraph::setLineWidth, &RGraph::getLineWidth);
  addProperty<RGraph>("noDisplayedPoints", &RGraph::setNoDisplayedPointsProp, &RGraph::getNoDisplayedPoints);
  addProperty<RGraph>("point", &RGraph::setPointProp, &RGraph::getPoint);
  addMethod<RGraph>("setPoints", &RGraph::setPointsMethod);
}

int32_t RGraph::setOutlineVisible(VXWord w) {
  outline_ = vxTextInt(w);
  invalidate();
  return 1;
}

int32_t RGraph::getOutlineVisible(VXWord w) { return vxPutInt(w, outline_); }

// Colour and width show at the next redraw of the graph's area.
int32_t RGraph::setLineColorIndex(VXWord w) {
  if (Series* s = seriesAt(RArgList::nextInt())) s->colour = VXColor::paletteIndex(vxTextInt(w));
  return 1;
}

int32_t RGraph::getLineColorIndex(VXWord w) {
  // An unknown series leaves w unwritten, unlike getPoint, which answers 0.
  if (const Series* s = series(RArgList::nextInt())) vxPutInt(w, s->colour.index);
  return 1;
}

int32_t RGraph::setLineWidth(VXWord w) {
  if (Series* s = seriesAt(RArgList::nextInt())) s->lineWidth = vxTextInt(w);
  return 1;
}

int32_t RGraph::getLineWidth(VXWord w) {
  if (const Series* s = series(RArgList::nextInt())) vxPutInt(w, s->lineWidth);
  return 1;
}

int32_t RGraph::setNoDisplayedPointsProp(VXWord w) {
  setNoDisplayedPoints(vxTextInt(w));
  return 1;
}

int32_t RGraph::getNoDisplayedPoints(VXWord w) { return vxPutInt(w, displayed_); }

int32_t RGraph::setPointProp(VXWord w) {
  // Read into locals first, since C++ does not fix the order in which call arguments are
  // evaluated.
  const int32_t s = RArgList::nextInt();
  const int32_t index = RArgList::nextInt();
  setPoint(s, index, vxTextInt(w));
  return 1;
}

int32_t RGraph::getPoint(VXWord w) {
  const Series* s = series(RArgList::nextInt());
  // Taken even when the series is unknown, so both arguments are always consumed.
  const int32_t index = RArgList::nextInt();
  const bool inRange = s && index >= 0 && index < numPoints_;
  return vxPutInt(w, inRange ? s->values[static_cast<size_t>(index)] : 0);
}

// setPoints SERIES FIRST V1 V2 ...: the values up to the first absent one.
int32_t RGraph::setPointsMethod() {
  const int32_t s = RArgList::nextInt();
  const int64_t first = RArgList::nextInt();
  for (int64_t k = 0;; ++k) {
    const std::string v = RArgList::next();
    if (v.empty()) break;
    // Summed in 64 bits, so a large FIRST cannot wrap round into the valid range. Values outside
    // it are consumed but skipped: FIRST -2 with five values stores the last three at points 0 to
    // 2.
    const int64_t index = first + k;
    if (index >= 0 && index < numPoints_) setPoint(s, static_cast<int32_t>(index), vxTextInt(v.c_str()));
  }
  return 1;
}
