// VXMultiTrinket: the script class "VXMultiTrinket" and its members.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/object/RArgList.h"
#include "engine/object/RClass.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/transition/VXMultiTrinket.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXTrinketWindow.h"

namespace {

// Makes the composite available to scripts by class name and maps script properties and methods to
// its C++ members. Number getters write decimal text to the output, and setters parse the script's
// text before they call the member. Position changes from scripts all pass through offset, so
// limits apply and the children move along.
RObject* makeMultiTrinket() { return new VXMultiTrinket(VXTrinketWindow::defaultWindow, 2); }
RClass gMultiTrinketClass("VXMultiTrinket", makeMultiTrinket);

// Returns 0 and writes nothing without an output word. The longest value, -2147483648, takes 12
// characters with its terminator and fits the buffer.
int32_t writeInt(VXWord w, int32_t value) {
  if (!w) return 0;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  RMember::output(w) = buf;
  return 1;
}

}  // namespace

// The empty body is enough: a call to it makes the linker take this object file from a library,
// and the static class object above comes with it.
void vxLinkMultiTrinketClass() {}

void VXMultiTrinket::registerBindings() {
  VXTrinket::registerBindings();
  // Runs after the base class has registered its members and before the new ones are added, so
  // these four names lead to the versions that move the children.
  for (const char* name : {"x", "y", "place", "offset"}) removeMember(name);
  addProperty<VXMultiTrinket>("height", nullptr, &VXMultiTrinket::getHeightProp);
  addProperty<VXMultiTrinket>("isCorralled", &VXMultiTrinket::setCorralledProp, &VXMultiTrinket::getCorralledProp);
  addProperty<VXMultiTrinket>("tracking", &VXMultiTrinket::setTrackingProp, &VXMultiTrinket::getTrackingProp);
  addProperty<VXMultiTrinket>("userData", &VXMultiTrinket::setUserDataProp, &VXMultiTrinket::getUserDataProp);
  addProperty<VXMultiTrinket>("width", nullptr, &VXMultiTrinket::getWidthProp);
  addProperty<VXMultiTrinket>("x", &VXMultiTrinket::setXProp, &VXMultiTrinket::getXProp);
  addProperty<VXMultiTrinket>("y", &VXMultiTrinket::setYProp, &VXMultiTrinket::getYProp);
  addMethod<VXMultiTrinket>("addTrinket", &VXMultiTrinket::addTrinketMethod);
  addMethod<VXMultiTrinket>("place", &VXMultiTrinket::placeMethodMulti);
  addMethod<VXMultiTrinket>("offset", &VXMultiTrinket::offsetMethodMulti);
  addMethod<VXMultiTrinket>("removeTrinkets", &VXMultiTrinket::removeTrinketsMethod);
  addEvent("endTracking");
  addEvent("startTracking");
}

int32_t VXMultiTrinket::getHeightProp(VXWord w) { return writeInt(w, bounds().height()); }
int32_t VXMultiTrinket::getWidthProp(VXWord w) { return writeInt(w, bounds().width()); }
int32_t VXMultiTrinket::getCorralledProp(VXWord w) { return writeInt(w, corralled); }
int32_t VXMultiTrinket::getTrackingProp(VXWord w) { return writeInt(w, trackingMode); }
int32_t VXMultiTrinket::getXProp(VXWord w) { return writeInt(w, x()); }
int32_t VXMultiTrinket::getYProp(VXWord w) { return writeInt(w, y()); }

int32_t VXMultiTrinket::setCorralledProp(VXWord w) {
  corralled = vxTextInt(w);
  return 1;
}

int32_t VXMultiTrinket::setTrackingProp(VXWord w) {
  trackingMode = vxTextInt(w);
  return 1;
}

int32_t VXMultiTrinket::setXProp(VXWord w) {
  // The limits in offset may stop the composite short of the requested position.
  setX(vxTextInt(w));
  return 1;
}

int32_t VXMultiTrinket::setYProp(VXWord w) {
  setY(vxTextInt(w));
  return 1;
}

int32_t VXMultiTrinket::setUserDataProp(VXWord w) {
  userData = RMember::textArg(w);
  hasUserData = true;
  return 1;
}

int32_t VXMultiTrinket::getUserDataProp(VXWord w) {
  // Text that was never set leaves the output as it was, though the call still returns 1.
  if (w && hasUserData) RMember::output(w) = userData;
  return 1;
}

int32_t VXMultiTrinket::addTrinketMethod() {
  // Arguments are consumed in order, so all three are read before the early return.
  std::string name = RArgList::next();
  int32_t zOffset = RArgList::nextInt();
  int32_t tag = RArgList::nextInt();
  if (name.empty()) return 1;
  VXObjectID id = VXSymbolTable::global().indexOf(name.c_str());
  // Added by identifier, so the composite only borrows the object; an unknown name or a refused
  // child still returns 1.
  if (id >= 0) addTrinketById(id, zOffset, tag);
  return 1;
}

int32_t VXMultiTrinket::placeMethodMulti() {
  // Read in separate statements, because C++ does not fix the order in which the arguments of one
  // call are evaluated.
  int32_t px = RArgList::nextInt();
  int32_t py = RArgList::nextInt();
  moveTo(px, py);
  return 1;
}

int32_t VXMultiTrinket::offsetMethodMulti() {
  int32_t dx = RArgList::nextInt();
  int32_t dy = RArgList::nextInt();
  offset(dx, dy);
  return 1;
}

int32_t VXMultiTrinket::removeTrinketsMethod() {
  std::string tag = RArgList::next();
  // No tag means all children, whereas the text 0 removes only those tagged 0.
  if (tag.empty()) {
    removeAllTrinkets();
    return 1;
  }
  removeTrinkets(vxTextInt(reinterpret_cast<VXWord>(tag.c_str())));
  return 1;
}
