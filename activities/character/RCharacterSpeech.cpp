// RCharacter: speaking a sound by a speech animation, by the mouths with
// lip-sync data, or by the sound alone; the mouths and the speech index.
#include <string>

#include "activities/character/LipSync.h"
#include "activities/character/RCharacter.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXAseqResource.h"
#include "game/actions/Retire.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/sound/VXWaveSound.h"

namespace {

bool isResourceStream(const VXIStream* s) { return std::string(s->className()) == "VXIStreamDLL16"; }

int16_t low16(int32_t v) { return static_cast<int16_t>(v); }

}  // namespace

void RCharacter::setSpeechHook(const VXFunctor* f) { speechHook_.set(f); }
void RCharacter::setSpeechHookSuspending(const VXFunctor* f) { suspendingHook_.set(f); }

void RCharacter::playSpeech(int32_t soundId, const VXFunctor* continuation, int32_t visibleAfter,
                            int32_t suspendLoading) {
  if (isBusy()) return callNow(continuation);
  continuation_.set(continuation);
  visibleAfter_ = visibleAfter;
  const int16_t id = low16(soundId);
  auto life = lifeToken();
  if (suspendLoading) {
    suspendingHook_.invoke(static_cast<VXWord>(static_cast<intptr_t>(id)));
    VXFileLoader::suspendAll();
  } else {
    speechHook_.invoke(static_cast<VXWord>(static_cast<intptr_t>(id)));
  }
  if (life.expired()) return;
  if (currentFidget_) onFidgetFinished();
  for (const SpeechIndexEntry& e : speechIndex_)
    if (e.soundId == id) return speakWithAnimation(e);
  if (!getTrinket(kFirstSpeechTag) && mouthLoads_.empty()) return speakSoundOnly(id);
  lipSync(id);
}

// The speech cannot start: the loads go on and the continuation runs, with
// no "finished".
void RCharacter::cannotSpeak() {
  speechTag_ = -1;
  VXFileLoader::resumeAll();
  VXFunctorHolder next(continuation_);
  continuation_.set(nullptr);
  next.invokeBound();
}

void RCharacter::speakWithAnimation(const SpeechIndexEntry& entry) {
  int32_t tag = kFirstSpeechTag;
  VXTrinket* found = nullptr;
  for (; VXTrinket* t = getTrinket(tag); ++tag)
    if (t->tag == entry.animId) {
      found = t;
      break;
    }
  VXAnimation* a = dynamic_cast<VXAnimation*>(found);
  if (a) {
    a->show();
  } else {
    a = loadChildAnimation(entry.animId, registerSpeechToSettle);
    if (!a) return cannotSpeak();
    a->tag = entry.animId;
    addTrinket(a, 0, tag, true);
  }
  speechTag_ = tag;
  showSettle(0);
  // From the start of the sequence, so that a cue before its first picture speaks too.
  a->setSequence(entry.sequence, true);
  a->loadSounds(-1);
  a->setFrameIndex(0, false);
  a->start();
  finishOn(a);
}

void RCharacter::speakSoundOnly(int32_t soundId) {
  VXIStream* stream = VXAnimation::soundHook ? VXAnimation::soundHook(soundId) : nullptr;
  if (!stream) return cannotSpeak();
  speechStream_.reset(stream);
  speechSound_ = std::make_unique<VXWaveSound>(stream, true);
  VXMemberFunctor<RCharacter> done(this, &RCharacter::onSpeechSoundFinished);
  speechSound_->setFinishedHandler(&done);
  auto life = lifeToken();
  if (!speechSound_->play(true) && !life.expired() && speechSound_) {
    // A sound that cannot play ends the speech at once, as its end would.
    onSpeechSoundFinished();
  }
}

int32_t RCharacter::onSpeechSoundFinished() {
  if (!speechSound_) return 0;
  // The sound runs this notification: it is freed after it has returned.
  speechSound_->setFinishedHandler(nullptr);
  retire(std::move(speechSound_));
  retire(std::move(speechStream_));
  VXFileLoader::resumeAll();
  reportFinished();
  return 0;
}

void RCharacter::lipSync(int32_t soundId) {
  // The mouths still loading are loaded now. A record the listener did not
  // take (the load could not finish) goes too.
  while (!mouthLoads_.empty()) {
    const uint32_t serial = mouthLoads_.front().serial;
    static_cast<VXIStreamDLL16*>(mouthLoads_.front().stream)->finishLoad();
    if (!mouthLoads_.empty() && mouthLoads_.front().serial == serial) {
      delete mouthLoads_.front().stream;
      mouthLoads_.pop_front();
    }
  }
  // Every mouth failed to load: the sound speaks alone.
  if (!getTrinket(kFirstSpeechTag)) return speakSoundOnly(soundId);
  const int16_t id = low16(soundId);
  for (int32_t tag = kFirstSpeechTag; VXAnimation* mouth = child(tag); ++tag) {
    Mouth& m = mouths_[tag];
    // Back to the rest picture first (record 1 of every mouth sequence):
    // the next sequence's positions are steps from there.
    mouth->setFrameIndex(1, true);
    auto built = m.built.find(id);
    if (built != m.built.end()) {
      mouth->setSequence(built->second, true);
    } else {
      buildMouth(tag, mouth, soundId);
      m.built[id] = mouth->currentSequence();
    }
    if (tag == kFirstSpeechTag) {
      speechTag_ = kFirstSpeechTag;
      mouth->loadSounds(-1);
      finishOn(mouth);
    } else {
      // Only the first mouth ends the speech (a speech animation used as a
      // mouth still has the completion of its own speeches).
      mouth->pausedHandler.set(nullptr);
      mouth->waitForSounds = 0;
    }
    mouth->setFrameIndex(1, false);
    mouth->start();
    mouth->show();
  }
  showSettle(0);
}

// Appends and selects the sequence that mouth `tag` plays for the sound:
// its pictures from the lip-sync data when it follows them, else its rest
// picture; the first mouth carries the sound cue.
void RCharacter::buildMouth(int32_t tag, VXAnimation* mouth, int32_t soundId) {
  std::optional<std::vector<int16_t>> pictures;
  const int32_t pictureCount = mouth->resource() ? mouth->resource()->info().celCount : 0;
  if (mouths_[tag].usesLips && lipsLoader_) {
    const std::string type = tag == kFirstSpeechTag ? "LIPS" : "LIP" + std::to_string(tag - 1000);
    if (std::unique_ptr<VXIStream> s{lipsLoader_(soundId, type.c_str())}) {
      const std::vector<uint8_t> bytes = s->readAll();
      pictures = lipsync::decode(bytes.data(), bytes.size(), pictureCount);
    }
  }
  mouth->setSequence(0, true);
  std::vector<VXFrameRecord> first;
  for (int32_t i = 0; i < mouth->recordCount(); ++i) first.push_back(*mouth->frameRecord(i));
  const std::vector<VXFrameRecord> records =
      lipsync::buildSequence(first, pictures ? &*pictures : nullptr, tag == kFirstSpeechTag, low16(soundId));
  const int32_t count = mouth->addSequence(records.data());
  mouth->setSequence(count - 1, true);
}

void RCharacter::addSpeechAnim(int32_t animId) {
  std::unique_ptr<VXAnimation> a(loadChildAnimation(animId, 0));
  if (!a) return;
  for (int32_t s = 0; s < a->sequenceCount(); ++s) {
    a->setSequence(s, true);
    for (int32_t i = 0; i <= a->recordCount(); ++i) {
      const VXFrameRecord* r = a->frameRecord(i);
      if (r && r->cel == VXAseqCode::kSound) speechIndex_.push_back({r->param, low16(animId), s});
    }
  }
}

void RCharacter::dropMouthLoads() {
  // Deleting a stream ends its load without a call of the listener.
  for (MouthLoad& load : mouthLoads_) delete load.stream;
  mouthLoads_.clear();
}

void RCharacter::setSpeechAnims(const std::vector<int32_t>& triples) {
  if (!VXAnimation::loaderHook) return;
  if (speechTag_ != -1 || speechSound_) stop();  // a speech in progress ends first
  dropMouthLoads();
  for (int32_t tag = kFirstSpeechTag; getTrinket(tag); ++tag) removeTrinkets(tag);
  mouths_.clear();
  int32_t tag = kFirstSpeechTag;
  for (size_t i = 0; i < triples.size(); i += 3) {
    const int32_t animId = triples[i];
    const int32_t offsetZ = i + 1 < triples.size() ? triples[i + 1] : 0;
    const int32_t usesLips = i + 2 < triples.size() ? triples[i + 2] : 0;
    VXIStream* stream = VXAnimation::loaderHook(low16(animId));
    if (!stream) continue;
    if (!isResourceStream(stream)) {
      delete stream;
      continue;
    }
    MouthLoad& load = mouthLoads_.emplace_back();
    load.registerToSettle = registerSpeechToSettle, load.offsetZ = offsetZ, load.tag = tag++;
    load.usesLips = usesLips, load.stream = stream, load.serial = ++loadSerial_;
    VXMemberFunctor<RCharacter> loaded(this, &RCharacter::onSpeechAnimLoaded, load.serial);
    static_cast<VXIStreamDLL16*>(stream)->loadAsync(&loaded, 5, false);
  }
}

int32_t RCharacter::onSpeechAnimLoaded(VXWord record) {
  for (auto it = mouthLoads_.begin(); it != mouthLoads_.end(); ++it) {
    if (it->serial != record) continue;
    const MouthLoad load = *it;
    mouthLoads_.erase(it);
    VXAnimation* a = createChildAnimation(load.stream, load.registerToSettle);
    if (!a) return 0;  // a damaged resource gives no mouth
    addTrinket(a, load.offsetZ, load.tag, true);
    a->hide();
    mouths_[load.tag].usesLips = load.usesLips;
    return 0;
  }
  return 0;
}
