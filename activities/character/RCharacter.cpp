// RCharacter: construction and copying, played animations and their end,
// stopping, pausing, visibility, the settle pose and the fidgets.
#include "activities/character/RCharacter.h"

#include <algorithm>

#include "engine/script/VXRandom.h"
#include "host/clock.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/actions/Retire.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXSystem.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/sound/VXWaveSound.h"

// Runs a character as tagged children of one composite, of which one activity is in charge at a
// time: a played animation, speech children, a lone speech sound, or a fidget. playedTag_,
// speechTag_, speechSound_ and currentFidget_ hold that state, and the methods here test it in
// that order before they touch a child. A play hides the settle pose and hands its end to
// onAnimationFinished, which clears the state, brings the pose back and only then reports. Fidgets
// take another path: a background load adds the child, the idle task draws it, and
// onFidgetFinished puts it away and sets the group's next time.
VXCursor* (*RCharacter::cursorLookup_)(int32_t) = nullptr;
VXCursor* RCharacter::defaultCursor_ = nullptr;
VXCursor* RCharacter::defaultDragCursor_ = nullptr;
VXFunctorHolder RCharacter::speechHook_, RCharacter::suspendingHook_;
RCharacter::LipsLoader RCharacter::lipsLoader_ = nullptr;
// Shared by all characters and raised before each use here, so the first load gets 1. A listener
// carries this number instead of a pointer to its record: a completion whose record is gone
// matches nothing.
uint32_t RCharacter::loadSerial_ = 0;

namespace {

// The pause before a group's next fidget, in seconds: from minDelay up to
// (not including) maxDelay; minDelay when the bounds leave no room.
int64_t fidgetDelay(int32_t minDelay, int32_t maxDelay) {
  // Widened before the subtraction, so that bounds far apart can't overflow 32 bits. With bounds 5
  // and 12 the room is 7 and the result lies between 5 and 11.
  const int64_t room = int64_t{maxDelay} - minDelay;
  if (room <= 0) return minDelay;
  return static_cast<int64_t>(VXRandom::next() % static_cast<uint64_t>(room)) + minDelay;
}

// The tick count `seconds` from now, at 60 ticks a second: 3 seconds add 180. A negative delay
// that reaches back before tick 0 gives 0, since the cast to unsigned would otherwise turn it into
// a time that never comes.
uint64_t ticksAfter(int64_t seconds) {
  const int64_t t = static_cast<int64_t>(ticks()) + seconds * 60;
  return t < 0 ? 0 : static_cast<uint64_t>(t);
}

}  // namespace

// The pose may fail to load. The character then simply has no child 1, and showSettle and
// setAnimateSettled find nothing to change. Both coordinates must differ from kAtRegistration for
// the pose to be moved; if either one equals it, the pose stays where its creation put it.
RCharacter::RCharacter(int32_t settlePoseId, int32_t x, int32_t y, int32_t z, VXTrinketWindow* window)
    : VXMultiTrinket(window, 2), settlePoseId_(static_cast<int16_t>(settlePoseId)) {
  setZ(z);
  corralled = 0;
  dragCursor = defaultDragCursor_;
  cursor = defaultCursor_;
  if (VXTrinketWindow* w = this->window()) w->hoverTestAtMouse();
  if (VXAnimation* pose = loadChildAnimation(settlePoseId, 0)) {
    if (x != kAtRegistration && y != kAtRegistration) pose->moveTo(x, y);
    pose->setRepeatCount(-1);
    addTrinket(pose, 0, kSettleTag, true);
  }
  makeFidgetTask();
}

// Both constructors end here, because the functors are bound to `this` and a copy can't share the
// task of its source. Without an application object the task exists but is not scheduled.
void RCharacter::makeFidgetTask() {
  VXMemberFunctor<RCharacter> run(this, &RCharacter::idleFidget), due(this, &RCharacter::fidgetDueMs);
  fidgetTask_ = std::make_unique<VXIdleTask>(&run, 0);
  fidgetTask_->setDueFunctor(&due);
  if (gApp) gApp->addIdleTask(fidgetTask_.get());
}

// When the fidget task next has work: when the earliest group is due. A
// playing fidget ends through its animation; a group that is due but has
// nothing to draw yet (its fidgets still load) is looked at again shortly.
int32_t RCharacter::fidgetDueMs() {
  if (currentFidget_ || fidgetGroups_.empty()) return kVXIdleNotTimed;
  uint64_t earliest = UINT64_MAX;
  for (const FidgetGroup& g : fidgetGroups_) earliest = std::min(earliest, g.nextTick);
  // Ticks of 1/60 second to milliseconds, rounded up so that the time is not before the tick
  // itself: tick 1 gives 105 / 6 = 17, tick 60 gives 6005 / 6 = 1000.
  const uint64_t now = host::nowMs(), dueMs = (earliest * 100 + 5) / 6;
  if (dueMs <= now) return 100;
  return vxIdleDueIn(dueMs, now);
}

// Members left out of the list start at their defaults, so the copy begins with no current fidget.
// nextFidgetTag_ is copied because the copied children already hold the tags below it; starting
// again at 3 would give two children one tag.
RCharacter::RCharacter(const RCharacter& o)
    : VXMultiTrinket(o), registerAnimsToSettle(o.registerAnimsToSettle),
      registerFidgetsToSettle(o.registerFidgetsToSettle), registerSpeechToSettle(o.registerSpeechToSettle),
      animateSettled_(o.animateSettled_), paused_(o.paused_), visibleAfter_(o.visibleAfter_),
      playedTag_(o.playedTag_), speechTag_(o.speechTag_), nextFidgetTag_(o.nextFidgetTag_),
      speechIndex_(o.speechIndex_), mouths_(o.mouths_), settlePoseId_(o.settlePoseId_) {
  // The copied children's completions called the source: they call the copy.
  if (VXAnimation* a = child(kPlayedTag)) finishOn(a);
  // Only the speech children that reported to the source are bound again; one with another handler
  // or none keeps what it has. The walk ends at the first tag without an animation.
  for (int32_t tag = kFirstSpeechTag; VXAnimation* a = child(tag); ++tag)
    if (a->pausedHandler.get() && a->pausedHandler.get()->getObject() == &o) finishOn(a);
  for (const FidgetGroup& g : o.fidgetGroups_) {
    FidgetGroup& copy = fidgetGroups_.emplace_back();
    copy.noRepeat = g.noRepeat, copy.minDelay = g.minDelay, copy.maxDelay = g.maxDelay;
    copy.groupId = g.groupId, copy.nextTick = g.nextTick;
    for (const FidgetEntry& e : g.all) {
      FidgetEntry& entry = copy.all.emplace_back(e);
      // Entries point to their group and `available` points to entries, so each pointer must be
      // made anew for the copy's own lists. They stay valid while the lists grow, since a
      // std::list doesn't move its elements.
      entry.group = &copy;
      if (std::find(g.available.begin(), g.available.end(), &e) != g.available.end()) copy.available.push_back(&entry);
      if (VXAnimation* a = child(e.tag)) {
        VXMemberFunctor<RCharacter> done(this, &RCharacter::onFidgetDone, static_cast<VXWord>(e.tag));
        a->pausedHandler.set(&done);
      }
      if (o.currentFidget_ == &e) {
        // The copy's fidget child stands still, hidden: no fidget plays in the copy.
        if (VXAnimation* a = child(e.tag)) a->hide(), a->pause();
        // The source had hidden its pose for this fidget, and the copied pose is hidden with it.
        // Nothing in the copy would end the fidget and show it again.
        if (e.hidesSettle) showSettle(1);
      }
    }
  }
  makeFidgetTask();
}

RCharacter::~RCharacter() {
  // A speech that held the background loads back lets them go on.
  if (speechTag_ != -1 || speechSound_) VXFileLoader::resumeAll();
  continuation_.set(nullptr);
  dropMouthLoads();
  // Each group is ended before it is dropped: pending loads hold their streams as plain pointers,
  // which erasing the group alone would not delete.
  while (!fidgetGroups_.empty()) {
    endFidgetGroup(fidgetGroups_.front());
    fidgetGroups_.pop_front();
  }
  fidgetTask_.reset();
  dropSpeechSound();
}

// The sound may be the one whose notification runs now: it is stopped at
// once, without telling this character, and freed after the notification.
void RCharacter::dropSpeechSound() {
  if (speechSound_) {
    speechSound_->setFinishedHandler(nullptr);
    speechSound_->stop();
  }
  retire(std::move(speechSound_));
  retire(std::move(speechStream_));
}

RObject* RCharacter::clone() const {
  auto* c = new RCharacter(*this);
  copyMembersTo(c);
  return c;
}

void RCharacter::setAttribute(int32_t code, int32_t a, int32_t b) {
  if (code == 4) return setShown(a);
  VXMultiTrinket::setAttribute(code, a, b);
}

VXAnimation* RCharacter::child(int32_t tag) { return dynamic_cast<VXAnimation*>(getTrinket(tag)); }

int32_t RCharacter::currentFidgetTag() const { return currentFidget_ ? currentFidget_->tag : -1; }

int32_t RCharacter::pendingFidgetLoads() const {
  int32_t n = 0;
  for (const FidgetGroup& g : fidgetGroups_) n += static_cast<int32_t>(g.pending.size());
  return n;
}

// --- child animations --------------------------------------------------------

VXAnimation* RCharacter::loadChildAnimation(int32_t animId, int32_t registerToSettle) {
  // Only the low 16 bits of an id reach the loader, so they decide whether there is an animation:
  // 65536 counts as none, just like 0.
  if ((animId & 0xFFFF) == 0) return nullptr;
  VXIStream* stream = VXAnimation::loadStream(static_cast<int16_t>(animId));
  return stream ? createChildAnimation(stream, registerToSettle) : nullptr;
}

// Takes over the stream, whether or not an animation comes of it. With registerToSettle the child
// is created at the pose's current position; without a pose it falls back to its registration
// position. The caller still has to add the result as a child.
VXAnimation* RCharacter::createChildAnimation(VXIStream* stream, int32_t registerToSettle) {
  if (!stream) return nullptr;
  int32_t x = kAtRegistration, y = kAtRegistration;
  if (registerToSettle)
    if (VXTrinket* pose = getTrinket(kSettleTag)) x = pose->x(), y = pose->y();
  // A resource the reader refuses gives no animation (the stream goes with it).
  VXAnimation* a = VXAnimation::create(stream, x, y, window());
  if (!a) return nullptr;
  a->dragCursor = defaultDragCursor_;
  a->cursor = defaultCursor_;
  if (VXTrinketWindow* w = window()) w->hoverTestAtMouse();
  return a;
}

// Makes the end of `a` the end of the whole play or speech. Fidget children must not come through
// here: they report to onFidgetDone and have waitForSounds off.
void RCharacter::finishOn(VXAnimation* a) {
  VXMemberFunctor<RCharacter> done(this, &RCharacter::onAnimationFinished);
  a->pausedHandler.set(&done);
  a->waitForSounds = 1;
}

void RCharacter::showSettle(int32_t v) {
  if (VXTrinket* pose = getTrinket(kSettleTag)) pose->setVisible(v);
}

// --- playing -----------------------------------------------------------------

void RCharacter::playAnim(int32_t animId, const VXFunctor* continuation, int32_t repeatCount, int32_t visibleAfter) {
  // A busy character turns the new play down and leaves the running one alone. The caller that
  // passed a continuation can't tell this from a finished play.
  if (isBusy()) return callNow(continuation);
  // The fidget has to end before the pose is hidden below: ending one that hid the pose shows it
  // again, which would put it beside the played animation.
  if (currentFidget_) onFidgetFinished();
  VXAnimation* a = loadChildAnimation(animId, registerAnimsToSettle);
  if (!a) return callNow(continuation);
  // Hidden only now that the animation is there, so a failed load leaves the pose on the stage.
  showSettle(0);
  a->setRepeatCount(repeatCount);
  a->loadSounds(-1);
  a->play();
  finishOn(a);
  visibleAfter_ = visibleAfter;
  continuation_.set(continuation);
  playedTag_ = kPlayedTag;
  addTrinket(a, 0, kPlayedTag, true);
}

template <class F>
void RCharacter::eachSpeechChild(F&& f) {
  // speechTag_ is the first child of the current speech and -1 when there is none. The children of
  // one speech have consecutive tags, and the first gap ends the walk.
  if (speechTag_ < kFirstSpeechTag) return;
  for (int32_t tag = speechTag_; VXAnimation* a = child(tag); ++tag) f(a);
}

// Ends a played animation (its child goes) or the speech children (hidden
// for the next speech; a stop also rewinds them); false when neither plays.
bool RCharacter::endChildren(bool stopping) {
  if (playedTag_ != -1) {
    removeTrinkets(kPlayedTag);
    playedTag_ = -1;
    return true;
  }
  if (speechTag_ == -1) return false;
  eachSpeechChild([stopping](VXAnimation* a) {
    a->hide();
    if (stopping) a->pause(), a->setFrame(1, false);
    a->unloadSounds(-1);
  });
  // Cleared after the walk, which starts from this tag. From here on isBusy no longer counts this
  // speech, so a "finished" handler can start the next play.
  speechTag_ = -1;
  VXFileLoader::resumeAll();
  return true;
}

int32_t RCharacter::onAnimationFinished() {
  if (endChildren(false)) endOfPlay();  // else nothing plays: a late completion
  return 0;
}

void RCharacter::callNow(const VXFunctor* continuation) {
  if (!continuation) return;
  std::unique_ptr<VXFunctor> copy(continuation->clone());
  copy->invokeBound();
}

// Shows the pose, applies visibleAfter and reports the end.
void RCharacter::endOfPlay() {
  // The order matters: the tags are already -1, so setShown(0) on a visible character takes its
  // last branch and hides the pose again. The other way round, the pose would stay visible in a
  // hidden character.
  showSettle(1);
  if (!visibleAfter_) setShown(0);
  reportFinished();
}

void RCharacter::reportFinished() {
  VXFunctorHolder next(continuation_);
  continuation_.set(nullptr);
  auto life = lifeToken();
  sendEvent("finished");
  if (life.expired()) return;
  next.invokeBound();
}

void RCharacter::stop() {
  if (!isBusy()) return;
  // When endChildren finds nothing though the character is busy, the speech is a sound alone. That
  // case has to be cleared here, and the background loads let go, which endChildren does only for
  // speech children.
  if (!endChildren(true)) {
    dropSpeechSound();
    VXFileLoader::resumeAll();
  }
  continuation_.set(nullptr);
  showSettle(1);
  if (!visibleAfter_) setShown(0);
}

void RCharacter::pause() {
  // Pauses don't add up: after two calls of pause, one resume is enough. While the flag is set,
  // idleFidget starts no fidget.
  if (paused_) return;
  paused_ = 1;
  holdActive(true);
}

void RCharacter::resume() {
  if (!paused_) return;
  paused_ = 0;
  holdActive(false);
}

// Suspends or resumes what plays: the played animation, else the speech
// children, else the sound alone, else the fidget, else an animated pose.
void RCharacter::holdActive(bool hold) {
  auto apply = [hold](VXAnimation* a) {
    if (!a) return;
    if (hold) a->suspend();
    else a->resume();
  };
  if (playedTag_ != -1) {
    apply(child(kPlayedTag));
  } else if (speechTag_ != -1) {
    eachSpeechChild(apply);
  } else if (speechSound_) {
    if (hold) speechSound_->pause();
    else speechSound_->resume();
  } else if (currentFidget_) {
    apply(child(currentFidget_->tag));
  } else if (animateSettled_) {
    apply(child(kSettleTag));
  }
}

void RCharacter::setShown(int32_t v) {
  // Reduced to 0 or 1 for the comparison with isVisible; a script may pass 5 for true.
  v = v != 0;
  if (v == isVisible()) return;
  // The character's own flag only: the composite would show every child.
  VXTrinket::setAttribute(4, v);
  // Ending the fidget may show the pose, so it comes before the branches below, the last of which
  // gives the pose its final state.
  if (currentFidget_) onFidgetFinished();
  if (playedTag_ != -1) {
    if (VXTrinket* a = getTrinket(kPlayedTag)) a->setVisible(v);
  } else if (speechTag_ != -1) {
    eachSpeechChild([v](VXAnimation* a) { a->setVisible(v); });
  } else {
    showSettle(v);
  }
}

// --- settle pose -------------------------------------------------------------

void RCharacter::setAnimateSettled(int32_t flag) {
  // Kept even without a pose, as holdActive reads it to decide whether the pose is what a pause
  // must suspend. Turning it off also rewinds the pose to frame 1.
  animateSettled_ = flag;
  VXAnimation* pose = child(kSettleTag);
  if (!pose) return;
  if (flag) {
    pose->play();
  } else {
    pose->pause();
    pose->setFrame(1, false);
  }
}

// The new pose is loaded while the old one is still a child, for two reasons: it takes over the
// old one's position, and a failed load returns with the old pose and its id intact. Visibility is
// carried over too, so a change during a play that hid the pose doesn't bring it up.
void RCharacter::setSettlePoseId(int32_t animId) {
  VXTrinket* old = getTrinket(kSettleTag);
  const int32_t shown = old ? old->isVisible() : isVisible();
  VXAnimation* pose = loadChildAnimation(animId, 1);
  if (!pose) return;
  removeTrinkets(kSettleTag);
  addTrinket(pose, 0, kSettleTag, true);
  pose->setVisible(shown);
  settlePoseId_ = static_cast<int16_t>(animId);
}

// --- fidgets -----------------------------------------------------------------

void RCharacter::reschedule(FidgetGroup& g) { g.nextTick = ticksAfter(fidgetDelay(g.minDelay, g.maxDelay)); }

// The first fidget waits for a full delay; it isn't due at once. Ids are not checked for
// duplicates: addFidget and removeFidgetGroup take the first group with a given id.
void RCharacter::addFidgetGroup(int32_t groupId, int32_t minDelay, int32_t maxDelay, int32_t noRepeat) {
  FidgetGroup& g = fidgetGroups_.emplace_back();
  g.groupId = groupId, g.minDelay = minDelay, g.maxDelay = maxDelay, g.noRepeat = noRepeat;
  reschedule(g);
}

void RCharacter::addFidget(int32_t groupId, int32_t animId, int32_t hidesSettle) {
  auto g = std::find_if(fidgetGroups_.begin(), fidgetGroups_.end(),
                        [groupId](const FidgetGroup& f) { return f.groupId == groupId; });
  if (g == fidgetGroups_.end()) return;
  VXIStream* stream = VXAnimation::loadStream(static_cast<int16_t>(animId));
  if (!stream) return;
  // The cast to VXIStreamDLL16 below is unchecked and relies on this test. Any other kind of
  // stream is deleted, as no record owns it yet.
  if (std::string(stream->className()) != "VXIStreamDLL16") {
    delete stream;
    return;
  }
  FidgetLoad& load = g->pending.emplace_back();
  load.registerToSettle = registerFidgetsToSettle, load.hidesSettle = hidesSettle;
  // The tag is taken when the load is asked for, not when it completes, so loads that finish out
  // of order keep separate tags. A load that fails leaves its tag unused. The record is filled in
  // before loadAsync, since the listener looks it up by serial.
  load.tag = nextFidgetTag_++, load.group = &*g, load.stream = stream, load.serial = ++loadSerial_;
  VXMemberFunctor<RCharacter> loaded(this, &RCharacter::onFidgetLoaded, load.serial);
  static_cast<VXIStreamDLL16*>(stream)->loadAsync(&loaded, 10, false);
}

int32_t RCharacter::onFidgetLoaded(VXWord record) {
  for (FidgetGroup& g : fidgetGroups_)
    for (auto it = g.pending.begin(); it != g.pending.end(); ++it) {
      if (it->serial != record) continue;
      // Copied because the erase destroys the record. Erasing first also ends the group's
      // ownership of the stream, which createChildAnimation takes over; left in the list, it would
      // be deleted a second time by endFidgetGroup.
      const FidgetLoad load = *it;
      g.pending.erase(it);
      // A damaged or unreadable resource adds nothing.
      VXAnimation* a = createChildAnimation(load.stream, load.registerToSettle);
      if (!a) return 0;
      addTrinket(a, 1, load.tag, true);
      a->hide();
      a->setFrame(1, false);  // stands still until it is drawn: its end would end another fidget
      // The bound tag lets onFidgetDone ignore a completion from any fidget other than the one now
      // playing.
      VXMemberFunctor<RCharacter> done(this, &RCharacter::onFidgetDone, static_cast<VXWord>(load.tag));
      a->pausedHandler.set(&done);
      a->waitForSounds = 0;
      FidgetEntry& e = g.all.emplace_back();
      e.hidesSettle = load.hidesSettle, e.group = &g, e.tag = load.tag;
      g.available.push_back(&e);
      return 0;
    }
  return 0;
}

// Serves one due group per call, the first in list order; others that are due wait for a later
// call.
int32_t RCharacter::idleFidget() {
  const uint64_t now = ticks();
  auto g = std::find_if(fidgetGroups_.begin(), fidgetGroups_.end(),
                        [now](const FidgetGroup& f) { return f.nextTick <= now; });
  if (g == fidgetGroups_.end()) return 0;
  // A fidget whose animation stopped at an end record never reports: it is over.
  if (currentFidget_)
    if (VXAnimation* a = child(currentFidget_->tag); !a || a->state() == kAnimStopped) onFidgetFinished();
  if (!isVisible() || isBusy() || currentFidget_ || paused_) {
    // A group that comes due at a bad moment gets a new delay instead of staying due, so that no
    // fidget starts the instant a play ends or the character is shown.
    reschedule(*g);
    return 0;
  }
  if (g->available.empty()) return 0;
  const size_t pick = VXRandom::next() % g->available.size();
  FidgetEntry* e = g->available[pick];
  // nextTick stays as it is while the fidget plays; onFidgetFinished sets it, so the delay counts
  // from the fidget's end, not its start.
  currentFidget_ = e;
  if (e->hidesSettle) showSettle(0);
  if (VXAnimation* a = child(e->tag)) {
    a->show();
    a->setFrame(1, false);
    a->start();
  }
  // Draws without putting back: with three loaded fidgets each plays once before any returns. The
  // refill comes as soon as the last is drawn, so the last of one round can also be the first of
  // the next.
  if (g->noRepeat) {
    g->available.erase(g->available.begin() + static_cast<std::ptrdiff_t>(pick));
    if (g->available.empty())
      for (FidgetEntry& each : g->all) g->available.push_back(&each);
  }
  return 0;
}

int32_t RCharacter::onFidgetDone(VXWord tag) {
  if (currentFidget_ && static_cast<VXWord>(currentFidget_->tag) == tag) onFidgetFinished();
  return 0;
}

// Shared by every way a fidget ends: its own completion, a play, a change of visibility, the
// removal of its group. With none playing it does nothing, so callers needn't check. The pose is
// shown only if this fidget had hidden it.
int32_t RCharacter::onFidgetFinished() {
  FidgetEntry* e = currentFidget_;
  if (!e) return 0;
  if (VXAnimation* a = child(e->tag)) {
    a->hide();
    a->pause();
  }
  if (e->hidesSettle) showSettle(1);
  reschedule(*e->group);
  currentFidget_ = nullptr;
  return 0;
}

void RCharacter::endFidgetGroup(FidgetGroup& g) {
  for (FidgetEntry& e : g.all) {
    // currentFidget_ points into this list, so a playing fidget must be ended before the list is
    // cleared. Otherwise the pointer would be left hanging and the pose could stay hidden.
    if (currentFidget_ == &e) onFidgetFinished();
    removeTrinkets(e.tag);
  }
  g.all.clear();
  g.available.clear();
  // Deleting a stream ends its load without a call of the listener.
  for (FidgetLoad& load : g.pending) delete load.stream;
  g.pending.clear();
}

void RCharacter::removeFidgetGroup(int32_t groupId) {
  auto g = std::find_if(fidgetGroups_.begin(), fidgetGroups_.end(),
                        [groupId](const FidgetGroup& f) { return f.groupId == groupId; });
  if (g == fidgetGroups_.end()) return;
  endFidgetGroup(*g);
  fidgetGroups_.erase(g);
}
