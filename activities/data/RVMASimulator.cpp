// RVMASimulator: construction, the run's timing, feeding the graph and
// drawing the grid and the animals.
#include "activities/data/RVMASimulator.h"

#include <algorithm>

#include "activities/data/RGraph.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqDraw.h"
#include "engine/stage/VXAseqResource.h"
#include "engine/stage/VXCelBlit.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/clock.h"
#include "platform/draw/VXMemCanvas.h"

namespace {

RClass gSimulatorClass("RVMASimulator", &RVMASimulator::makeFromArguments);

int64_t now() { return static_cast<int64_t>(host::nowMs()); }

}  // namespace

RVMASimulator::RVMASimulator(int32_t x, int32_t y, int32_t z, int32_t cols, int32_t rows, int32_t cellWidth,
                             int32_t cellHeight, int32_t generationCount, int32_t spriteId)
    : VXTrinket(VXTrinketWindow::defaultWindow, 1),
      grid_(cols, rows),
      cellWidth_(std::clamp(cellWidth, 0, kMaxCellSide)),
      cellHeight_(std::clamp(cellHeight, 0, kMaxCellSide)),
      generationCount_(generationCount) {
  // The sprite is only a source of cels: it stays off the display list, so
  // that the stage neither draws nor deletes it.
  const uint16_t id = static_cast<uint16_t>(spriteId);
  if (VXIStream* stream = id != 0 ? VXAnimation::loadStream(id) : nullptr)
    sprite_.reset(VXAnimation::create(stream, 11111, 11111, nullptr));
  if (sprite_) sprite_->setVisible(0);
  // The cells start one pixel in; the bounds reach past the last grid line.
  const int64_t right = int64_t{x} + int64_t{cellWidth_} * grid_.cols() + 2;
  const int64_t bottom = int64_t{y} + int64_t{cellHeight_} * grid_.rows() + 2;
  setBounds(x, y, vxPosition(right), vxPosition(bottom));
  refreshHover();
  setZ(z);
  setTouchy(0);
}

RVMASimulator::~RVMASimulator() = default;

RObject* RVMASimulator::makeFromArguments() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  int32_t a[9];
  for (int32_t& v : a) v = RArgList::nextInt();
  return new RVMASimulator(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
}

RGraph* RVMASimulator::graph() const {
  if (graph_ < 0) return nullptr;
  int32_t bound = 0;
  RObject* held = VXSymbolTable::global().objectAt(graph_, &bound, false);
  return bound ? dynamic_cast<RGraph*>(held) : nullptr;
}

void RVMASimulator::setGraphVariable(const char* name) {
  graph_ = name && *name ? VXSymbolTable::global().indexOf(name) : -1;
  if (RGraph* g = graph()) g->setNoDisplayedPoints(generation_);
}

void RVMASimulator::start(int32_t predators, int32_t prey, int32_t predatorBreedAge, int32_t preyBreedAge,
                          int32_t predatorEnergy) {
  grid_.populate(predators, prey, {predatorBreedAge, preyBreedAge, predatorEnergy});
  if (RGraph* g = graph()) g->setNoDisplayedPoints(0);
  generation_ = 0;
  running_ = true;
  paused_ = false;
  startTime_ = now();
  invalidate();  // the animals as placed
}

void RVMASimulator::halt() {
  running_ = false;
  paused_ = false;
  generation_ = 0;
}

void RVMASimulator::pause() {
  if (!running_) return;
  running_ = false;
  paused_ = true;
  pauseTime_ = now();
}

void RVMASimulator::resume() {
  if (!paused_) return;
  paused_ = false;
  running_ = true;
  startTime_ += now() - pauseTime_;
}

void RVMASimulator::clear() {
  halt();
  grid_.clear();
  if (RGraph* g = graph()) g->setNoDisplayedPoints(0);
  invalidate();
}

// Generation k comes at the first pass after k * simLength / generationCount
// milliseconds of running time, one generation a pass at most. Without a
// length nothing is due; without generations the run ends at once.
void RVMASimulator::tick() {
  if (!running_) return;
  if (generationCount_ <= 0) {
    endRun();
    return;
  }
  if (simLength_ <= 0 || generation_ >= generationCount_) return;
  // Any running time from simLength on has every generation due.
  const int64_t elapsed = std::min<int64_t>(now() - startTime_, simLength_);
  const int64_t due = elapsed * generationCount_ / simLength_ - 1;
  if (due < generation_) return;
  ++generation_;
  grid_.step();
  invalidate();
  feedGraph();
  if (generation_ >= generationCount_ || grid_.predatorCount <= 0 || grid_.preyCount <= 0) endRun();
}

// Series 1 takes the predators, series 2 the prey; the graph ignores what
// it cannot hold.
void RVMASimulator::feedGraph() {
  RGraph* g = graph();
  if (!g) return;
  g->setPoint(1, generation_ - 1, grid_.predatorCount);
  g->setPoint(2, generation_ - 1, grid_.preyCount);
  g->setNoDisplayedPoints(generation_);
}

// The handler may delete this object: nothing follows the event.
void RVMASimulator::endRun() {
  halt();
  sendEvent("finished");
}

void RVMASimulator::draw() {
  VXMemCanvas* c = offscreenCanvas();
  if (!c) return;
  VXRect clip = bounds();
  clip.intersect(VXRect(0, 0, c->width(), c->height()));
  // A partial update redraws only its own part.
  const int32_t i = window_ ? window_->bufferIndex() : 0;
  if (dirtyKind(i) == 1 && !dirtyRegion(i).isEmpty()) clip.intersect(dirtyRegion(i).bounds());
  if (!clip.isEmpty()) drawTo(*c, &clip);
}

// Grid lines in green, then one cel per animal with its top left corner at
// its cell's; cels are kept inside clip (the bounds when null).
void RVMASimulator::drawTo(VXCanvas& canvas, const VXRect* clip) {
  const VXRect area = clip ? *clip : bounds();
  const int64_t left = cellLeft(), top = cellTop();
  const int32_t cols = grid_.cols(), rows = grid_.rows();
  if (gridVisible_) {
    canvas.frameOn = 1;
    canvas.fillOn = 0;
    canvas.frameColor = VXColor{0, 0xFFFF, 0, -1};
    canvas.frameWidth = 1;
    const int32_t y0 = vxPosition(top), y1 = vxPosition(top + int64_t{rows} * cellHeight_);
    const int32_t x0 = vxPosition(left), x1 = vxPosition(left + int64_t{cols} * cellWidth_);
    for (int32_t k = 0; k <= cols; ++k) {
      const int32_t x = vxPosition(left + int64_t{k} * cellWidth_);
      canvas.drawLine(x, y0, x, y1);
    }
    for (int32_t k = 0; k <= rows; ++k) {
      const int32_t y = vxPosition(top + int64_t{k} * cellHeight_);
      canvas.drawLine(x0, y, x1, y);
    }
  }
  if (sprite_) drawAnimals(canvas, area);
}

// The target is locked once and each animal's cel blitted straight onto it,
// as the sprite's own cel drawing would.
void RVMASimulator::drawAnimals(VXCanvas& canvas, const VXRect& area) {
  const std::shared_ptr<VXAseqResource>& resource = sprite_->resource();
  VXPixelTarget target;
  if (!resource || !vxLockTarget(&canvas, target)) return;
  VXBlitState state;
  VXColor colours[256];
  if (target.depth > 8) state.colours = vxDeepColours(&canvas, colours);
  const int32_t celCount = resource->info().celCount;
  const int32_t frames[2] = {predatorFrame_, preyFrame_};
  VXCelRef cels[2];
  bool drawable[2];
  for (int k = 0; k < 2; ++k) {
    drawable[k] = frames[k] >= 0 && frames[k] < celCount;
    if (drawable[k]) cels[k] = resource->cel(frames[k]);
  }
  constexpr int32_t kUpright = 0;  // the sprite is never turned
  const int64_t left = cellLeft(), top = cellTop();
  const int32_t cols = grid_.cols(), rows = grid_.rows();
  const char* cell = grid_.cells().data();
  // When every cel of every cell lies inside the area, none needs a test.
  const int32_t celW = std::max(cels[0].width, cels[1].width), celH = std::max(cels[0].height, cels[1].height);
  const bool inside = left >= area.left && top >= area.top &&
                      left + int64_t{cols - 1} * cellWidth_ + celW <= area.right &&
                      top + int64_t{rows - 1} * cellHeight_ + celH <= area.bottom;
  for (int32_t row = 0; row < rows; ++row, cell += cols) {
    const int32_t py = vxPosition(top + int64_t{row} * cellHeight_);
    if (py >= area.bottom) break;
    if (inside) {
      // Positions inside the area need no clamping.
      for (int32_t col = 0, px = static_cast<int32_t>(left); col < cols; ++col, px += cellWidth_) {
        const int k = cell[col] == PredatorPreyGrid::kPredator ? 0 : cell[col] == PredatorPreyGrid::kPrey ? 1 : -1;
        if (k >= 0 && drawable[k]) vxCelBlit(target, px, py, cels[k], kUpright, state);
      }
      continue;
    }
    for (int32_t col = 0; col < cols; ++col) {
      if (cell[col] == PredatorPreyGrid::kEmpty) continue;
      const int k = cell[col] == PredatorPreyGrid::kPredator ? 0 : 1;
      if (!drawable[k]) continue;
      const int32_t px = vxPosition(left + int64_t{col} * cellWidth_);
      const VXRect celRect(px, py, px + cels[k].width, py + cels[k].height);
      if (!celRect.intersects(area)) continue;
      if (celRect.isWithin(area)) vxCelBlit(target, px, py, cels[k], kUpright, state);
      else vxCelBlitClipped(target, px, py, cels[k], &area, kUpright, state);
    }
  }
}
