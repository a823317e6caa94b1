// RCharacter: a talking character on the stage, a composite of animations
// under child tags: the settle pose (1) shown at rest, one played animation
// (2), fidgets (3 and up) that an idle task plays now and then from random
// groups, and speech children (1001 and up): mouths that follow lip-sync
// data, or speech animations whose sound cues speak. A play or speech that
// ends by itself raises "finished" and then calls the continuation it was
// given; a stop ends it without either. A speech may also be the sound
// alone.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/transition/VXMultiTrinket.h"
#include "platform/core/VXFunctor.h"

class VXAnimation;
class VXCursor;
class VXIStream;
class VXIdleTask;
class VXWaveSound;

class RCharacter : public VXMultiTrinket {
 public:
  static constexpr int32_t kSettleTag = 1, kPlayedTag = 2, kFirstFidgetTag = 3, kFirstSpeechTag = 1001;
  static constexpr int32_t kAtRegistration = 11111;

  RCharacter(int32_t settlePoseId, int32_t x, int32_t y, int32_t z, VXTrinketWindow* window);
  // The copy's fidgets, played animation and speech children call the copy;
  // it has no continuation, no sound-only speech and no pending loads.
  RCharacter(const RCharacter& other);
  ~RCharacter() override;

  RObject* clone() const override;
  void registerBindings() override;
  // Visibility (code 4) goes through setShown, which shows only the active child.
  void setAttribute(int32_t code, int32_t a, int32_t b = 0) override;

  // Plays animId as child 2 in place of the settle pose; busy or missing:
  // the continuation runs at once (no "finished").
  void playAnim(int32_t animId, const VXFunctor* continuation, int32_t repeatCount, int32_t visibleAfter);
  // Speaks soundId: by a speech animation whose cue plays it, else by the
  // mouths with lip-sync data, else by the sound alone.
  void playSpeech(int32_t soundId, const VXFunctor* continuation, int32_t visibleAfter, int32_t suspendLoading);
  // Ends the current play or speech: no "finished", the continuation is dropped.
  void stop();
  void pause();
  void resume();
  void setShown(int32_t visible);
  void setAnimateSettled(int32_t flag);
  void setSettlePoseId(int32_t animId);
  void addFidgetGroup(int32_t groupId, int32_t minDelay, int32_t maxDelay, int32_t noRepeat);
  void addFidget(int32_t groupId, int32_t animId, int32_t hidesSettle);
  void removeFidgetGroup(int32_t groupId);
  // Indexes the sound cues of a speech animation.
  void addSpeechAnim(int32_t animId);
  // Replaces the mouths: (animId, offsetZ, usesLips) triples, loaded in the
  // background. A speech that runs is stopped and pending loads are dropped.
  void setSpeechAnims(const std::vector<int32_t>& triples);

  bool isBusy() const { return playedTag_ != -1 || speechTag_ != -1 || speechSound_ != nullptr; }
  bool fidgetPlaying() const { return currentFidget_ != nullptr; }
  int32_t currentFidgetTag() const;
  int32_t speechTag() const { return speechTag_; }
  int32_t settlePoseId() const { return settlePoseId_; }
  int32_t pendingMouthLoads() const { return static_cast<int32_t>(mouthLoads_.size()); }
  int32_t pendingFidgetLoads() const;
  bool hasContinuation() const { return static_cast<bool>(continuation_); }
  VXAnimation* child(int32_t tag);

  // The ends of plays, speeches and fidgets (completion functors).
  int32_t onAnimationFinished();
  int32_t onSpeechSoundFinished();
  int32_t onFidgetFinished();
  int32_t idleFidget();
  int32_t fidgetDueMs();
  // The completion of the fidget child `tag`: ends the fidget when it is the one playing.
  int32_t onFidgetDone(VXWord tag);

  // Class-wide: cursors (InstallCursors), the speech hooks (told the sound
  // id of each speech: the suspending one when background loads are held
  // back) and the loader of lip-sync data by id and type.
  static void setCursorLookup(VXCursor* (*lookup)(int32_t id)) { cursorLookup_ = lookup; }
  static void setDefaultCursor(VXCursor* c) { defaultCursor_ = c; }
  static void setDefaultDragCursor(VXCursor* c) { defaultDragCursor_ = c; }
  static void setSpeechHook(const VXFunctor* f);
  static void setSpeechHookSuspending(const VXFunctor* f);
  using LipsLoader = VXIStream* (*)(int32_t id, const char* type);
  static void setLipsLoader(LipsLoader loader) { lipsLoader_ = loader; }

  int32_t registerAnimsToSettle = 0, registerFidgetsToSettle = 1, registerSpeechToSettle = 1;

 private:
  struct FidgetGroup;
  struct FidgetEntry {
    int32_t hidesSettle = 0, tag = 0;
    FidgetGroup* group = nullptr;
  };
  struct FidgetLoad {
    uint32_t serial = 0;  // the listener's bound argument
    int32_t registerToSettle = 0, hidesSettle = 0, tag = 0;
    FidgetGroup* group = nullptr;
    VXIStream* stream = nullptr;  // owned until the load completes
  };
  struct FidgetGroup {
    int32_t noRepeat = 0, minDelay = 0, maxDelay = 0, groupId = 0;
    uint64_t nextTick = 0;
    std::vector<FidgetEntry*> available;
    std::list<FidgetEntry> all;
    std::list<FidgetLoad> pending;
  };
  struct MouthLoad {
    uint32_t serial = 0;  // the listener's bound argument
    int32_t registerToSettle = 0, offsetZ = 0, tag = 0, usesLips = 0;
    VXIStream* stream = nullptr;  // owned until the load completes
  };
  // What the character keeps with each speech child: whether it follows
  // lip-sync data, and the sequence built for each sound spoken.
  struct Mouth {
    int32_t usesLips = 0;
    std::map<int16_t, int32_t> built;
  };
  struct SpeechIndexEntry {
    int16_t soundId = 0, animId = 0;
    int32_t sequence = 0;
  };

  VXAnimation* loadChildAnimation(int32_t animId, int32_t registerToSettle);
  VXAnimation* createChildAnimation(VXIStream* stream, int32_t registerToSettle);
  void finishOn(VXAnimation* a);
  void endFidgetGroup(FidgetGroup& g);
  void reschedule(FidgetGroup& g);
  int32_t onFidgetLoaded(VXWord record);
  int32_t onSpeechAnimLoaded(VXWord record);
  void speakWithAnimation(const SpeechIndexEntry& entry);
  void speakSoundOnly(int32_t soundId);
  void lipSync(int32_t soundId);
  void buildMouth(int32_t tag, VXAnimation* mouth, int32_t soundId);
  void cannotSpeak();
  void dropMouthLoads();
  void showSettle(int32_t v);
  void makeFidgetTask();
  void holdActive(bool hold);
  template <class F>
  void eachSpeechChild(F&& f);
  bool endChildren(bool stopping);
  void dropSpeechSound();
  void endOfPlay();
  // Raises "finished" and calls the continuation. The continuation is taken
  // out first: a "finished" handler that starts the next play stores that
  // play's own, and the one of this play still runs, unless the handler
  // destroyed the character.
  void reportFinished();
  // A continuation that runs at once runs from a copy: the caller's functor
  // may be freed by what it does.
  static void callNow(const VXFunctor* continuation);

  // Script members.
  int32_t setAnimateSettledProp(VXWord w);
  int32_t getAnimateSettledProp(VXWord w);
  int32_t setEnabledProp(VXWord w);
  int32_t getEnabledProp(VXWord w);
  int32_t setSettlePoseProp(VXWord w);
  int32_t getSettlePoseProp(VXWord w);
  int32_t setVisibleProp(VXWord w);
  int32_t getVisibleProp(VXWord w);
  int32_t addFidgetMethod();
  int32_t addFidgetGroupMethod();
  int32_t removeFidgetGroupMethod();
  int32_t playAnimMethod();
  int32_t stopMethod();
  int32_t pauseMethod();
  int32_t resumeMethod();
  int32_t setAOCursorMethod();
  int32_t addSpeechAnimMethod();
  int32_t setSpeechAnimsMethod();
  int32_t playSpeechMethod();

  int32_t animateSettled_ = 0;
  int32_t paused_ = 0;
  int32_t visibleAfter_ = 1;
  FidgetEntry* currentFidget_ = nullptr;
  int32_t playedTag_ = -1;
  int32_t speechTag_ = -1;
  int32_t nextFidgetTag_ = kFirstFidgetTag;
  std::unique_ptr<VXIStream> speechStream_;
  std::unique_ptr<VXWaveSound> speechSound_;
  VXFunctorHolder continuation_;
  std::list<MouthLoad> mouthLoads_;
  std::list<FidgetGroup> fidgetGroups_;
  std::vector<SpeechIndexEntry> speechIndex_;
  std::map<int32_t, Mouth> mouths_;
  std::unique_ptr<VXIdleTask> fidgetTask_;
  int32_t settlePoseId_ = 0;

  static VXCursor* (*cursorLookup_)(int32_t id);
  static VXCursor* defaultCursor_;
  static VXCursor* defaultDragCursor_;
  static VXFunctorHolder speechHook_, suspendingHook_;
  static LipsLoader lipsLoader_;
  static uint32_t loadSerial_;
};

// Keeps the script class "RCharacter" in a program that creates it only by name.
void linkCharacterClass();
