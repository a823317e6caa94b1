// The graphic child of the card answers and RGraphicAnswer's members.
#include "activities/puzzle/RGraphicAnswer.h"

#include "activities/puzzle/KitGraphic.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXAnimation.h"

namespace {
// RGraphicTextAnswer puts its text under tag 2, so this number must stay different from that one.
constexpr int32_t kGraphicTag = 1;
}

// Passing solid_ lets a replacement picture keep the flag that was set on the card before.
void RCardAnswer::setGraphic(int32_t id) { replaceGraphic(*this, kGraphicTag, id, home(), solid_); }

// Null when there is no graphic, for instance after an id of 0; looked up afresh each time because
// setGraphic replaces the child.
VXAnimation* RCardAnswer::graphic() { return dynamic_cast<VXAnimation*>(getTrinket(kGraphicTag)); }

int32_t RCardAnswer::graphicFrame() {
  VXAnimation* g = graphic();
  return g ? g->frameNumber() : 0;
}

void RCardAnswer::setGraphicFrame(int32_t n) {
  if (VXAnimation* g = graphic()) g->setFrame(n, false);
}

// Stored even when no graphic exists, so that the next setGraphic can hand it on.
void RCardAnswer::setSolid(int32_t flag) {
  solid_ = flag;
  if (VXAnimation* g = graphic()) g->boundsHitTest = flag;
}

int32_t RCardAnswer::setGraphicFrameProp(VXWord w) { return setGraphicFrame(vxTextInt(w)), 1; }
int32_t RCardAnswer::getGraphicFrameProp(VXWord w) { return vxPutInt(w, graphicFrame()); }
int32_t RCardAnswer::setGraphicIdProp(VXWord w) { return setGraphic(vxTextInt(w)), 1; }
int32_t RCardAnswer::setSolidProp(VXWord w) { return setSolid(vxTextInt(w)), 1; }
int32_t RCardAnswer::getSolidProp(VXWord w) { return vxPutInt(w, solid_); }

int32_t RCardAnswer::playAnimationMethod() { return playForever(graphic()), 1; }
int32_t RCardAnswer::stopAnimationMethod() { return pauseGraphic(graphic()), 1; }

// The card part is complete by now, so home() and solid_, still 0, are ready for setGraphic to
// use.
RGraphicAnswer::RGraphicAnswer(const VXPoint& home, int32_t z, int32_t graphicId) : RCardAnswer(home, z) {
  setGraphic(graphicId);
}

RObject* RGraphicAnswer::clone() const {
  auto* c = new RGraphicAnswer(*this);
  copyMembersTo(c);
  return c;
}

// The card registers nothing itself, so each kind of card lists the shared handlers. They are
// protected, which is why they must be named through RGraphicAnswer and not through RCardAnswer.
void RGraphicAnswer::registerBindings() {
  RAnswer::registerBindings();
  addProperty<RGraphicAnswer>("graphicFrameNumber", &RGraphicAnswer::setGraphicFrameProp,
                              &RGraphicAnswer::getGraphicFrameProp);
  addProperty<RGraphicAnswer>("graphicID", &RGraphicAnswer::setGraphicIdProp, nullptr);
  addProperty<RGraphicAnswer>("isSolid", &RGraphicAnswer::setSolidProp, &RGraphicAnswer::getSolidProp);
  addMethod<RGraphicAnswer>("playAnimation", &RGraphicAnswer::playAnimationMethod);
  addMethod<RGraphicAnswer>("replacePaletteEntry", &RGraphicAnswer::replacePaletteEntryMethod);
  addMethod<RGraphicAnswer>("stopAnimation", &RGraphicAnswer::stopAnimationMethod);
}

// Passes on the helper's own result instead of a fixed 1.
int32_t RGraphicAnswer::replacePaletteEntryMethod() { return replacePaletteEntryFromArgs(graphic()); }
