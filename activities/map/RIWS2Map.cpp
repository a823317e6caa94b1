// RIWS2Map: the move of the growing line, its end, the map's graphics and
// the drawing of the paths.
#include "activities/map/RIWS2Map.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

constexpr int32_t kAtRegistration = 11111;
constexpr int32_t kMaxPen = 32;  // wider lines draw this wide

// The truncated length of a segment, within 32 bits.
int64_t segmentLength(const VXPoint& a, const VXPoint& b) {
  const double dx = static_cast<double>(int64_t{b.x} - a.x), dy = static_cast<double>(int64_t{b.y} - a.y);
  return static_cast<int64_t>(std::min(std::sqrt(dx * dx + dy * dy), 2147483647.0));
}

// Cuts the segment to the rectangle (Liang-Barsky); false when none of it is inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, const VXRect& r) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - r.left, r.right - x1, y1 - r.top, r.bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx, y1 = oy + t0 * dy;
  x2 = ox + t1 * dx, y2 = oy + t1 * dy;
  return true;
}

}  // namespace

RIWS2Map::RIWS2Map(int32_t z) : VXMultiTrinket(VXTrinketWindow::defaultWindow, 2) {
  drawColor_ = VXColor::paletteIndex(5);
  rightColor_ = VXColor::paletteIndex(7);
  wrongColor_ = VXColor::paletteIndex(9);
  setZ(z);
  setMovable(0);
  corralled = 0;
  setCursor(nullptr);
  setDragCursor(nullptr);
}

RIWS2Map::~RIWS2Map() = default;

// ---- The move ----

void RIWS2Map::move() {
  if (correct_.size() < 2 || current_.size() < 2) {
    finishMove(true);
    return;
  }
  moving_ = true;
  paused_ = false;
  startTime_ = host::nowMs();
  drawnLength_ = 0;
}

void RIWS2Map::interruptMove() {
  if (moving_) finishMove(false);
}

// A pause while paused keeps the first mark: the time between the two
// stays paused time.
void RIWS2Map::pause() {
  if (!moving_ || paused_) return;
  paused_ = true;
  pauseTime_ = host::nowMs();
}

void RIWS2Map::resume() {
  if (!moving_ || !paused_) return;
  startTime_ += host::nowMs() - pauseTime_;
  paused_ = false;
}

void RIWS2Map::clearMoves() {
  moving_ = false;
  paused_ = false;
  correct_.clear();
  current_.clear();
  drawn_.clear();
  requestRedraw();
}

void RIWS2Map::finishMove(bool notify) {
  moving_ = false;
  paused_ = false;
  drawn_.clear();
  drawn_.swap(current_);
  requestRedraw();
  if (!notify) return;
  std::weak_ptr<int> alive = lifeToken();
  sendEvent("finished");
  // A handler may have deleted the map; the continuation may delete it too,
  // so nothing of the map is touched after it.
  if (!alive.expired()) continuation_.invokeBound();
}

int32_t RIWS2Map::routeLength() const {
  int64_t total = 0;
  for (size_t i = 1; i < current_.size() && i < correct_.size(); ++i) {
    total += segmentLength(current_[i - 1], current_[i]);
    if (current_[i] != correct_[i]) break;
  }
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

void RIWS2Map::tick() {
  VXMultiTrinket::tick();
  if (!moving_) return;
  invalidate();
  requestRedraw();
  const uint64_t t = paused_ ? pauseTime_ : host::nowMs();
  const int64_t elapsed = t > startTime_ ? static_cast<int64_t>(std::min<uint64_t>(t - startTime_, INT32_MAX)) : 0;
  const int64_t length = elapsed * lineSpeed_ / 1000;
  drawnLength_ = static_cast<int32_t>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX));
  if (routeLength() < drawnLength_) finishMove(true);
}

uint64_t RIWS2Map::tickDueAt(uint64_t now) {
  const uint64_t children = VXMultiTrinket::tickDueAt(now);
  if (!moving_ || paused_ || lineSpeed_ <= 0) return children;
  // The line gains its next pixel when (t - start) x speed reaches (drawn + 1) x 1000.
  const int64_t next = (int64_t{std::max(drawnLength_, 0)} + 1) * 1000;
  const uint64_t due = startTime_ + static_cast<uint64_t>((next + lineSpeed_ - 1) / lineSpeed_);
  return std::min(children, std::max(due, now));
}

// ---- Graphics ----

void RIWS2Map::requestRedraw() {
  if (VXTrinket* g = getTrinket(kMapGraphicTag)) g->invalidate();
}

VXAnimation* RIWS2Map::makeGraphic(int32_t id, int32_t zOffset, int32_t tag) {
  if ((id & 0xFFFF) == 0) return nullptr;
  VXIStream* stream = VXAnimation::loadStream(id & 0xFFFF);
  if (!stream) return nullptr;
  VXAnimation* picture = VXAnimation::create(stream, kAtRegistration, kAtRegistration, window());
  if (!picture) return nullptr;
  picture->start();
  if (!addTrinket(picture, zOffset, tag, true)) {
    delete picture;
    return nullptr;
  }
  return picture;
}

void RIWS2Map::setMapGraphic(int32_t id) {
  const auto id16 = static_cast<uint16_t>(id);
  if (id16 == mapGraphicId_) return;
  mapGraphicId_ = id16;
  removeTrinkets(kMapGraphicTag);
  makeGraphic(id16, 0, kMapGraphicTag);
}

void RIWS2Map::addGraphicOverlay(int32_t id, bool placed, int32_t x, int32_t y) {
  VXAnimation* overlay = makeGraphic(id, 1, kOverlayTag);
  if (overlay && placed) overlay->moveTo(x, y);
}

void RIWS2Map::setDrawColorIndex(int32_t index) {
  drawColor_ = VXColor::paletteIndex(index);
  requestRedraw();
}

void RIWS2Map::setRightColorIndex(int32_t index) {
  rightColor_ = VXColor::paletteIndex(index);
  requestRedraw();
}

void RIWS2Map::setWrongColorIndex(int32_t index) {
  wrongColor_ = VXColor::paletteIndex(index);
  requestRedraw();
}

// ---- Drawing ----

void RIWS2Map::drawLine(const VXPoint& a, const VXPoint& b) {
  VXMemCanvas* canvas = offscreenCanvas();
  if (!canvas) return;
  const int64_t ox = x(), oy = y();
  double x1 = static_cast<double>(ox + a.x), y1 = static_cast<double>(oy + a.y);
  double x2 = static_cast<double>(ox + b.x), y2 = static_cast<double>(oy + b.y);
  // Parts far outside the canvas are cut off first, so that a long line
  // costs no more than one across the canvas.
  const int32_t margin = kMaxPen + 2;
  const VXRect area(-margin, -margin, canvas->width() + margin, canvas->height() + margin);
  const auto inside = [&](double px, double py) {
    return px >= area.left && px < area.right && py >= area.top && py < area.bottom;
  };
  if ((!inside(x1, y1) || !inside(x2, y2)) && !clipSegment(x1, y1, x2, y2, area)) return;
  canvas->drawLine(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                   static_cast<int32_t>(y2));
}

void RIWS2Map::draw() {
  if (correct_.size() < 2) return;
  VXMemCanvas* canvas = offscreenCanvas();
  if (!canvas) return;
  canvas->frameWidth = std::clamp(lineWidth_, 1, kMaxPen);
  drawDrawnPath();
  if (moving_) drawGrowingLine();
}

// The correct prefix in the right colour, then at most one wrong segment.
void RIWS2Map::drawDrawnPath() {
  if (drawn_.size() < 2) return;
  VXMemCanvas* canvas = offscreenCanvas();
  canvas->frameColor = rightColor_;
  for (size_t i = 1; i < drawn_.size(); ++i) {
    const bool right = i < correct_.size() && drawn_[i] == correct_[i];
    if (!right) canvas->frameColor = wrongColor_;
    drawLine(drawn_[i - 1], drawn_[i]);
    if (!right) return;
  }
}

// Along the route for drawnLength pixels; it never runs past the route's end.
void RIWS2Map::drawGrowingLine() {
  VXMemCanvas* canvas = offscreenCanvas();
  canvas->frameColor = drawColor_;
  int64_t remaining = drawnLength_;
  if (remaining <= 0 || current_.empty()) return;
  VXPoint prev = current_[0];
  for (size_t i = 1; i < current_.size(); ++i) {
    const VXPoint& p = current_[i];
    const int64_t length = segmentLength(prev, p);
    if (length < remaining) {
      drawLine(prev, p);
      remaining -= length;
      prev = p;
      if (remaining <= 0) return;
      continue;
    }
    const VXPoint end(static_cast<int32_t>(prev.x + (int64_t{p.x} - prev.x) * remaining / length),
                      static_cast<int32_t>(prev.y + (int64_t{p.y} - prev.y) * remaining / length));
    drawLine(prev, end);
    return;
  }
}
