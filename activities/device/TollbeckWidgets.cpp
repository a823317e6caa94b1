// The device screens' widgets: level buttons and panels, the automatic
// levelling switch, the location button and the option group.
#include "activities/device/TollbeckWidgets.h"

#include <cstdio>
#include <string>

#include "activities/device/RTollbeck.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/LocationCodes.h"
#include "platform/core/VXInput.h"
#include "platform/files/VXIStream.h"

namespace {

// Draws the device's controls and turns mouse presses into changes of the player's record. Each
// widget keeps its state as a frame number: a press shows the pressed frame and takes the mouse,
// moves switch the look, and a release inside acts. The level panel binds four level buttons to
// its own choice method, which applies the level at once or first asks through a dialog. The
// option group instead uses plain animations, whose mouse hooks lead back to the group with the
// button's address as argument. Click callbacks may delete their widget, so the release handlers
// are ordered around that.
constexpr int32_t kAtRegistration = 11111;
constexpr int32_t kConfirmYes = 4113;

bool pointerInside(VXTrinket* t) {
  VXPoint p;
  currentMousePoint(p);
  return t->hitTest(p);
}

// While a press lasts the look follows the mouse: the pressed frame inside
// (with the press cursor: the drag cursor, or the widget's own), the normal
// frame outside (with the default cursor).
void followPress(VXAnimation* a, int32_t normal, int32_t pressed, bool ownCursor) {
  if (pointerInside(a)) {
    if (ownCursor) a->showCursor();
    else a->showDragCursor();
    tollbeckShowFrame(a, pressed);
  } else {
    a->showDefaultCursor();
    tollbeckShowFrame(a, normal);
  }
}

}  // namespace

// Frames count from 1. Callers may pass a computed number unchecked, since one outside the
// animation's range changes nothing.
void tollbeckShowFrame(VXAnimation* a, int32_t n) {
  if (n >= 1 && n <= a->frameCount()) a->setFrame(n, false);
}

// ---- Level button ----

TollbeckLevelButton::TollbeckLevelButton(VXIStream* stream, int32_t x, int32_t y, int32_t colour, int32_t level,
                                         int32_t selected, const VXFunctor* click, VXTrinketWindow* window)
    : VXAnimation(stream, x, y, window) {
  // Colours and levels come from the player's record: kept far from overflow.
  const int64_t base = int64_t{16} * colour + int64_t{4} * level - 3;
  // Each colour has 16 frames, four for each level. Colour 2, level 3 gives 32 + 12 - 3 = 41: 41
  // normal, 42 pressed, 43 selected, 44 selected and pressed. The 64-bit sum cannot wrap for any
  // 32-bit input, so the range test sees the true value.
  base_ = base < 0 || base > (1 << 20) ? 0 : static_cast<int32_t>(base);
  frame_ = base_ + (selected ? 2 : 0);
  click_.set(click);
  tollbeckShowFrame(this, frame_);
}

void TollbeckLevelButton::onMouseDown() {
  tollbeckShowFrame(this, frame_ + 1);
  setTracking(1, 0);
}

void TollbeckLevelButton::onMouseMove() { followPress(this, frame_, frame_ + 1, false); }

void TollbeckLevelButton::onMouseUp() {
  setTracking(0, 0);
  if (pointerInside(this)) {
    // The click may delete this button, so the token is taken before the call and tested before
    // any member is used again.
    auto life = lifeToken();
    click_.invokeBound();
    if (life.expired()) return;
  }
  // The frame is read after the click on purpose: choosing a level can call setSelected() on this
  // very button, and the new look must be the one shown.
  tollbeckShowFrame(this, frame_);
}

void TollbeckLevelButton::setSelected(int32_t flag) {
  frame_ = base_ + (flag ? 2 : 0);
  tollbeckShowFrame(this, frame_);
}

// ---- Level panel ----

TollbeckLevelPanel::ConfirmMaker TollbeckLevelPanel::confirmMaker_ = nullptr;

// The panel stores the activity code as a bare pointer, so the text must outlive the panel. The
// stream must not be null, because buttons 2 to 4 are made from clones of it.
TollbeckLevelPanel::TollbeckLevelPanel(VXIStream* stream, const char* activityCode, int32_t x, int32_t y,
                                       RTollbeck* owner, VXTrinketWindow* window)
    : VXMultiTrinket(window, 2), activityCode_(activityCode) {
  const int32_t current = RTollbeck::portInt("currentLevel", {activityCode});
  for (int32_t n = 1; n <= 4; ++n) {
    char level[4];
    std::snprintf(level, sizeof level, "%d", n);
    const int32_t colour = RTollbeck::portInt("levelColor", {level, activityCode});
    VXIStream* s = n == 1 ? stream : stream->clone();
    // The level number travels in the functor, so all four buttons share chooseLevel().
    VXMemberFunctor<TollbeckLevelPanel> choose(this, &TollbeckLevelPanel::chooseLevel, static_cast<VXWord>(n));
    auto* button = new TollbeckLevelButton(s, x + 24 * (n - 1), y, colour, n, n == current, &choose, window);
    addTrinket(button, 4, n, true);
  }
  changed_ = 0;
  owner_ = owner;
}

// Decides between applying and asking; requestedLevel_ keeps the choice while a dialog is open.
// Choosing the current level does nothing. Once a level has been applied, changed_ is 1 and later
// choices on this panel go through without a question.
int32_t TollbeckLevelPanel::chooseLevel(VXWord level) {
  requestedLevel_ = static_cast<int32_t>(level);
  if (requestedLevel_ == RTollbeck::portInt("currentLevel", {activityCode_})) return 0;
  const std::string code = activityCode_;
  if (code == "IMA" || code == "WMA") {
    const std::string solved = code + "Solved";
    // These two activities ask wherever the player is, provided the activity was visited and is
    // unsolved. With visitedCount 2, IMASolved 0 and changed_ 0 the dialog appears; with
    // visitedCount 0 the level is applied directly.
    if (RTollbeck::portInt("visitedCount", {activityCode_}) > 0 && RTollbeck::portInt(solved.c_str()) == 0 &&
        changed_ == 0)
      askConfirmation(4126);
    else
      applyLevel();
    return 0;
  }
  // For the other activities a question is needed only when the player is there now and this panel
  // has not changed the level yet.
  if (static_cast<int32_t>(locationNumber(activityCode_)) != RTollbeck::currentLocation() || changed_) {
    applyLevel();
    return 0;
  }
  // The player is in this activity now.
  if (code == "IBA" || code == "WBA" || code == "VBA" || code == "VMA") {
    const std::string solved = code + "Solved";
    if (RTollbeck::portInt(solved.c_str()) != 0) {
      applyLevel();
      return 0;
    }
  }
  askConfirmation(4125);
  return 0;
}

void TollbeckLevelPanel::askConfirmation(int32_t background) {
  // Without a dialog nothing can be confirmed: the level stays.
  if (!confirmMaker_ || !owner_) return;
  VXMemberFunctor<TollbeckLevelPanel> done(this, &TollbeckLevelPanel::dialogDone, 0);
  if (VXTrinket* dialog = confirmMaker_(background, &done)) {
    // The dialog belongs to the owner's composite, not to this panel, and its tag 5 is what
    // dialogDone() uses to remove it.
    owner_->addTrinket(dialog, 5, 5, true);
    dialog->setZ(owner_->z() + 5);
    dialog->dragCursor = RTollbeck::defaultCursor();
  }
}

int32_t TollbeckLevelPanel::dialogDone(VXWord value) {
  // The dialog is deleted inside its own callback; the panel lives on.
  if (owner_) owner_->removeTrinkets(5);
  // Only the low 16 bits of the answer count. Any answer but kConfirmYes leaves the level and the
  // buttons as they were.
  if ((value & 0xFFFF) == kConfirmYes) applyLevel();
  return 0;
}

// Marks the button whose tag equals requestedLevel_, unmarks the others, then stores the level as
// text. requestedLevel_ must be set before the call.
void TollbeckLevelPanel::applyLevel() {
  for (int32_t n = 1; n <= 4; ++n)
    if (auto* b = dynamic_cast<TollbeckLevelButton*>(getTrinket(n))) b->setSelected(n == requestedLevel_);
  char text[16];
  std::snprintf(text, sizeof text, "%d", requestedLevel_);
  RTollbeck::portSet("currentLevel", {activityCode_}, text);
  changed_ = 1;
}

// ---- Automatic-levelling switch ----

TollbeckAutoLevelToggle::TollbeckAutoLevelToggle(const char* activityCode, VXIStream* stream, int32_t x, int32_t y,
                                                 VXTrinketWindow* window)
    : VXAnimation(stream, x, y, window), activityCode_(activityCode) {
  enabled_ = RTollbeck::portInt("isAutoLevelingEnabled", {activityCode}) != 0;
  tollbeckShowFrame(this, enabled_ ? 1 : 2);
}

void TollbeckAutoLevelToggle::onMouseDown() {
  // The pressed look is the frame of the opposite state, a preview of what the release will do.
  // When on (frame 1), a press shows 2; releasing inside keeps 2 and stores "0", releasing outside
  // returns to 1 and stores nothing.
  tollbeckShowFrame(this, enabled_ ? 2 : 1);
  setTracking(1, 0);
}

void TollbeckAutoLevelToggle::onMouseMove() { followPress(this, enabled_ ? 1 : 2, enabled_ ? 2 : 1, false); }

void TollbeckAutoLevelToggle::onMouseUp() {
  setTracking(0, 0);
  if (!pointerInside(this)) {
    tollbeckShowFrame(this, enabled_ ? 1 : 2);
    return;
  }
  enabled_ = !enabled_;
  tollbeckShowFrame(this, enabled_ ? 1 : 2);
  RTollbeck::portSet("isAutoLevelingEnabled", {activityCode_}, enabled_ ? "1" : "0");
}

// ---- Location button ----

TollbeckLocationButton::TollbeckLocationButton(int32_t resourceId, const VXFunctor* click, int32_t locationNumber,
                                               VXTrinketWindow* window)
    : RPButton(resourceId, window) {
  click_.set(click);
  // Frames 1 and 2 are the normal and pressed looks elsewhere, 3 and 4 those of the present
  // location. The choice is made once, here, and does not follow a later change of location.
  frame_ = locationNumber == RTollbeck::currentLocation() ? 3 : 1;
  tollbeckShowFrame(this, frame_);
}

void TollbeckLocationButton::onMouseDown() {
  tollbeckShowFrame(this, frame_ + 1);
  setTracking(1, 0);
}

void TollbeckLocationButton::onMouseMove() { followPress(this, frame_, frame_ + 1, true); }

void TollbeckLocationButton::onMouseUp() {
  setTracking(0, 0);
  // The look is restored before the click, unlike in the level button, so nothing of this button
  // is needed once the callback has run.
  tollbeckShowFrame(this, frame_);
  // The click may close the device and with it this button.
  if (pointerInside(this)) click_.invokeBound();
}

// ---- Option group ----

void (*TollbeckOptionGroup::clickSoundHook_)(int32_t) = nullptr;
VXCursor* TollbeckOptionGroup::defaultCursor_ = nullptr;
VXCursor* TollbeckOptionGroup::defaultDragCursor_ = nullptr;

// The sound id is cut to 16 bits, so -1 becomes 0xFFFF, which is kSilent.
TollbeckOptionGroup::TollbeckOptionGroup(int32_t z, int32_t clickSoundId, VXTrinketWindow* window)
    : VXMultiTrinket(window, 2), clickSoundId_(static_cast<uint16_t>(clickSoundId)) {
  setZ(z);
}

void TollbeckOptionGroup::addButton(int32_t resourceId, int32_t selected, const VXFunctor* click, int32_t x,
                                    int32_t y) {
  if (resourceId == 0) return;
  VXIStream* stream = VXAnimation::loadStream(resourceId);
  if (!stream) return;
  auto* button = VXAnimation::create(stream, x, y, window());
  if (!button) return;
  // The tag is taken only after the picture has loaded, so a failed button leaves no gap and tags
  // stay equal to indexes in callbacks_.
  const int32_t tag = count_++;
  addTrinket(button, 0, tag, true);
  tollbeckShowFrame(button, selected ? 3 : 1);
  callbacks_.resize(static_cast<size_t>(count_));
  // The group owns a clone of the callback. A null entry is allowed: the button can then be
  // selected but calls nothing.
  callbacks_[static_cast<size_t>(tag)].reset(click ? click->clone() : nullptr);
  const VXWord b = reinterpret_cast<VXWord>(button);
  VXMemberFunctor<TollbeckOptionGroup> down(this, &TollbeckOptionGroup::press, b);
  VXMemberFunctor<TollbeckOptionGroup> moved(this, &TollbeckOptionGroup::move, b);
  VXMemberFunctor<TollbeckOptionGroup> up(this, &TollbeckOptionGroup::release, b);
  button->mouseDownHook.set(&down);
  button->doubleClickHook.set(&down);
  button->mouseMoveHook.set(&moved);
  button->mouseUpHook.set(&up);
}

int32_t TollbeckOptionGroup::press(VXWord b) {
  auto* button = reinterpret_cast<VXAnimation*>(b);
  setTracking(1, 0);
  // Frames are 1 normal, 2 pressed, 3 selected, 4 selected and pressed, so a press goes from 1 to
  // 2 or from 3 to 4.
  tollbeckShowFrame(button, button->frameNumber() + 1);
  playClick();
  return 0;
}

int32_t TollbeckOptionGroup::move(VXWord b) {
  auto* button = reinterpret_cast<VXAnimation*>(b);
  const int32_t frame = button->frameNumber();
  // The current frame tells whether the button looks pressed, so cursor, frame and sound change
  // only when the pointer crosses the edge, not on each move.
  const bool pressedLook = frame == 2 || frame == 4;
  if (pointerInside(button) && !pressedLook) {
    showDragCursor();
    tollbeckShowFrame(button, frame + 1);
    playClick();
  } else if (!pointerInside(button) && pressedLook) {
    showDefaultCursor();
    tollbeckShowFrame(button, frame - 1);
  }
  return 0;
}

int32_t TollbeckOptionGroup::release(VXWord b) {
  auto* button = reinterpret_cast<VXAnimation*>(b);
  setTracking(0, 0);
  // A release outside selects nothing and leaves the frame as move() last set it.
  if (!pointerInside(button)) {
    showDefaultCursor();
    return 0;
  }
  // Frame 2 means the button was not selected before the press: the others drop to 1, this one
  // goes to 3, and its callback runs. From frame 4 it was already selected, so it returns to 3
  // without a callback.
  if (button->frameNumber() == 2) {
    for (int32_t t = 0; t < count_; ++t)
      if (auto* other = dynamic_cast<VXAnimation*>(getTrinket(t)); other && other != button)
        tollbeckShowFrame(other, 1);
    tollbeckShowFrame(button, 3);
    VXFunctor* callback = nullptr;
    for (int32_t t = 0; t < count_; ++t)
      if (getTrinket(t) == button) callback = callbacks_[static_cast<size_t>(t)].get();
    if (callback) {
      // The callback may delete the group and its buttons, so the frame below is set only if the
      // group still lives.
      auto life = lifeToken();
      callback->invokeBound();
      if (life.expired()) return 0;
    }
  }
  tollbeckShowFrame(button, 3);
  return 0;
}

void TollbeckOptionGroup::playClick() {
  if (clickSoundId_ == kSilent) return;
  // An installed hook replaces the group's own sound player.
  if (clickSoundHook_) {
    clickSoundHook_(clickSoundId_);
    return;
  }
  clickSound_.play(clickSoundId_);
}
