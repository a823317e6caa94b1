// RSmackerMovie: construction and destruction with the wave device hand-over,
// start and stop with the stage take-over, the frame step, the two drawing
// modes and the palette.
#include "engine/movie/RSmackerMovie.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/stage/VXTrinketWindow.h"
#include "host/clock.h"
#include "host/files.h"
#include "platform/core/VXApp.h"
#include "platform/input/VXCursor.h"
#include "platform/files/VXFileLoader.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXSearchPath.h"
#include "platform/sound/VXWaveSound.h"
#include "platform/draw/VXWndCanvas.h"

int32_t RSmackerMovie::liveCount = 0;
RSmackerMovie* RSmackerMovie::current = nullptr;
VXColor RSmackerMovie::savedPalette[256];
void (*RSmackerMovie::paletteHighlightHook)(VXColor colours[256], int32_t) = nullptr;

namespace {

// When a movie took the stage's update task off the idle list.
uint64_t gStageStoppedAt = 0;
// Whether the first movie closed an open wave device (the last hands it back).
bool gTookWaveDevice = false;

bool stageUpdating(VXTrinketWindow* stage) {
  return gApp && stage && stage->updateTask() && gApp->idleList().contains(stage->updateTask());
}

host::Movie* openMovie(const std::string& fileName) {
  std::string path = VXSearchPath::resolve(fileName.c_str());
  std::vector<uint8_t> bytes;
  if (path.empty() || !host::readWholeFile(path, bytes)) return nullptr;
  return host::movieOpenMemory(std::move(bytes), true);  // handed over, not copied
}

}  // namespace

RSmackerMovie::RSmackerMovie(const char* fileName, int32_t x, int32_t y, const VXFunctor* callback,
                             int32_t extraBuffer, int32_t takePalette, int32_t preload)
    : VXTrinket(VXTrinketWindow::defaultWindow, 2),
      preload_(preload),
      takePalette_(takePalette),
      extraBuffer_(extraBuffer),
      fileName_(fileName ? fileName : "") {
  finishedCallback.set(callback);
  setReservedLayer(0);
  setAttribute(5, 0);
  if (liveCount++ == 0) {
    gTookWaveDevice = VXWaveSound::deviceOpen();
    VXWaveSound::pauseAll();
    VXWaveSound::closeDevice();
  }
  VXMemCanvas* stageCanvas = offscreenCanvas();
  if (takePalette_ && stageCanvas) stageCanvas->getPalette(savedPalette);
  // Without a stage there is nowhere to play: the movie stays closed.
  if (window_ && stageCanvas) movie_ = openMovie(fileName_);
  markDirty(0);
  current = this;
  if (movie_) {
    const host::MovieInfo& info = host::movieInfo(movie_);
    setBounds(x, y, vxPosition(int64_t{x} + info.width), vxPosition(int64_t{y} + info.height));  // refreshes the stage's hover state
    skip_ = 0;
  } else {
    finishedCallback.invokeBound();
  }
  building_ = false;
}

RSmackerMovie::~RSmackerMovie() {
  destroying_ = true;
  // A stage that is being destroyed has taken its trinkets off its list
  // first: then nothing of it but the list may be touched.
  stageLeaving_ = window_ && !window_->displayList().contains(this);
  if (current == this) current = nullptr;
  bindEvent("finished", nullptr, nullptr);
  bindEvent("signal", nullptr, nullptr);
  release();
  finishedCallback.set(nullptr);
  // A frozen movie (playing cleared by the game) still holds what it took.
  if (holdsStage_) giveStageBack();
  resumeLoads();
  delete collect_;
  collect_ = nullptr;
  if (--liveCount == 0) {
    // A device the game had closed stays closed (the exit movie at the end):
    // opening it again would only make the shutdown wait for its thread.
    if (gTookWaveDevice) VXWaveSound::probeDevice(true);
    VXWaveSound::resumeAll();
  }
}

void RSmackerMovie::operator delete(RSmackerMovie* movie, std::destroying_delete_t) {
  if (movie->building_ || movie->destroying_) return;
  movie->~RSmackerMovie();
  ::operator delete(movie);
}

void RSmackerMovie::describe(std::string& out) const {
  char buf[96];
  std::snprintf(buf, sizeof buf, " %d %d %ld %d %d", bounds_.left, bounds_.top, static_cast<long>(extraBuffer_),
                takePalette_, collect_ ? 1 : 0);
  out = fileName_ + buf;
}

void RSmackerMovie::showDragCursor() {
  if (collect_) VXTrinket::showDragCursor();
}

void RSmackerMovie::showCursor() {
  if (collect_) VXTrinket::showCursor();
}

int32_t RSmackerMovie::frameCount() const { return movie_ ? host::movieInfo(movie_).frames : 0; }
int32_t RSmackerMovie::currentFrame() const { return movie_ ? host::movieCurrentFrame(movie_) : 0; }

int32_t RSmackerMovie::rate() const {
  if (!movie_) return 0;
  // The frame time in units of 10 us.
  auto frameTime = static_cast<int64_t>(host::movieInfo(movie_).frameMs * 100.0 + 0.5);
  return frameTime > 0 ? static_cast<int32_t>(100000 / frameTime) : 0;
}

// --- the stage take-over -------------------------------------------------

void RSmackerMovie::takeStage() {
  holdsStage_ = true;
  VXCursor::hideAll();
  if (stageUpdating(window_)) {
    window_->stopUpdates();
    gStageStoppedAt = host::nowMs();
  }
  if (!gApp) return;
  if (!frameTask_) {
    VXMemberFunctor<RSmackerMovie> step(this, &RSmackerMovie::tickTask);
    frameTask_ = new VXIdleTask(&step, 0);
  }
  gApp->removeIdleTask(frameTask_);
  gApp->addIdleTask(frameTask_);
}

void RSmackerMovie::resumeStage() {
  if (!gApp || !window_ || stageLeaving_ || stageUpdating(window_)) return;
  window_->addPauseTime(static_cast<VXWord>(host::nowMs() - gStageStoppedAt));
  window_->resumeUpdates();
}

void RSmackerMovie::giveStageBack() {
  holdsStage_ = false;
  resumeStage();
  if (window_ && !stageLeaving_) window_->invalidateAll();
  dropFrameTask();
  VXCursor::showAll();
}

void RSmackerMovie::dropFrameTask() {
  // The task may be the one running this step: it is not touched after it
  // returns, so it can go now.
  delete frameTask_;
  frameTask_ = nullptr;
}

void RSmackerMovie::resumeLoads() {
  if (!loadsSuspended_) return;
  loadsSuspended_ = false;
  VXFileLoader::resumeAll();
}

// --- start and stop ------------------------------------------------------

void RSmackerMovie::start() {
  if (!movie_ || playing || destroying_) return;
  if (!collect_) {
    takeStage();
    skip_ = window_->blittingEnabled ? 1 : 0;
  } else {
    skip_ = 0;
  }
  if (!preload_ && !loadsSuspended_) {
    VXFileLoader::suspendAll();
    loadsSuspended_ = true;
  }
  signalCursor_ = 0;
  playing = 1;
}

void RSmackerMovie::stop() {
  if (!movie_ || !playing) return;
  playing = 0;
  if (!collect_) giveStageBack();
  resumeLoads();
  if (restorePaletteAtStop) restorePalette();
  // Last: the callback or the event's handler may delete the movie.
  if (finishedCallback) finishedCallback.invokeBound();
  else sendEvent("finished");
}

void RSmackerMovie::release() {
  std::weak_ptr<int> alive = lifeToken();
  stop();
  if (alive.expired() || !movie_) return;
  host::movieClose(movie_);
  movie_ = nullptr;
}

void RSmackerMovie::goToFrame(int32_t frame) {
  if (!movie_ || destroying_) return;
  int32_t last = frameCount() - 1;
  if (last < 0) return;
  frame = std::clamp(frame, 0, last);
  host::movieGoto(movie_, frame);
  // The next signal to wait for is the first at or after the new frame.
  signalCursor_ = static_cast<size_t>(std::lower_bound(signals_.begin(), signals_.end(), frame) - signals_.begin());
}

// --- the frame step ------------------------------------------------------

int32_t RSmackerMovie::tickTask() {
  tick();
  return 0;
}

void RSmackerMovie::tick() {
  if (!playing || !movie_ || destroying_ || !window_) return;
  if (host::movieWait(movie_)) return;
  if (skip_) {
    skip_ = 0;
    return;
  }
  // The end of the data, a damaged frame or a canvas it cannot draw into.
  if (!decodeFrame()) return stop();
  takeMoviePalette();
  showChangedRects();
  // Signals come before the end check, so the last frame can signal too.
  // Signals of frames that were passed without being shown are left behind.
  const int32_t frame = host::movieCurrentFrame(movie_);
  while (signalCursor_ < signals_.size() && signals_[signalCursor_] < frame) ++signalCursor_;
  if (signalCursor_ < signals_.size() && signals_[signalCursor_] == frame) {
    ++signalCursor_;
    std::weak_ptr<int> alive = lifeToken();
    sendEvent("signal");
    if (alive.expired() || !movie_) return;
    if (host::movieCurrentFrame(movie_) != frame) return;  // the handler went to another frame
  }
  if (frame >= frameCount() - 1) return stop();
  host::movieNextFrame(movie_);
}

// The decoder says on each pass whether the next frame is due yet.
uint64_t RSmackerMovie::tickDueAt(uint64_t now) {
  return playing && movie_ && !destroying_ && window_ ? now : kVXIdleNever;
}

bool RSmackerMovie::decodeFrame() {
  VXMemCanvas* target = collect_ ? collect_ : window_->offscreenCanvas();
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  if (!target || target->depth() != 8 || !target->lockBits(bits, pitch)) return false;
  const int32_t left = collect_ ? 0 : x(), top = collect_ ? 0 : y();
  const int32_t w = target->width(), h = target->height();
  if (bits != aimBits_ || pitch != aimPitch_ || w != aimW_ || h != aimH_ || left != aimX_ || top != aimY_) {
    // The decoder clips its copy and its rectangles to this canvas.
    host::movieToBuffer(movie_, bits, pitch, w, h, left, top);
    aimBits_ = bits, aimPitch_ = pitch, aimW_ = w, aimH_ = h, aimX_ = left, aimY_ = top;
  }
  bool shown = host::movieDoFrame(movie_);
  target->unlockBits();
  return shown;
}

void RSmackerMovie::showChangedRects() {
  VXMemCanvas* stage = window_->offscreenCanvas();
  VXWndCanvas* screen = window_->canvas();
  host::Rect r;
  while (host::movieNextRect(movie_, r)) {
    if (collect_) {
      VXRect moved(r.left + x(), r.top + y(), r.right + x(), r.bottom + y());
      addDirtyRegion(VXRegion(moved));
    } else if (stage && screen) {
      screen->copyBits(*stage, r.left, r.top, r.width(), r.height(), r.left - window_->scrollX(),
                       r.top - window_->scrollY(), kRopSrcCopy, nullptr);
    }
  }
}

// --- palettes ------------------------------------------------------------

void RSmackerMovie::takeMoviePalette() {
  if (!takePalette_ || !host::moviePaletteChanged(movie_)) return;
  VXColor colours[256];
  convertPalette(host::moviePalette(movie_), 768, 0, colours);
  if (paletteHighlightHook) paletteHighlightHook(colours, 0);
  installPalette(colours);
  if (collect_) collect_->setPalette(colours);
  host::movieClearPaletteChanged(movie_);
}

void RSmackerMovie::installPalette(const VXColor colours[256]) {
  if (!window_ || stageLeaving_) return;
  window_->setPalette(colours, true);
  // A forced change may have blacked the window out: show the whole picture again.
  window_->blitToWindow();
}

void RSmackerMovie::restorePalette() {
  if (takePalette_) installPalette(savedPalette);
}

// --- the two drawing modes -----------------------------------------------

void RSmackerMovie::collectOn() {
  if (!movie_ || collect_ || destroying_ || !window_) return;
  if (current == this) current = nullptr;
  giveStageBack();
  VXMemCanvas* stage = window_->offscreenCanvas();
  const host::MovieInfo& info = host::movieInfo(movie_);
  collect_ = new VXMemCanvas(info.width, info.height, stage ? stage->depth() : 8);
  if (stage) {
    VXColor palette[256];
    stage->getPalette(palette);
    collect_->setPalette(palette);
    collect_->copyBits(*stage, x(), y(), info.width, info.height, 0, 0, kRopSrcCopy, nullptr);
  }
  invalidateAll();
}

void RSmackerMovie::collectOff() {
  if (!movie_ || !collect_ || destroying_ || !window_ || (current && current != this)) return;
  const int32_t w = collect_->width(), h = collect_->height();
  if (VXMemCanvas* stage = window_->offscreenCanvas())
    stage->copyBits(*collect_, 0, 0, w, h, x(), y(), kRopSrcCopy, nullptr);
  if (VXWndCanvas* screen = window_->canvas())
    screen->copyBits(*collect_, 0, 0, w, h, x() - window_->scrollX(), y() - window_->scrollY(), kRopSrcCopy,
                     nullptr);
  delete collect_;
  collect_ = nullptr;
  // A stopped movie takes the stage over only when it starts: nothing would
  // give the update task and the cursor back otherwise.
  if (playing) takeStage();
  current = this;
}

void RSmackerMovie::draw() {
  if (!collect_ || !window_) return;
  VXRect r = dirtyRegion(window_->bufferIndex()).bounds();
  if (r.isEmpty()) return;
  VXMemCanvas* stage = window_->offscreenCanvas();
  if (!stage) return;
  stage->copyBits(*collect_, r.left - x(), r.top - y(), r.width(), r.height(), r.left, r.top, kRopSrcCopy, nullptr);
}
