// RDialog: the parts of the dialog, the cursors and the button press.
#include "activities/dialog/RDialog.h"

#include <memory>
#include <string>

#include "activities/puzzle/RHotSpot.h"
#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RPButton.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/files/VXIStream.h"

namespace {

// Builds a modal dialog from stacked pictures and reports which button was pressed. The
// constructor lays down the hot spot and background and takes the window's key handler away; the
// destructor gives it back. Buttons are added afterwards, each bound to its index in buttons_, and
// onButton() turns that index into the value for the event's listeners and the owner's callback.
// Script methods are thin wrappers that read their arguments and call the same functions.
constexpr int32_t kAtRegistration = 11111;
constexpr int32_t kBackgroundZ = 0, kGraphicZ = 1, kHotSpotZ = 2, kButtonZ = 3;

}  // namespace

VXCursor* (*RDialog::cursorLookup_)(int32_t) = nullptr;

RDialog::RDialog(int32_t backgroundId, int32_t z, const VXFunctor* callback, VXTrinketWindow* window)
    : VXMultiTrinket(window, 2) {
  setZ(z);
  setMovable(0);
  corralled = 0;
  VXTrinketWindow* on = VXTrinketWindow::defaultWindow;
  // The hot spot covers the whole off-screen canvas and has no hooks: it only takes the clicks.
  VXRect canvas(0, 0, 0, 0);
  if (window && window->offscreenCanvas())
    canvas = VXRect(0, 0, window->offscreenCanvas()->width(), window->offscreenCanvas()->height());
  // The hot spot must be added first: it gets tag 0, which setScreenCursor() looks up and
  // setButtonCursor() skips by starting at 1.
  addTrinket(new RHotSpot(canvas, 0, on), kHotSpotZ, nextTag_++, true);
  if (VXAnimation* background =
          VXAnimation::create(VXAnimation::loadStream(backgroundId), kAtRegistration, kAtRegistration, on)) {
    background->start();
    addTrinket(background, kBackgroundZ, nextTag_++, true);
  }
  if (window) {
    // The dialog keeps its own clone, made before the window's handler is cleared, so that the
    // destructor has something to restore.
    if (VXFunctor* keys = window->keyHandler()) savedKeyHandler_ = keys->clone();
    window->setKeyHandler(nullptr);
  }
  callback_ = callback ? callback->clone() : nullptr;
}

RDialog::~RDialog() {
  // If there was no handler, null is put back. Dialogs stacked on one window must be deleted in
  // reverse order: the inner one saved null, and deleting it last would leave the window without
  // keys.
  if (VXTrinketWindow* w = window()) w->setKeyHandler(savedKeyHandler_);
  delete savedKeyHandler_;
  delete callback_;
}

bool RDialog::addButton(int32_t resourceId, int32_t value) {
  VXIStream* stream = VXAnimation::loadStream(resourceId);
  if (!stream) return false;
  auto* button = new RPButton(stream, nullptr, VXTrinketWindow::defaultWindow);
  if (!button->isValid()) {
    delete button;
    return false;
  }
  if (!addTrinket(button, kButtonZ, nextTag_++, true)) {
    delete button;
    return false;
  }
  // The size before push_back is the index the new entry will get: the first button is bound to 0,
  // the second to 1. Entries must therefore not be removed or reordered.
  VXMemberFunctor<RDialog> pressed(this, &RDialog::onButton, static_cast<VXWord>(buttons_.size()));
  button->setHitHandler(&pressed);
  buttons_.push_back({button, value});
  if (cursorLookup_ && buttonCursorId_ != 0) giveCursor(button, cursorLookup_(buttonCursorId_));
  return true;
}

void RDialog::addGraphic(int32_t resourceId) {
  VXAnimation* graphic = VXAnimation::create(VXAnimation::loadStream(resourceId), kAtRegistration, kAtRegistration,
                                             VXTrinketWindow::defaultWindow);
  if (!graphic) return;
  addTrinket(graphic, kGraphicZ, nextTag_++, true);
  graphic->setTouchy(0);
}

void RDialog::giveCursor(VXTrinket* t, VXCursor* c) {
  t->cursor = c;
  t->dragCursor = c;
  // Repeating the hover test lets the new cursor show without waiting for the mouse to move.
  if (VXTrinketWindow* w = t->window()) w->hoverTestAtMouse();
}

void RDialog::setButtonCursor(int32_t cursorId) {
  // The id is cut to 16 bits, so 65536 counts as 0, meaning no cursor.
  const auto id = static_cast<uint16_t>(cursorId);
  if (cursorLookup_ && id != 0)
    for (int32_t tag = 1; tag < nextTag_; ++tag)
      if (VXTrinket* t = getTrinket(tag)) giveCursor(t, cursorLookup_(id));
  // The id is stored even when no lookup is installed or it is 0; addButton() tests both again, so
  // 0 stops later buttons from getting a cursor.
  buttonCursorId_ = id;
}

void RDialog::setScreenCursor(int32_t cursorId) {
  const auto id = static_cast<uint16_t>(cursorId);
  if (!cursorLookup_ || id == 0) return;
  if (VXTrinket* spot = getTrinket(0)) giveCursor(spot, cursorLookup_(id));
}

// Leaves the caller's value untouched when it returns false.
bool RDialog::selectedValue(int32_t& value) const {
  if (selected_ < 0) return false;
  value = buttons_[static_cast<size_t>(selected_)].value;
  return true;
}

int32_t RDialog::onButton(VXWord index) {
  if (index >= buttons_.size()) return 0;
  // The selection is recorded before the event goes out, so a handler can already read
  // selectedButton.
  selected_ = static_cast<int32_t>(index);
  // The value is copied now because a handler of the event may delete the dialog and buttons_ with
  // it.
  const int32_t value = buttons_[index].value;
  auto life = lifeToken();
  sendEvent("buttonPressed");
  // A handler of the event may have closed the dialog: then no callback.
  if (life.expired() || !callback_) return 0;
  // The callback may delete the dialog (and with it the stored clone): it
  // runs from a copy, and nothing of the dialog is touched after it.
  std::unique_ptr<VXFunctor> callback(callback_->clone());
  callback->invoke(static_cast<VXWord>(static_cast<intptr_t>(value)));
  return 0;
}

// --- Script members -----------------------------------------------------------

void RDialog::registerBindings() {
  addProperty<RDialog>("selectedButton", nullptr, &RDialog::getSelected);
  addMethod<RDialog>("addButton", &RDialog::addButtonMethod);
  addMethod<RDialog>("addGraphic", &RDialog::addGraphicMethod);
  addMethod<RDialog>("setButtonCursor", &RDialog::setButtonCursorMethod);
  addMethod<RDialog>("setScreenCursor", &RDialog::setScreenCursorMethod);
  addEvent("buttonPressed");
}

int32_t RDialog::getSelected(VXWord w) {
  int32_t value = 0;
  if (!w) return 1;
  if (selectedValue(value)) return vxPutInt(w, value);
  // Before any press the output is emptied rather than set to 0, so a script can tell this from a
  // button whose value is 0.
  RMember::output(w).clear();
  return 1;
}

int32_t RDialog::addButtonMethod() {
  // The id is read in its own statement because C++ does not fix the order in which call arguments
  // are evaluated, and the two script arguments must be taken in sequence.
  const int32_t id = RArgList::nextInt();
  addButton(id, RArgList::nextInt());
  return 1;
}

int32_t RDialog::addGraphicMethod() { return addGraphic(RArgList::nextInt()), 1; }
int32_t RDialog::setButtonCursorMethod() { return setButtonCursor(RArgList::nextInt()), 1; }
int32_t RDialog::setScreenCursorMethod() { return setScreenCursor(RArgList::nextInt()), 1; }
