// VXAnimation: cue sounds (attached, shared with copies, freed with the last
// holder), their notifications, and pausing and resuming with them.
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqResource.h"
#include "platform/files/VXIStream.h"
#include "platform/sound/VXWaveSound.h"

namespace {

// Loads cue sounds, follows their start and finish, and stops, pauses or resumes them with the
// animation. Entries in sounds_ are shared holders found by id; armSound directs a sound's
// notifications here, and these keep a count per entry and a total in playingSounds_. When the
// total returns to zero, a waiting paused notice may go out and then soundsDoneHandler runs. A
// notice may end the animation's life, so a life token taken beforehand is tested before members
// are used again.
bool alive(const std::weak_ptr<int>& life) { return !life.expired(); }

}  // namespace

std::shared_ptr<VXAnimSound> VXAnimation::findSound(int32_t id) const {
  for (const auto& e : sounds_)
    if (e->id == static_cast<uint16_t>(id)) return e;
  return nullptr;
}

VXSound* VXAnimation::soundForCue(int32_t id) {
  if (auto e = findSound(id)) return e->sound;
  if (!soundHook) return nullptr;
  VXIStream* stream = soundHook(id);
  // A failed load adds no entry, so a later call for the same id asks the hook again.
  if (!stream) return nullptr;
  auto e = std::make_shared<VXAnimSound>(new VXWaveSound(stream, true), stream, static_cast<uint16_t>(id));
  sounds_.push_back(e);
  return e->sound;
}

bool VXAnimation::soundCueFrom(int32_t record, VXSoundCue& cue) const {
  if (!records_ || record < 0) return false;
  for (int32_t i = record; i < recordCount_; ++i) {
    if (records_[i].cel != VXAseqCode::kSound) continue;
    cue.record = i;
    cue.sequence = sequence_;
    cue.id = records_[i].param;
    auto e = findSound(cue.id);
    // The lookup does not load anything: the cue's sound is null until soundForCue has made an
    // entry.
    cue.sound = e ? e->sound : nullptr;
    // The number of the first real frame after the cue.
    cue.frame = 0;
    // Frames are counted from the start of the sequence, skipping code records. For cel 7, a sound
    // and cel 8 the cue's frame is 2; a cue with no frame after it keeps 0.
    int32_t n = 0;
    for (int32_t k = 0; k < recordCount_; ++k) {
      if (records_[k].cel < 0) continue;
      ++n;
      if (k > i) {
        cue.frame = n;
        break;
      }
    }
    return true;
  }
  return false;
}

bool VXAnimation::firstSoundCue(VXSoundCue& cue) const { return soundCueFrom(0, cue); }

bool VXAnimation::nextSoundCue(VXSoundCue& cue) const {
  // A cue found in another sequence can't be continued, as its record index means nothing in this
  // one.
  if (cue.sequence != sequence_ || cue.record < 0) return false;
  return soundCueFrom(cue.record + 1, cue);
}

void VXAnimation::armSound(VXAnimSound& e, bool sync) {
  VXMemberFunctor<VXAnimation> started(this, sync ? &VXAnimation::onSoundStartedSync : &VXAnimation::onSoundStarted,
                                       e.id);
  VXMemberFunctor<VXAnimation> finished(this, &VXAnimation::onSoundFinished, e.id);
  e.sound->setStartedHandler(&started);
  e.sound->setFinishedHandler(&finished);
  // The entry may be shared with copies, and its sound has one set of handlers, so the last
  // animation to arm it owns them.
  e.handlerOwner = this;
}

// The sound's handlers leave it when this animation set them.
void VXAnimation::detachSound(VXAnimSound& e) {
  // Another holder may have armed the sound since; clearing its handlers would cost it the
  // notifications it waits for.
  if (e.handlerOwner != this) return;
  e.sound->setStartedHandler(nullptr);
  e.sound->setFinishedHandler(nullptr);
  e.handlerOwner = nullptr;
}

int32_t VXAnimation::onSoundStarted(VXWord id) {
  auto e = findSound(static_cast<int32_t>(id));
  if (!e) return 0;
  // The handler is removed at once, so one arming adds at most one to the counts.
  e->sound->setStartedHandler(nullptr);
  ++e->activeCount;
  ++playingSounds_;
  return 0;
}

int32_t VXAnimation::onSoundStartedSync(VXWord id) {
  state_ = kAnimRestart;
  return onSoundStarted(id);
}

int32_t VXAnimation::onSoundFinished(VXWord id) {
  // The floor at zero covers a finish whose start was never counted, as can happen once the
  // started handler has been cleared.
  if (auto e = findSound(static_cast<int32_t>(id))) e->activeCount = std::max(0, e->activeCount - 1);
  playingSounds_ = std::max(0, playingSounds_ - 1);
  if (playingSounds_ != 0) return 0;
  // The token must be taken before notifyPaused, which may destroy this object; soundsDoneHandler
  // is a member and is touched only if it survived.
  auto life = lifeToken();
  if (pausedPending_ && state_ != kAnimPlaying && state_ != kAnimRestart) notifyPaused();
  if (alive(life)) soundsDoneHandler.invokeBound();
  return 0;
}

void VXAnimation::setSoundOn(int32_t on) {
  if (on == soundOn) return;
  soundOn = on;
  if (on) return;
  pausedPending_ = 0;
  for (const auto& e : sounds_) {
    // The started handler goes first, so a start arriving late is not counted.
    e->sound->setStartedHandler(nullptr);
    e->sound->stop();
  }
}

void VXAnimation::pause() {
  if (state_ == kAnimStopped) return;
  state_ = kAnimPaused;
  pausedPending_ = 0;
  auto list = sounds_;  // a stopped sound's notification may change the list
  for (const auto& e : list) {
    e->sound->setStartedHandler(nullptr);
    e->sound->stop();
  }
}

void VXAnimation::suspend() {
  if (state_ == kAnimStopped) return;
  state_ = kAnimPaused;
  // Sounds are paused here, not stopped as in pause(), so resume can carry them on.
  for (const auto& e : sounds_) e->sound->pause();
}

void VXAnimation::resume() {
  // While a paused notice is pending, resume does nothing.
  if (state_ != kAnimPaused || pausedPending_) return;
  state_ = kAnimPlaying;
  nextFrameTime_ = 0;
  for (const auto& e : sounds_) e->sound->resume();
}

void VXAnimation::loadSounds(int32_t s) {
  int32_t keep = sequence_;
  // Another sequence is made current for the scan, because records_ and recordCount_ describe only
  // the current one; the old index is selected again at the end.
  if (s != -1) setSequence(s, false);
  for (int32_t i = 0; records_ && i < recordCount_; ++i)
    if (records_[i].cel == VXAseqCode::kSound) soundForCue(records_[i].param);
  if (s != -1) setSequence(keep, false);
}

void VXAnimation::unloadSounds(int32_t s) {
  int32_t keep = sequence_;
  if (s != -1) setSequence(s, false);
  for (int32_t i = 0; records_ && i < recordCount_; ++i) {
    if (records_[i].cel != VXAseqCode::kSound) continue;
    for (auto it = sounds_.begin(); it != sounds_.end(); ++it)
      if ((*it)->id == static_cast<uint16_t>(records_[i].param)) {
        // Detach before erasing: a copy may keep the entry alive, and its sound would otherwise
        // still call this animation. The loop breaks after the erase because the iterator is then
        // invalid.
        detachSound(**it);
        sounds_.erase(it);  // the entry goes with its last holder
        break;
      }
  }
  if (s != -1) setSequence(keep, false);
}

void VXAnimation::loadAllSounds() {
  int32_t keep = sequence_;
  for (int32_t s = 0; s < sequenceCount(); ++s) loadSounds(s);
  setSequence(keep, false);
}

void VXAnimation::unloadAllSounds() {
  // The entries move to a local list, so sounds_ is already empty while handlers are detached, and
  // this animation's hold ends when the list goes.
  auto list = std::move(sounds_);
  sounds_.clear();
  for (const auto& e : list) detachSound(*e);
}
