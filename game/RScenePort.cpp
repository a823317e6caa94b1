// The scene port: its ports and their broadcasts, the keys and the
// background's clicks they hear, the stage's mouse hook, the global timers
// and the teardown.
#include "game/RScenePort.h"

#include <algorithm>

#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/RScenePortState.h"
#include "host/clock.h"
#include "platform/input/VXKeyboard.h"

namespace {

constexpr uintptr_t kSpace = 32;
constexpr int32_t kHeldButtonCategory = 2;

RObject* makePort() { return new RScenePort; }
RClass gScenePortClass("RScenePort", makePort);

int64_t nowMs() { return static_cast<int64_t>(host::nowMs()); }

// The stage's background once a port has set a scene on it: before that the
// stage shows no scene of its own, and a port made then hears no clicks.
VXBackground* sceneBackground() {
  ScenePortState& s = scenePort();
  return s.stage && s.sceneShown ? s.stage->background() : nullptr;
}

// Whether b (the bound stage's background) holds the relay: a background
// the stage no longer has is never looked at.
bool relayOn(VXBackground* b) {
  ScenePortState& s = scenePort();
  return b && s.stage && s.stage->background() == b && s.clickBackground == b &&
         b->buttonDownHandler.get() == s.clickRelay;
}

void dropRelay() {
  ScenePortState& s = scenePort();
  if (s.clickRelay && relayOn(s.clickBackground)) s.clickBackground->buttonDownHandler.set(nullptr);
  s.clickBackground = nullptr;
  s.clickRelay = nullptr;
  s.clickLive = s.clickDropLater = false;
}

// A relay silenced during a click leaves the background once no click runs.
bool relayWaitsToLeave() {
  const ScenePortState& s = scenePort();
  return s.clickDropLater && s.clickDepth == 0;
}

void settleRelay() {
  if (relayWaitsToLeave()) dropRelay();
}

int32_t clickRelay(VXWord) {
  ScenePortState& s = scenePort();
  if (!s.clickLive) return 0;
  ++s.clickDepth;
  RScenePort::broadcast("backgroundClicked");
  --s.clickDepth;
  return 0;
}

void listenToClicks() {
  ScenePortState& s = scenePort();
  settleRelay();
  VXBackground* b = sceneBackground();
  if (!b) return;
  if (relayOn(b)) {
    s.clickLive = true;
    s.clickDropLater = false;
    return;
  }
  VXStaticFunctor relay(clickRelay);
  b->buttonDownHandler.set(&relay);
  s.clickBackground = b;
  s.clickRelay = b->buttonDownHandler.get();
  s.clickLive = true;
  s.clickDropLater = false;
}

void stopListeningToClicks() {
  ScenePortState& s = scenePort();
  if (!relayOn(sceneBackground())) return;
  s.clickLive = false;
  if (s.clickDepth > 0) s.clickDropLater = true;
  else dropRelay();
}

int32_t stageMouseHook(VXWord record) {
  if (record) RScenePort::onStageMouse(*reinterpret_cast<const VXStageEvent*>(record));
  return 0;
}

int32_t timerTick(VXWord) {
  RScenePort::tickGlobalTimers();
  return 0;
}

// When the timer task next has work: at once while a silenced relay waits
// to leave the background, else at the earliest timer's due time, so an
// idle scene with a five-second timer lets the loop sleep.
int32_t timerTaskDue(VXWord) {
  if (relayWaitsToLeave()) return 0;
  uint64_t earliest = kVXIdleNever;
  for (auto& t : scenePort().timers) earliest = std::min(earliest, static_cast<uint64_t>(std::max<int64_t>(t->due, 0)));
  return vxIdleDueIn(earliest, host::nowMs());
}

GlobalTimer* firstTimerNamed(const std::string& name) {
  for (auto& t : scenePort().timers)
    if (t->name == name) return t.get();
  return nullptr;
}

void countTimers(int32_t mask, int32_t delta) {
  for (auto& t : scenePort().timers)
    if (t->mask & mask) t->disableCount += delta;
}

}  // namespace

ScenePortState& scenePort() {
  static ScenePortState* s = new ScenePortState;
  return *s;
}

RScenePort::RScenePort() {
  scenePort().ports.add(this);
  listenToClicks();
}

RScenePort::~RScenePort() {
  scenePort().ports.remove(this);
  stopListeningToClicks();
}

int32_t RScenePort::livePortCount() { return scenePort().ports.count(); }

void RScenePort::broadcast(const char* event) {
  const std::string name = event ? event : "";
  scenePort().ports.forEach([&name](RScenePort* p) { p->sendEvent(name.c_str()); });
}

bool RScenePort::handleKey(uintptr_t key) {
  if (key == kSpace) broadcast("spacebarPressed");
  else if (key == kVXKeyEnter) broadcast("returnPressed");
  else return false;
  return true;
}

// ---- the stage ----

void RScenePort::bindStage(VXTransitionWindow* stage) {
  ScenePortState& s = scenePort();
  if (s.stage && s.stage != stage) s.stage->setEventHook(nullptr);
  if (s.clickDepth == 0) dropRelay();
  else s.clickLive = false;  // stays on the old background, silent, until that goes
  s.clickBackground = nullptr;
  s.clickRelay = nullptr;
  s.stage = stage;
  s.sceneShown = false;
  // A press on the stage bound before can no longer be released.
  shellButtonUp();
  if (!stage) return;
  VXStaticFunctor hook(stageMouseHook);
  stage->setEventHook(&hook);
}

VXTransitionWindow* RScenePort::boundStage() { return scenePort().stage; }

void RScenePort::onStageMouse(const VXStageEvent& event) {
  ScenePortState& s = scenePort();
  switch (event.code) {
    case 1:
    case 4:
      if (s.buttonHeld) return;
      s.buttonHeld = true;
      disableTimers(kHeldButtonCategory);
      return;
    case 2:
      shellButtonUp();
      return;
    default:
      return;
  }
}

void RScenePort::shellButtonUp() {
  ScenePortState& s = scenePort();
  if (!s.buttonHeld) return;
  s.buttonHeld = false;
  enableTimers(kHeldButtonCategory);
}

bool RScenePort::buttonHeld() { return scenePort().buttonHeld; }

// ---- global timers ----

void RScenePort::addGlobalTimer(int64_t periodMs, int64_t retryMs, const std::string& name, int32_t mask) {
  auto t = std::make_unique<GlobalTimer>();
  t->period = periodMs;
  t->retry = retryMs;
  t->due = nowMs() + periodMs;
  t->name = name;
  t->eventName = name + "Event";
  t->mask = mask | 1;
  const std::string event = t->eventName;
  scenePort().timers.push_back(std::move(t));
  // A second timer of a name already in use shares the event (declaring it
  // again would drop the handler bound to it).
  scenePort().ports.forEach([&event](RScenePort* p) {
    if (!p->findMember(event.c_str())) p->addEvent(event.c_str());
  });
}

void RScenePort::disableGlobalTimer(const std::string& name) {
  if (GlobalTimer* t = firstTimerNamed(name)) ++t->disableCount;
}

void RScenePort::enableGlobalTimer(const std::string& name) {
  if (GlobalTimer* t = firstTimerNamed(name)) --t->disableCount;
}

void RScenePort::disableTimers(int32_t mask) { countTimers(mask, 1); }
void RScenePort::enableTimers(int32_t mask) { countTimers(mask, -1); }

void RScenePort::setTimersEnabled(int32_t mask, bool enabled) {
  if (enabled) enableTimers(mask);
  else disableTimers(mask);
}

// Timers that handlers add during the pass wait for the next one, so that a
// timer of period 0 whose handler adds another still lets the pass end.
void RScenePort::tickGlobalTimers() {
  settleRelay();
  auto& timers = scenePort().timers;
  const size_t existing = timers.size();
  for (size_t i = 0; i < existing && i < timers.size(); ++i) {
    GlobalTimer* t = timers[i].get();
    if (nowMs() < t->due) continue;
    if (t->disableCount > 0) {
      t->due += t->retry;
      continue;
    }
    const std::string event = t->eventName;
    broadcast(event.c_str());
    if (i < timers.size()) timers[i]->due = nowMs() + timers[i]->period;
  }
}

void RScenePort::installTimerTask() {
  ScenePortState& s = scenePort();
  if (!s.timerTask) {
    VXStaticFunctor tick(timerTick), due(timerTaskDue);
    s.timerTask = std::make_unique<VXIdleTask>(&tick, 0);
    s.timerTask->setDueFunctor(&due);
  }
  if (gApp) gApp->addIdleTask(s.timerTask.get());
}

int32_t RScenePort::timerCount() { return static_cast<int32_t>(scenePort().timers.size()); }

const GlobalTimer* RScenePort::timerAt(int32_t index) {
  if (index < 0 || index >= timerCount()) return nullptr;
  return scenePort().timers[static_cast<size_t>(index)].get();
}

// The music back to how the program starts (its loader stays: content
// discovery installs it), the tasks deleted, the timers gone.
void RScenePort::shutDown() {
  ScenePortState& s = scenePort();
  deleteMusicSound();
  s.music.fadeTask.reset();
  s.music.id = 0;
  s.music.volume = 100;
  s.music.enabled = true;
  s.music.pauseCount = 0;
  s.timerTask.reset();
  s.timers.clear();
  settleRelay();
  s.buttonHeld = false;
}
