// VXAnimation: the shared beat, the per-update tick over frame and control
// records, showing a frame, and the paused notification.
#include "host/clock.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqResource.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/core/VXApp.h"
#include "platform/sound/VXSound.h"

bool VXAnimation::beatFlag_ = false;
uint64_t VXAnimation::nextBeat_ = 0;

namespace {

constexpr uint64_t kBeatMs = 125;

bool alive(const std::weak_ptr<int>& life) { return !life.expired(); }

}  // namespace

void VXAnimation::clockTick() {
  uint64_t now = host::nowMs();
  if (now < nextBeat_) return;
  // The next beat is the first beat time after now, so one beat falls on each 125 ms.
  nextBeat_ += ((now - nextBeat_) / kBeatMs + 1) * kBeatMs;
  beatFlag_ = true;
}

void VXAnimation::clearClockTick() { beatFlag_ = false; }

// An animation does nothing between beats.
uint64_t VXAnimation::tickDueAt(uint64_t now) {
  if (!records_ || !window_) return kVXIdleNever;
  return std::max(now, nextBeat_);
}
int32_t VXAnimation::clockTickHook(VXWord) { return clockTick(), 0; }
int32_t VXAnimation::clearClockTickHook(VXWord) { return clearClockTick(), 0; }

void VXAnimation::resetBeat() {
  nextBeat_ = 0;
  beatFlag_ = false;
}

int32_t VXAnimation::interval() {
  if (framerate_ > 0) {
    if (frameInterval_ < 0) frameInterval_ = 1000 / framerate_;
    return frameInterval_;
  }
  if (!records_ || current_ > recordCount_) return 0;
  const VXFrameRecord& r = records_[current_];
  return r.cel >= 0 ? std::max<int32_t>(r.param, 0) : 0;
}

bool VXAnimation::advance(int32_t step) {
  if (current_ >= recordCount_) return true;
  auto life = lifeToken();
  frameHandler.invokeBound();
  if (!alive(life)) return false;
  current_ += step;
  return true;
}

void VXAnimation::tick() {
  if (!beatFlag_ || !records_ || !window_) return;
  int64_t now = window_->clock();
  if (state_ == kAnimRestart) {
    nextFrameTime_ = now;
    soundLatency = static_cast<int32_t>(now - waitBegan_);
    state_ = kAnimPlaying;
  } else if (state_ != kAnimPlaying || now < nextFrameTime_) {
    watermarkUpkeep();
    return;
  }
  int32_t iv = interval();
  if (nextFrameTime_ == 0) nextFrameTime_ = now + iv;
  else if (iv <= 0) nextFrameTime_ = now;  // a zero interval must not spin the catch-up
  else if (nextFrameTime_ < now) nextFrameTime_ += (now - nextFrameTime_ + iv - 1) / iv * iv;

  auto life = lifeToken();
  if (!runTickLoop(now) || !alive(life)) return;
  if (pauseRecord_ != -1 && pauseRecord_ == current_) {
    pause();
    pauseRecord_ = -1;
    return;
  }
  if (soundOn && soundSync && soundHook && records_) {
    const VXFrameRecord& r = records_[current_];
    bool cue = r.cel == VXAseqCode::kSound ||
               (r.cel == VXAseqCode::kLoop && recordCount_ > 0 && records_[0].cel == VXAseqCode::kSound);
    if (cue) nextFrameTime_ -= soundLatency;
  }
}

// Processes records from the current one until a frame is shown or the
// animation stops; false when the animation was destroyed meanwhile.
int32_t VXAnimation::runTickLoop(int64_t now) {
  auto life = lifeToken();
  bool keepGoing = true, sawFrame = false;
  int32_t wraps = 0;
  // A sequence of control records only comes round again without ever
  // showing a frame: stop after one full pass.
  auto loopBack = [&]() { return sawFrame || ++wraps < 2; };
  auto holdEnd = [&]() {
    state_ = kAnimPaused;
    notifyPaused();
    if (!alive(life) || !advance(0)) return false;
    int32_t i = std::min(current_, recordCount_);
    while (i > 0 && records_[i].cel < 0) --i;
    current_ = i;
    return true;
  };
  for (;;) {
    if (current_ > recordCount_) current_ = recordCount_;
    const VXFrameRecord rec = records_[current_];
    if (rec.cel >= 0) {
      sawFrame = true;
      if (keepGoing) {
        showFrame(watermarkCount_ != 0);
        if (!alive(life)) return 0;
        if (state_ != kAnimPaused && !advance(1)) return 0;
      }
      return 1;
    }
    switch (rec.cel) {
      case VXAseqCode::kEnd:
        if (repeatCount == 0) {
          state_ = kAnimStopped;
          setVisible(false);
          markDirty(0);
          if (!advance(0)) return 0;
          current_ = 0;
          return 1;
        }
        [[fallthrough]];
      case VXAseqCode::kLoop:
        if (repeatCount == 1) {
          repeatCount = 0;
          return holdEnd() ? 1 : 0;
        }
        if (!advance(0)) return 0;
        current_ = 0;
        if (repeatCount > 0) --repeatCount;
        loopHandler.invokeBound();
        if (!alive(life)) return 0;
        if (!loopBack()) return 1;
        break;
      case VXAseqCode::kHold:
        if (repeatCount == 0) {
          state_ = kAnimPaused;
          notifyPaused();
          if (!alive(life)) return 0;
        }
        if (!advance(1)) return 0;
        break;
      case VXAseqCode::kSound:
        if (!cueSound(rec, now, keepGoing) || !advance(1)) return 0;
        break;
      default:
        if (rec.cel <= VXAseqCode::kSpecial) {
          specialHandler.invokeBound();
          if (!alive(life)) return 0;
          sendEvent("special");
          if (!alive(life)) return 0;
        }
        if (!advance(1)) return 0;
        keepGoing = state_ == kAnimPlaying;
        break;
    }
    if (!keepGoing) return 1;
  }
}

// A sound cue: plays the cue's sound (a synced cue holds the animation until
// it starts); false when the animation was destroyed meanwhile.
bool VXAnimation::cueSound(const VXFrameRecord& rec, int64_t now, bool& keepGoing) {
  VXSound* s = soundOn && soundHook ? soundForCue(rec.param) : nullptr;
  if (!s) return true;  // no sound for the cue: passed over
  auto life = lifeToken();
  armSound(*findSound(rec.param), soundSync != 0);
  if (soundSync) state_ = kAnimPaused, keepGoing = false, waitBegan_ = now;
  bool played = s->play(true);
  if (!alive(life)) return false;
  if (!played) {
    // A sound that cannot play is passed over like a missing one.
    if (auto e = findSound(rec.param)) detachSound(*e);
    if (soundSync) state_ = kAnimPlaying, keepGoing = true;
  }
  return true;
}

void VXAnimation::showFrame(bool force) {
  if (!records_) return;
  const VXFrameRecord& rec = records_[current_];
  const VXFrameRecord& shown = records_[displayed_];
  int32_t dx = rec.x - shown.x, dy = rec.y - shown.y;
  if (!force && dx == 0 && dy == 0 && rec.cel == cel_) return;
  if (rec.cel < 0 || rec.cel >= resource_->info().celCount) return;
  displayed_ = current_;
  invalidate();
  cel_ = rec.cel;
  int32_t w = celWidth(cel_), h = celHeight(cel_);
  if (drawDirection_ & VXDrawMode::kSwap) std::swap(w, h);
  VXRect b = bounds();
  int32_t left = b.left + dx, top = b.top + dy;
  if (drawDirection_ & VXDrawMode::kMirrorX) left = b.right - w - dx;
  if (drawDirection_ & VXDrawMode::kMirrorY) top = b.bottom - h - dy;
  setBounds(left, top, left + w, top + h);
  if (isDeep()) canvasCel_ = cel_;
}

void VXAnimation::notifyPaused() {
  if (waitForSounds && !pausedPending_) {
    for (const auto& e : sounds_)
      if (e->activeCount > 0) {
        pausedPending_ = 1;  // the last sound's finish repeats the notification
        return;
      }
  }
  pausedPending_ = 0;
  auto life = lifeToken();
  pausedHandler.invokeBound();
  if (!alive(life)) return;
  sendEvent("paused");
  if (!alive(life)) return;
  runPending();
}
