// The wave mixer: the ring of output buffers, mixing sounds in, filling,
// retiring played buffers with their notifications, taking a sound out of
// the queued buffers, and the device. Everything runs on the main thread;
// the device consumes the queued copies on its own.
#include "platform/sound/VXWaveMixer.h"

#include <algorithm>

#include "host/audio.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "platform/sound/VXWaveSound.h"

namespace {

constexpr uint32_t kDefaultRate = 22050;  // for a sound whose header gave no rate
constexpr uint32_t kProbeRate = 22050;
constexpr uint32_t kDrainSleepMs = 5;
constexpr int64_t kDrainMarginMs = 1000;

template <class T>
bool has(const std::vector<T*>& v, const T* x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}
template <class T>
void erase(std::vector<T*>& v, const T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

int32_t pumpTask(VXWord) {
  VXWaveMixer::get().pump();
  return 0;
}

// Between the device's buffers the pump waits: a buffer played to its end
// wakes the loop.
int32_t pumpDue(VXWord) { return VXWaveMixer::get().pumpHasWork() ? 0 : kVXIdleNotTimed; }

}  // namespace

VXWaveMixer& VXWaveMixer::get() {
  // Never destroyed: sounds that outlive static destruction still find it.
  static VXWaveMixer* mixer = new VXWaveMixer;
  return *mixer;
}

// ---- sounds and the ring ----

void VXWaveMixer::addSound(VXWaveSound* s) {
  if (live_.empty()) createRing();
  s->serial_ = nextSerial_++;
  live_.push_back(s);
}

void VXWaveMixer::removeSound(VXWaveSound* s) {
  erase(live_, s);
  if (live_.empty()) destroyRing();
}

bool VXWaveMixer::isLive(const VXWaveSound* s, uint64_t serial) const { return has(live_, s) && s->serial_ == serial; }

bool VXWaveMixer::isActive(const VXWaveSound* s) const {
  return has(mixing_, s) || has(draining_, s) || has(paused_, s);
}

void VXWaveMixer::createRing() {
  vxSetModuleHooks(VXModuleId::WaveSound, nullptr, &VXWaveSound::closeDevice);
  hooksInstalled_ = true;
  slots_.assign(static_cast<size_t>(config.ring), Slot{});
  out_.assign(static_cast<size_t>(config.ring) * static_cast<size_t>(config.unit), kVXSilence);
  acc_.assign(static_cast<size_t>(config.unit), 0);
  play_ = lead_ = -1;
  queued_ = 0;
  VXStaticFunctor f(&pumpTask), due(&pumpDue);
  task_ = new VXIdleTask(&f, 0);
  task_->setDueFunctor(&due);
  if (gApp) gApp->addIdleTask(task_);
}

void VXWaveMixer::destroyRing() {
  resetRing();
  std::vector<Slot>().swap(slots_);
  std::vector<uint8_t>().swap(out_);
  std::vector<int16_t>().swap(acc_);
  delete task_;  // leaves the application's idle list
  task_ = nullptr;
}

void VXWaveMixer::resetRing() {
  host::audio::reset();
  for (Slot& slot : slots_) slot = Slot{};
  play_ = lead_ = -1;
  queued_ = 0;
  for (VXWaveSound* s : live_) {
    for (VXWaveSound::Record& r : s->records_) r = VXWaveSound::Record{};
    s->startQueued_ = false;
  }
  ++epoch_;
}

bool VXWaveMixer::openAt(uint32_t rate) {
  if (rate == 0) rate = kDefaultRate;
  if (host::audio::isOpen() && host::audio::rate() == rate) return true;
  resetRing();
  if (!host::audio::open(rate)) return false;
  if (VXSound::outputPaused()) host::audio::pause();
  for (VXWaveSound* s : live_)
    if (isActive(s)) s->retarget(rate);
  return true;
}

// ---- one sound ----

bool VXWaveMixer::start(VXWaveSound* s) {
  if (task_ && gApp) gApp->addIdleTask(task_);
  uint32_t rate = s->header_.rate;
  if (rate == 0) rate = host::audio::isOpen() ? host::audio::rate() : kDefaultRate;
  if ((!anyActive() || !host::audio::isOpen()) && !openAt(rate)) return false;
  if (!s->prepareView(host::audio::rate())) {
    if (!anyActive() && !keepOpen_) host::audio::close();
    return false;
  }
  s->playsDone_ = 0;
  s->bytesPlayed_ = 0;
  s->rewind();
  s->hasTable_ = true;
  vxMakeVolumeTable(s->table_, s->volume_);
  if (s->paused_) {
    paused_.push_back(s);
    return true;
  }
  mixIn(s, false);
  return true;
}

bool VXWaveMixer::stop(VXWaveSound* s) {
  erase(mixing_, s);
  erase(draining_, s);
  erase(paused_, s);
  if (anyPlaying()) takeOut(s);
  forget(s);
  return finish(s);
}

void VXWaveMixer::pause(VXWaveSound* s) {
  if (s->paused_) return;
  s->paused_ = true;
  if (!has(mixing_, s) && !has(draining_, s)) return;  // not playing: play will keep it waiting
  // Back to the unit the device is playing (the first one when none has played yet).
  for (int32_t i = 0; i < queued_; ++i) {
    int32_t k = slotAt(i);
    const VXWaveSound::Record& r = s->records_[static_cast<size_t>(k)];
    if (r.used && !host::audio::done(k)) {
      s->pos_ = r.pos;
      s->playsDone_ = r.plays;
      break;
    }
  }
  erase(mixing_, s);
  erase(draining_, s);
  if (anyPlaying()) takeOut(s);
  else resetRing();
  forget(s);
  if (!s->view_) s->resetReads(s->pos_);
  paused_.push_back(s);
  s->notifyPaused();
}

void VXWaveMixer::resume(VXWaveSound* s) {
  if (!s->paused_) return;
  s->paused_ = false;
  if (!has(paused_, s)) return;
  erase(paused_, s);
  if (task_ && gApp) gApp->addIdleTask(task_);
  mixIn(s, true);
}

void VXWaveMixer::volumeChanged(VXWaveSound* s) {
  for (int32_t i = 0; i < queued_; ++i) {
    int32_t k = slotAt(i);
    const std::vector<Segment>& segs = slots_[static_cast<size_t>(k)].segments;
    bool mine = std::any_of(segs.begin(), segs.end(), [s](const Segment& g) { return g.sound == s; });
    if (mine && !host::audio::started(k)) remix(k);
  }
}

// Runs the pump until the one playing sound has run dry. Bounded: an endless
// sound returns at once, and a device that stops consuming ends the wait after
// the sound's whole length plus a margin.
void VXWaveMixer::drain() {
  if (VXSound::outputPaused() || !host::audio::isOpen() || mixing_.size() + draining_.size() != 1) return;
  const VXWaveSound* s = mixing_.empty() ? draining_.front() : mixing_.front();
  if (s->repeatCount_ == -1) return;
  int64_t queueMs = int64_t{config.ring} * config.unit * 1000 / host::audio::rate();
  int64_t limit = s->durationMs() * std::max(1, s->repeatCount_) + queueMs + kDrainMarginMs;
  const uint64_t deadline = host::nowMs() + static_cast<uint64_t>(limit);
  while (anyPlaying()) {
    pump();
    if (!anyPlaying() || host::nowMs() >= deadline) break;
    host::sleepMs(kDrainSleepMs);
  }
}

// ---- mixing ----

void VXWaveMixer::mixIn(VXWaveSound* s, bool resuming) {
  if (!has(mixing_, s)) mixing_.push_back(s);
  if (!host::audio::isOpen() && !openAt(s->viewRate_)) return;
  const uint64_t id = s->serial_;
  bool joined = false;
  // Into the queued buffers, from `lead` buffers after the oldest unplayed one.
  int32_t firstUnplayed = -1;
  for (int32_t i = 0; i < queued_ && firstUnplayed < 0; ++i)
    if (!host::audio::started(slotAt(i))) firstUnplayed = i;
  if (firstUnplayed >= 0) {
    for (int32_t i = firstUnplayed + config.lead; i < queued_ && has(mixing_, s); ++i) {
      int32_t k = slotAt(i);
      const uint8_t* data = nullptr;
      int32_t len = s->takeUnit(data);
      if (len > 0) vxMixAddInPlace(buffer(k), data, static_cast<size_t>(len), s->table());
      account(k, s, data, len, resuming ? &joined : nullptr);
      // Four buffers ahead of the one playing: the device cannot have reached it.
      host::audio::rewrite(k, buffer(k), static_cast<size_t>(config.unit));
    }
  }
  // On a dry device, the only sound fills the ring before playback begins.
  bool dry = queued_ == 0 || host::audio::done(slotAt(queued_ - 1));
  bool pausedHere = dry && !host::audio::isPaused();
  if (pausedHere) host::audio::pause();
  if (dry && mixing_.size() == 1 && mixing_.front() == s) {
    while (isLive(s, id) && has(mixing_, s) && (play_ < 0 || queued_ < config.ring)) {
      if (s->headUsedUp() && s->readyCount_ == 0) break;
      fillNext();
    }
  }
  if (pausedHere) host::audio::resume();
  if (resuming && !joined && isLive(s, id)) s->notifyResumed();
}

// Book-keeping for one unit of a sound mixed into slot k: its record, the
// starting and resuming lists, the end of a pass (repeat or drain).
void VXWaveMixer::account(int32_t k, VXWaveSound* s, const uint8_t* data, int32_t len, bool* joinResuming) {
  Slot& slot = slots_[static_cast<size_t>(k)];
  s->records_[static_cast<size_t>(k)] = VXWaveSound::Record{true, len, s->pos_, s->playsDone_};
  if (!s->started_ && !s->startQueued_) {
    slot.starting.push_back(s);
    s->startQueued_ = true;
  }
  if (joinResuming && !*joinResuming) {
    slot.resuming.push_back(s);
    *joinResuming = true;
  }
  if (len > 0) slot.segments.push_back(Segment{data, len, s});
  s->pos_ += len;
  if (s->pos_ <= s->last_) return;
  slot.ending.push_back(s);
  ++s->playsDone_;
  // An empty sound plays one empty pass and never loops.
  bool again = s->last_ >= s->first_ && (s->repeatCount_ == -1 || s->playsDone_ < s->repeatCount_);
  if (again) {
    s->rewind();
    return;
  }
  erase(mixing_, s);
  if (!has(draining_, s)) draining_.push_back(s);
}

void VXWaveMixer::fillNext() {
  const bool wasIdle = play_ < 0;
  const bool prevPlayed = !wasIdle && (queued_ == 0 || host::audio::done(lead_));
  if (wasIdle) play_ = lead_ = 0;
  else lead_ = (lead_ + 1) % config.ring;
  ++queued_;
  const int32_t k = lead_;
  sources_.clear();
  std::vector<VXWaveSound*> mixing = mixing_;  // account() moves finished passes to draining
  for (VXWaveSound* s : mixing) {
    const uint8_t* data = nullptr;
    int32_t len = s->takeUnit(data);
    account(k, s, data, len, nullptr);
    if (len > 0) sources_.push_back(VXMixSource{data, len, s->table()});
  }
  vxMixUnit(buffer(k), acc_.data(), config.unit, sources_.data(), sources_.size());
  host::audio::submit(k, buffer(k), static_cast<size_t>(config.unit));

  // Output gap: the previous buffer had already played out when this one came.
  const uint64_t now = host::nowMs();
  int64_t gap = 0;
  if (wasIdle) {
    gapCountdown_ = 0;
  } else if (gapCountdown_ > 0) {
    --gapCountdown_;
  } else if (prevPlayed) {
    gapCountdown_ = config.queueLimit - 1;
    gap = static_cast<int64_t>(now) - int64_t{config.unit} * 1000 / host::audio::rate() -
          static_cast<int64_t>(lastFillMs_);
  }
  lastFillMs_ = now;
  if (gap > 0) VXSound::notifyClockListeners(gap);
}

// Gives the play slot's sounds their started and resumed notifications, and,
// once the device has played it, frees it, advances every sound's progress and
// finishes the sounds whose last samples were in it.
void VXWaveMixer::retire() {
  const uint64_t e = epoch_;
  while (play_ >= 0 && queued_ > 0) {
    const int32_t k = play_;
    Slot& slot = slots_[static_cast<size_t>(k)];
    Snapshot starting = snapshot(slot.starting);
    slot.starting.clear();
    for (auto [s, id] : starting) {
      if (!isLive(s, id)) continue;
      s->started_ = true;
      s->startQueued_ = false;
      s->notifyStarted();
      if (epoch_ != e) return;
    }
    Snapshot resuming = snapshot(slots_[static_cast<size_t>(k)].resuming);
    slots_[static_cast<size_t>(k)].resuming.clear();
    for (auto [s, id] : resuming) {
      if (!isLive(s, id)) continue;
      s->notifyResumed();
      if (epoch_ != e) return;
    }
    if (!host::audio::done(k)) return;
    host::audio::release(k);
    Snapshot ending = snapshot(slots_[static_cast<size_t>(k)].ending);
    slots_[static_cast<size_t>(k)] = Slot{};
    for (VXWaveSound* s : live_) {
      VXWaveSound::Record& r = s->records_[static_cast<size_t>(k)];
      if (!r.used) continue;
      if (r.pos == s->first_) s->bytesPlayed_ = 0;
      s->bytesPlayed_ = std::min(s->bytesPlayed_ + r.length, std::max<int64_t>(s->last_ - s->first_ + 1, 0));
      r = VXWaveSound::Record{};
    }
    play_ = (play_ + 1) % config.ring;
    --queued_;
    // A sound finishes at its real end only: all mixed, and no later buffer
    // holds the end of another of its passes.
    for (auto [s, id] : ending) {
      if (!isLive(s, id) || has(mixing_, s) || !has(draining_, s) || inEndingList(s)) continue;
      finish(s);
      if (epoch_ != e) return;
    }
  }
}

bool VXWaveMixer::finish(VXWaveSound* s) {
  erase(mixing_, s);
  if (!inEndingList(s)) {
    erase(draining_, s);
    forget(s);
    s->releasePlayState();
  }
  if (!anyPlaying()) {
    resetRing();
    if (paused_.empty() && !keepOpen_) host::audio::close();
  }
  if (!s->started_) return true;
  s->started_ = false;
  const uint64_t id = s->serial_;
  s->notifyFinished();
  return isLive(s, id);
}

// Mixes every queued buffer the device has not started again without s.
void VXWaveMixer::takeOut(VXWaveSound* s) {
  for (int32_t i = 0; i < queued_; ++i) {
    int32_t k = slotAt(i);
    std::vector<Segment>& segs = slots_[static_cast<size_t>(k)].segments;
    size_t before = segs.size();
    segs.erase(std::remove_if(segs.begin(), segs.end(), [s](const Segment& g) { return g.sound == s; }), segs.end());
    if (segs.size() != before && !host::audio::started(k)) remix(k);
  }
}

void VXWaveMixer::remix(int32_t k) {
  sources_.clear();
  for (const Segment& g : slots_[static_cast<size_t>(k)].segments)
    sources_.push_back(VXMixSource{g.data, g.length, g.sound->table()});
  vxMixUnit(buffer(k), acc_.data(), config.unit, sources_.data(), sources_.size());
  host::audio::rewrite(k, buffer(k), static_cast<size_t>(config.unit));
}

// One read for a streamed sound, taking turns: first a sound with no read
// buffer ready, else one with fewer than a ring's worth.
void VXWaveMixer::readAhead() {
  const size_t n = mixing_.size();
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t j = 0; j < n; ++j) {
      size_t at = (readCursor_ + j) % n;
      VXWaveSound* s = mixing_[at];
      if (!wantsRead(s) || (pass == 0 && s->readyCount_ != 0)) continue;
      s->readOne();
      readCursor_ = at + 1;
      return;
    }
  }
}

void VXWaveMixer::forget(VXWaveSound* s) {
  for (Slot& slot : slots_) {
    erase(slot.starting, s);
    erase(slot.ending, s);
    erase(slot.resuming, s);
    slot.segments.erase(std::remove_if(slot.segments.begin(), slot.segments.end(),
                                       [s](const Segment& g) { return g.sound == s; }),
                        slot.segments.end());
  }
  for (VXWaveSound::Record& r : s->records_) r = VXWaveSound::Record{};
  s->startQueued_ = false;
}

bool VXWaveMixer::inEndingList(const VXWaveSound* s) const {
  return std::any_of(slots_.begin(), slots_.end(), [s](const Slot& slot) { return has(slot.ending, s); });
}

bool VXWaveMixer::wantsRead(const VXWaveSound* s) const {
  return !s->view_ && !s->readAll_ && s->readyCount_ < config.ring;
}

bool VXWaveMixer::queueFull() const {
  return play_ >= 0 && (queued_ >= config.ring || unplayed() >= config.queueLimit);
}

int32_t VXWaveMixer::unplayed() const {
  int32_t n = 0;
  for (int32_t i = 0; i < queued_; ++i)
    if (!host::audio::done(slotAt(i))) ++n;
  return n;
}

VXWaveMixer::Snapshot VXWaveMixer::snapshot(const std::vector<VXWaveSound*>& list) const {
  Snapshot out;
  out.reserve(list.size());
  for (VXWaveSound* s : list) out.emplace_back(s, s->serial_);
  return out;
}

// ---- the device and every sound ----

bool VXWaveMixer::probe(bool keepOpen) {
  keepOpen_ = keepOpen;
  if (!hooksInstalled_) vxSetModuleHooks(VXModuleId::WaveSound, nullptr, &VXWaveSound::closeDevice);
  hooksInstalled_ = true;
  if (host::audio::isOpen()) return true;
  // One open at the rate the device is then kept at: each close waits for
  // the device's thread, so trying a rate first and closing costs a wait.
  if (!host::audio::open(kProbeRate)) return false;
  if (!keepOpen) host::audio::close();
  else if (VXSound::outputPaused()) host::audio::pause();
  return true;
}

void VXWaveMixer::closeDevice() {
  resetRing();
  host::audio::close();
}

void VXWaveMixer::pauseAll() {
  std::vector<VXWaveSound*> all = mixing_;
  all.insert(all.end(), draining_.begin(), draining_.end());
  for (auto [s, id] : snapshot(all))
    if (isLive(s, id)) pause(s);
}

void VXWaveMixer::resumeAll() {
  for (auto [s, id] : snapshot(paused_))
    if (isLive(s, id)) resume(s);
}

void VXWaveMixer::stopAll() {
  std::vector<VXWaveSound*> all = mixing_;
  all.insert(all.end(), draining_.begin(), draining_.end());
  all.insert(all.end(), paused_.begin(), paused_.end());
  for (auto [s, id] : snapshot(all))
    if (isLive(s, id)) stop(s);
}

void VXWaveMixer::pump() {
  if (slots_.empty()) return;
  retire();
  if (slots_.empty() || !host::audio::isOpen()) return;
  bool filled = false;
  for (int32_t n = 0; n < config.ring && !mixing_.empty(); ++n) {
    if (queueFull()) break;
    fillNext();
    filled = true;
    if (slots_.empty()) return;  // a clock listener deleted the last sound
  }
  if (!filled && !mixing_.empty()) readAhead();
}

// What pump would do now: notifications or a played buffer at the play slot,
// a slot to fill, or a streamed sound to read ahead.
bool VXWaveMixer::pumpHasWork() const {
  if (slots_.empty()) return false;
  if (play_ >= 0 && queued_ > 0) {
    const Slot& slot = slots_[static_cast<size_t>(play_)];
    if (!slot.starting.empty() || !slot.resuming.empty() || host::audio::done(play_)) return true;
  }
  if (!host::audio::isOpen() || mixing_.empty()) return false;
  if (!queueFull()) return true;
  return std::any_of(mixing_.begin(), mixing_.end(), [this](const VXWaveSound* s) { return wantsRead(s); });
}

void vxInstallWaveSoundModule() { vxSetModuleHooks(VXModuleId::WaveSound, nullptr, &VXWaveSound::closeDevice); }
