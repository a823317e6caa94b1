// RHotSpot: the press that holds the mouse until the release, the outline
// and the cursor.
#include "activities/puzzle/RHotSpot.h"

#include "activities/puzzle/KitField.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/draw/VXMemCanvas.h"

VXCursor* (*RHotSpot::cursorLookup_)(int32_t) = nullptr;

RHotSpot::RHotSpot(const VXPoint& topLeft, const VXPoint& bottomRight, int32_t z, VXTrinketWindow* window)
    : VXTrinket(window, 2) {
  setBoundsRect(VXRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
  setUp(z);
}

RHotSpot::RHotSpot(const VXRect& rect, int32_t z, VXTrinketWindow* window) : VXTrinket(window, 2) {
  setBoundsRect(rect);
  setUp(z);
}

void RHotSpot::setUp(int32_t z) {
  setZ(z);
  setMovable(0);
  corralled = 0;
}

RObject* RHotSpot::clone() const {
  // The defaulted copy constructor already carries the outline flag and userData over, so a new
  // copyable field needs no extra line here.
  auto* copy = new RHotSpot(*this);
  copyMembersTo(copy);
  return copy;
}

// Tracking is taken before the hook runs, so nothing of the hot spot is touched after a handler
// that may delete it.
void RHotSpot::onMouseDown() {
  setTracking(1, 0);  // the release comes here, wherever it is
  mouseDownHook.invokeBound();
}

void RHotSpot::onMouseUp() {
  setTracking(0, 0);  // so the stage sends no second "mouseUp"
  // The script's "mouseUp" may delete this hot spot, and mouseUpHook with it; the token taken
  // beforehand tells whether the member can still be used.
  auto life = lifeToken();
  sendEvent("mouseUp");
  if (!life.expired()) mouseUpHook.invokeBound();
}

void RHotSpot::draw() {
  VXMemCanvas* canvas = outlined_ ? offscreenCanvas() : nullptr;
  if (!canvas) return;
  // With the fill off, whatever is already drawn inside the rectangle stays visible.
  canvas->fillOn = 0;
  canvas->frameOn = 1;
  canvas->frameWidth = 1;
  canvas->frameColor = VXColor{0xFFFF, 0, 0, -1};
  canvas->drawRect(bounds());
}

void RHotSpot::setAOCursor(int32_t id) {
  // Only the low 16 bits decide whether the id counts as 0: 65536 (0x10000) is ignored like 0,
  // while 65537 passes and reaches the lookup uncut.
  if (!cursorLookup_ || static_cast<uint16_t>(id) == 0) return;
  dragCursor = cursorLookup_(id);
  cursor = cursorLookup_(id);
  if (VXTrinketWindow* w = window()) w->hoverTestAtMouse();
}

// The flag is kept as given: a script that sets 5 gets the frame and reads 5 back.
void RHotSpot::setOutlined(int32_t flag) {
  outlined_ = flag;
  invalidate();
}

void RHotSpot::registerBindings() {
  VXTrinket::registerBindings();
  addProperty<RHotSpot>("outlined", &RHotSpot::setOutlinedProp, &RHotSpot::getOutlinedProp);
  addFieldProperty(this, "userData", &RHotSpot::userData_);  // empty until a script sets it
  addMethod<RHotSpot>("setAOCursor", &RHotSpot::setAOCursorMethod);
}

// The comma operator runs the void setter first and then yields 1 as the result.
int32_t RHotSpot::setOutlinedProp(VXWord w) { return setOutlined(vxTextInt(w)), 1; }
int32_t RHotSpot::getOutlinedProp(VXWord w) { return vxPutInt(w, outlined_); }

int32_t RHotSpot::setAOCursorMethod() { return setAOCursor(RArgList::nextInt()), 1; }
