// RSndWave: starting and stopping the sound, the frame step that moves the
// wave and runs the idle playlist, drawing, and the script class.
#include "engine/stock/RSndWave.h"

#include <algorithm>
#include <cstdlib>

#include "engine/stock/VXStockSupport.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/VXWaveform.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXIStream.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/core/VXSystem.h"
#include "platform/sound/VXWaveSound.h"

// Plays a sound while drawing a moving window of its samples, and can start sounds from a playlist
// at intervals. startSound loads the bytes, starts the player and sets the window; tick then moves
// the position by elapsed time, not by asking the player, and drawTo shows the samples at that
// position or a flat line. The end of a sound, a stop or the idle method arms the next idle start.
// Times inside the class are counted in ticks, 60 a second.
VXIStream* (*RSndWave::soundLoaderHook)(int32_t, const char*) = nullptr;
RSndWave* RSndWave::notifying = nullptr;

namespace {

constexpr size_t kMaxSoundBytes = 64u << 20;  // larger resources are cut off here

RObject* makeWave() {
  // The constructor passes defaultWindow on as it is, so a missing stage is caught here.
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  const int32_t x = RArgList::nextInt(), y = RArgList::nextInt();
  const int32_t w = RArgList::nextInt(), h = RArgList::nextInt();
  return new RSndWave(x, y, w, h);
}
RClass gSndWaveClass("RSndWave", makeWave);

// Every byte of a stream from its start.
std::vector<uint8_t> readAll(VXIStream& s) {
  std::vector<uint8_t> out;
  s.seek(0);
  // Each fill leaves n bytes at the stream's cursor. A count of 0 or less, or no cursor, ends the
  // loop, and the last piece is cut to the limit.
  for (int32_t n; out.size() < kMaxSoundBytes && (n = s.fillBuffer()) > 0 && s.cursor;) {
    const size_t take = std::min(static_cast<size_t>(n), kMaxSoundBytes - out.size());
    out.insert(out.end(), s.cursor, s.cursor + take);
  }
  return out;
}

int64_t now() { return static_cast<int64_t>(ticks()); }

}  // namespace

RSndWave::RSndWave(int32_t x, int32_t y, int32_t width, int32_t height)
    : VXTrinket(VXTrinketWindow::defaultWindow, 2) {
  setBounds(x, y, vxPosition(int64_t{x} + width), vxPosition(int64_t{y} + height));
  refreshHover();
  setTouchy(0);
  setBorderLineWidth(2);
}

RSndWave::~RSndWave() {
  finishedCallback.set(nullptr);
  releaseSound();
  // Also tells a running onFinished that its object is gone.
  if (notifying == this) notifying = nullptr;
}

void RSndWave::setBorderLineWidth(int32_t width) {
  borderLineWidth_ = width;
  waveArea_ = vxWaveArea(bounds(), width);
  // The area can turn over when the border is thicker than the box; the height stays positive.
  waveHeight_ = std::abs(waveArea_.bottom - waveArea_.top);
  invalidate();
}

void RSndWave::releaseSound() {
  // The player was built on a pointer into data_, so it goes before the bytes do.
  delete player_;  // stops without notifications
  player_ = nullptr;
  data_.clear();
  showing_ = false;
}

void RSndWave::startSound(int32_t id, const char* type) {
  releaseSound();
  VXIStream* stream = soundLoaderHook ? soundLoaderHook(id, type ? type : "") : nullptr;
  if (!stream) {
    // The former sound is already released, so without a stream the flat line is shown.
    lastStepTime_ = now();
    invalidate();
    return;
  }
  data_ = readAll(*stream);
  delete stream;
  player_ = new VXWaveSound(data_.data(), data_.size(), true);
  VXMemberFunctor<RSndWave> finished(this, &RSndWave::onFinished);
  player_->setFinishedHandler(&finished);
  player_->setVolume(100);
  player_->setRepeatCount(1);
  player_->play(true);
  playPosition_ = 0;
  windowLength_ = vxWaveWindowLength(player_->sampleRate());
  // An empty area or a rate below 60 a second leaves nothing to fit: the
  // sound plays over the flat line.
  const VXWaveScale scale = vxWaveScale(windowLength_, waveArea_.right - waveArea_.left);
  sampleStep_ = scale.sampleStep;
  hScale_ = scale.hScale;
  showing_ = scale.drawable && !data_.empty();
  invalidate();
  // Taken last, so the time spent loading does not push the wave forward.
  lastStepTime_ = now();
}

void RSndWave::stop() {
  releaseSound();
  if (idleInterval_) nextIdleTime_ = now() + idleInterval_;
  invalidate();
}

void RSndWave::setPaused(int32_t flag) {
  // Kept even without a player, because tick also holds back the idle playlist while it is set.
  paused_ = flag;
  if (!player_) return;
  if (flag) {
    player_->pause();
  } else {
    player_->resume();
    lastStepTime_ = now();  // the paused time is not counted
  }
}

int32_t RSndWave::onFinished() {
  // The members are changed before the event, since a script may delete this object while handling
  // it. Afterwards only the static pointer is tested, and members are used only if it still names
  // this object.
  showing_ = false;
  invalidate();
  if (idleInterval_) nextIdleTime_ = now() + idleInterval_;
  notifying = this;
  sendEvent("finished");
  if (notifying == this) finishedCallback.invokeBound();  // not when the handler destroyed it
  notifying = nullptr;
  return 0;
}

void RSndWave::tick() {
  if (paused_) return;
  const int64_t t = now();
  if (showing_ && player_) {
    const int64_t size = static_cast<int64_t>(data_.size());
    // Ticks become samples of one byte: at a rate of 11025, two ticks give 22050 / 60 = 367.
    const int64_t n = (t - lastStepTime_) * player_->sampleRate() / 60;
    windowLength_ = static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
    if (playPosition_ < size - n) {
      playPosition_ += n;
      lastStepTime_ = t;
      // Near the end the window shrinks to what is left: with 1000 bytes, position 700 and a step
      // of 200, the position becomes 900 and the window 100.
      if (windowLength_ > size - playPosition_) windowLength_ = static_cast<int32_t>(size - playPosition_);
      if (t % 2) return;  // redrawn on even ticks only: thirty times a second
      invalidate();
    } else {
      // The wave can end here by the clock, apart from the player's own report in onFinished.
      showing_ = false;
      invalidate();
      if (idleInterval_) nextIdleTime_ = t + idleInterval_;
      return;
    }
  }
  idleStep(t);
}

uint64_t RSndWave::tickDueAt(uint64_t now) {
  if (paused_) return kVXIdleNever;
  // A moving wave needs each frame.
  if (showing_ && player_) return now;
  if (!idleInterval_) return kVXIdleNever;
  // The first millisecond whose tick count (60 a second) reaches nextIdleTime_.
  if (nextIdleTime_ <= 0) return now;
  // The parameter is in milliseconds, unlike the helper now(). A tick count is ms * 6 / 100, so
  // this rounds T * 100 / 6 up: tick 1 is reached at 105 / 6 = 17 ms, as 16 ms still counts as 0.
  return std::max(now, (static_cast<uint64_t>(nextIdleTime_) * 100 + 5) / 6);
}

void RSndWave::idleStep(int64_t t) {
  if (!idleInterval_ || t < nextIdleTime_) return;
  // If a sound is still showing, the start is only put off by another interval.
  if (!showing_) {
    startSound(playlist_[playlistIndex_], "VOC");
    ++playlistIndex_;
    // A 0 ends the list early: with 5, 8, 0 the order is 5, 8, 5.
    if (playlistIndex_ >= kPlaylistSize || playlist_[playlistIndex_] == 0) playlistIndex_ = 0;
  }
  nextIdleTime_ = t + idleInterval_;
}

void RSndWave::drawTo(VXCanvas& canvas) {
  VXRect frame = bounds();
  frame.inset(1, 1);
  canvas.frameColor = borderColor;
  canvas.fillColor = backgroundColor;
  canvas.frameWidth = std::max(borderLineWidth_, 1);
  canvas.fillOn = 1;
  canvas.frameOn = 1;
  canvas.drawRect(frame);
  canvas.frameColor = waveColor;
  canvas.frameWidth = std::max(waveLineWidth, 1);
  const int32_t middle = (waveArea_.top + waveArea_.bottom) / 2;
  // The position test also keeps the pointer and the remaining size below within the data.
  if (!showing_ || playPosition_ >= static_cast<int64_t>(data_.size())) {
    canvas.drawLine(waveArea_.left, middle, waveArea_.right, middle);
    return;
  }
  VXWaveInput in;
  in.samples = data_.data() + playPosition_;
  in.available = data_.size() - static_cast<size_t>(playPosition_);
  in.windowLength = windowLength_;
  in.sampleStep = sampleStep_;
  in.hScale = hScale_;
  const std::vector<VXPoint> points = vxWavePoints(in, waveArea_, waveHeight_, fullScale, borderLineWidth_);
  canvas.drawPolyline(points.data(), static_cast<int32_t>(points.size()));
}

void RSndWave::draw() {
  // draw and stamp share drawTo, so the stamped picture matches the live one.
  if (VXMemCanvas* c = offscreenCanvas()) drawTo(*c);
}

void RSndWave::stamp() {
  vxStampTrinket(*this, [this](VXCanvas& c) { drawTo(c); });
}

void RSndWave::unstamp() { vxUnstampTrinket(*this); }

void RSndWave::registerBindings() {
  addProperty<RSndWave>("backgroundcolor", &RSndWave::propBackgroundColor, nullptr);
  addProperty<RSndWave>("bordercolor", &RSndWave::propBorderColor, nullptr);
  addProperty<RSndWave>("borderLineWidth", &RSndWave::propBorderLineWidth, &RSndWave::getBorderLineWidth);
  addProperty<RSndWave>("hScale", &RSndWave::propHScale, &RSndWave::getHScale);
  addProperty<RSndWave>("pauseFlag", &RSndWave::propPauseFlag, &RSndWave::getPauseFlag);
  addProperty<RSndWave>("wavecolor", &RSndWave::propWaveColor, nullptr);
  addProperty<RSndWave>("waveLineWidth", &RSndWave::propWaveLineWidth, &RSndWave::getWaveLineWidth);
  addMethod<RSndWave>("start", &RSndWave::startMethod);
  addMethod<RSndWave>("stop", &RSndWave::stopMethod);
  addMethod<RSndWave>("idle", &RSndWave::idleMethod);
  addEvent("finished");
}

// The colour is only stored; it shows when the box is next drawn.
int32_t RSndWave::propBackgroundColor(VXWord w) { return backgroundColor = VXColor::paletteIndex(vxTextInt(w)), 1; }
int32_t RSndWave::propBorderColor(VXWord w) { return borderColor = VXColor::paletteIndex(vxTextInt(w)), 1; }
int32_t RSndWave::propBorderLineWidth(VXWord w) { return setBorderLineWidth(vxTextInt(w)), 1; }
int32_t RSndWave::getBorderLineWidth(VXWord w) { return vxPutInt(w, borderLineWidth_); }
// Holds until the next startSound, which works the scale out again from the sample rate and the
// area's width.
int32_t RSndWave::propHScale(VXWord w) { return hScale_ = vxTextInt(w), 1; }
int32_t RSndWave::getHScale(VXWord w) { return vxPutInt(w, hScale_); }
int32_t RSndWave::propPauseFlag(VXWord w) { return setPaused(vxTextInt(w)), 1; }
int32_t RSndWave::getPauseFlag(VXWord w) { return vxPutInt(w, paused_); }
int32_t RSndWave::propWaveColor(VXWord w) { return waveColor = VXColor::paletteIndex(vxTextInt(w)), 1; }
int32_t RSndWave::propWaveLineWidth(VXWord w) { return waveLineWidth = vxTextInt(w), 1; }
int32_t RSndWave::getWaveLineWidth(VXWord w) { return vxPutInt(w, waveLineWidth); }

int32_t RSndWave::startMethod() {
  // Separate statements fix the order of the arguments: id first, then type.
  const int32_t id = RArgList::nextInt();
  const std::string type = RArgList::next();
  startSound(id, type.c_str());
  return 1;
}

int32_t RSndWave::stopMethod() { return stop(), 1; }

int32_t RSndWave::idleMethod() {
  playlistIndex_ = 0;
  // A negative interval would start a sound on every frame: it counts as none.
  idleInterval_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{RArgList::nextInt()} * 60, 0, INT32_MAX));
  // The interval is given in seconds, so 5 becomes 300 ticks. While a sound is showing nothing is
  // armed here, because its end does that.
  if (!showing_ && idleInterval_ != 0) nextIdleTime_ = now() + idleInterval_;
  if (idleInterval_ == 0) nextIdleTime_ = 0;
  // Clearing first leaves zeros after a short list, which idleStep needs to find its end.
  std::fill(std::begin(playlist_), std::end(playlist_), 0);
  for (int32_t i = 0; i < kPlaylistSize; ++i)
    if ((playlist_[i] = RArgList::nextInt()) == 0) break;
  return 1;
}
