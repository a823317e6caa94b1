// RPButton: the looks of a push button under the mouse, the click sound, a
// press from a script, and the script class.
#include "engine/stock/RPButton.h"

#include <algorithm>

#include "engine/stock/VXStockSupport.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/clock.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXIStream.h"
#include "platform/core/VXInput.h"
#include "platform/sound/VXWaveSound.h"

// Runs a button as an animation whose frame shows its state: 1 at rest, 2 pressed, 3 disabled. A
// mouse press starts tracking, moves switch between frames 1 and 2 as the mouse leaves and
// returns, and a release inside calls the hit handler or, without one, sends "hit". A press from a
// script takes another path: press shows frame 2 and notes the time, tick restores frame 1 after
// playDelay, and neither reports a hit. tickDueAt must agree with tick about when that happens, or
// the stage could wake at the wrong time.
VXCursor* RPButton::defaultCursor = nullptr;
VXCursor* RPButton::defaultDragCursor = nullptr;
// When set, this receives the sound id in place of the button's own playback.
int32_t (*RPButton::clickSoundHook)(int32_t) = nullptr;

namespace {

constexpr int32_t kAtRegistration = 11111;

// Arguments x, y, id, or id alone (the button takes its registration point).
RObject* makeButton() {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!VXAnimation::loaderHook || !stage) return nullptr;
  // The third argument decides the form: "40", "60", "7" makes button 7 at (40, 60), while "7"
  // alone gives just the id. With two arguments the first is taken as the id and the second is
  // ignored.
  const std::string a = RArgList::next(), b = RArgList::next(), c = RArgList::next();
  int32_t id = 0;
  VXPoint position(kAtRegistration, kAtRegistration);
  if (!c.empty()) {
    id = vxTextInt(c.c_str());
    position = VXPoint(vxTextInt(a.c_str()), vxTextInt(b.c_str()));
  } else if (!a.empty()) {
    id = vxTextInt(a.c_str());
  } else {
    return nullptr;
  }
  VXIStream* stream = VXAnimation::loaderHook(id);
  if (!stream) return nullptr;
  return new RPButton(stream, &position, stage);
}
RClass gButtonClass("RPButton", makeButton);

VXPoint positionOr(const VXPoint* p) { return p ? *p : VXPoint(kAtRegistration, kAtRegistration); }

}  // namespace

RPButton::RPButton(int32_t id, const VXPoint* position, VXTrinketWindow* window)
    : VXAnimation(VXAnimation::loadStream(id), positionOr(position).x, positionOr(position).y, window) {
  setUpButton();
}

RPButton::RPButton(int32_t id, VXTrinketWindow* window) : RPButton(id, nullptr, window) {}

RPButton::RPButton(VXIStream* stream, const VXPoint* position, VXTrinketWindow* window)
    : VXAnimation(stream, positionOr(position).x, positionOr(position).y, window) {
  setUpButton();
}

RPButton::RPButton(VXIStream* stream, VXTrinketWindow* window) : RPButton(stream, nullptr, window) {}

// The pending press and the sound object are not taken from the source, and setUpButton is not
// run, so the copy does not pick up the class's default cursors here.
RPButton::RPButton(const RPButton& o)
    : VXAnimation(o), playDelay(o.playDelay), clickSoundID_(o.clickSoundID_), hitHandler_(o.hitHandler_) {}

RPButton::~RPButton() {
  hitHandler_.set(nullptr);
}

void RPButton::setUpButton() {
  // Copied at construction, so changing the class defaults later does not reach buttons already
  // made.
  cursor = defaultCursor;
  dragCursor = defaultDragCursor;
  if (VXTrinketWindow* w = window()) {
    VXPoint p;
    currentMousePoint(p);
    // Lets a button created under a resting mouse be found without waiting for a move.
    w->hoverTest(p, 0);
  }
  refreshHover();
}

RObject* RPButton::clone() const {
  auto* c = new RPButton(*this);
  copyMembersTo(c);
  return c;
}

void RPButton::describe(std::string& out) const {
  const VXRect& b = const_cast<RPButton*>(this)->bounds();
  out = std::to_string(b.left) + " " + std::to_string(b.top);
}

bool RPButton::mouseInside() {
  VXPoint p;
  currentMousePoint(p);
  return hitTest(p);
}

void RPButton::onMouseDown() {
  setFrame(2, false);
  // Tracking other than idle also stops the stage from dropping the button as its target once the
  // press has been dispatched.
  setTracking(1, 0);  // the moves come here until the release
  playClickSound();
}

void RPButton::onMouseMove() {
  const bool inside = mouseInside();
  if (inside) {
    showDragCursor();
    // Must be read before setFrame below: frame 1 means the last move was outside. After the press
    // the frame is 2, so a first move inside does not click again.
    if (frameNumber() == 1) playClickSound();  // the mouse came back in
  } else {
    showDefaultCursor();
  }
  setFrame(inside ? 2 : 1, false);
}

void RPButton::onMouseUp() {
  // The look and the tracking are reset before the inside test, so releasing outside cancels the
  // press cleanly without a hit.
  setFrame(1, false);
  setTracking(0, 0);
  if (!mouseInside()) return;
  if (hitHandler_) hitHandler_.invokeBound();
  else sendEvent("hit");
}

int32_t RPButton::press() {
  setFrame(2, false);
  // A second press before the first has ended restarts the delay.
  pressTime_ = host::nowMs();
  pressPending_ = true;
  playClickSound();
  return 1;
}

void RPButton::tick() {
  // The base tick may delete the button, so members are read afterwards only if the token has not
  // expired.
  auto life = lifeToken();
  VXAnimation::tick();
  if (life.expired()) return;
  // The comparison is strict: pressed at 1000 with a delay of 50, the button is still down at 1050
  // and comes up on the first tick from 1051.
  if (pressPending_ && host::nowMs() > pressTime_ + static_cast<uint64_t>(playDelay)) {
    setFrame(1, false);
    pressPending_ = false;
    pressTime_ = 0;
  }
}

uint64_t RPButton::tickDueAt(uint64_t now) {
  uint64_t due = VXAnimation::tickDueAt(now);
  if (pressPending_) {
    // tick ends the press on the first pass after pressTime_ + playDelay.
    const uint64_t end = pressTime_ + static_cast<uint64_t>(playDelay);
    // The extra millisecond matches the strict test in tick; waking at 1050 in that example would
    // find nothing to do. The base animation's due time still wins if it is earlier.
    due = std::min(due, end == kVXIdleNever ? end : end + 1);
  }
  return due;
}

void RPButton::playClickSound() {
  if (clickSoundID_ == kNoClick) return;
  if (clickSoundHook) {
    clickSoundHook(clickSoundID_);
    return;
  }
  clickSound_.play(clickSoundID_);
}

void RPButton::setClickSoundID(uint16_t id) {
  if (id == clickSoundID_) return;
  // Reset before the new id is stored, so the next click does not go on with the previous sound.
  clickSound_.reset();
  clickSoundID_ = id;
}

void RPButton::registerBindings() {
  VXAnimation::registerBindings();
  addEvent("hit");
  VXMemberFunctor<RPButton> pressBody(this, &RPButton::press);
  addDefaultMethod(&pressBody);
  addProperty<RPButton>("enabled", &RPButton::propEnabled, &RPButton::getEnabled);
  addProperty<RPButton>("clickSoundID", &RPButton::propClickSoundID, &RPButton::getClickSoundID);
  addProperty<RPButton>("playDelay", &RPButton::propPlayDelay, &RPButton::getPlayDelay);
}

int32_t RPButton::propEnabled(VXWord w) {
  const int32_t v = vxTextInt(w);
  setTouchy(v);
  // Any nonzero value enables the button and shows frame 1; zero makes it untouchable and shows
  // frame 3.
  setFrame(v ? 1 : 3, false);
  return 1;
}

int32_t RPButton::getEnabled(VXWord w) { return vxPutInt(w, isTouchy()); }
int32_t RPButton::propClickSoundID(VXWord w) { return setClickSoundID(static_cast<uint16_t>(vxTextInt(w))), 1; }
// The id is stored unsigned but read back signed: -1 is kept as 65535 and returned as -1, and
// 40000 comes back as -25536.
int32_t RPButton::getClickSoundID(VXWord w) { return vxPutInt(w, static_cast<int16_t>(clickSoundID_)); }

int32_t RPButton::propPlayDelay(VXWord w) {
  const int32_t v = vxTextInt(w);
  // Delays below 50 are raised to it, so 20 or a negative value gives 50 while 51 is kept.
  playDelay = v <= 50 ? 50 : v;
  return 1;
}

int32_t RPButton::getPlayDelay(VXWord w) { return vxPutInt(w, playDelay); }
