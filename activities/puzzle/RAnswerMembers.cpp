// RAnswer: its script members and the global commands that set the sounds
// of answers made afterwards.
#include <string>

#include "activities/puzzle/KitField.h"
#include "activities/puzzle/RAnswer.h"
#include "engine/object/RArgList.h"
#include "engine/script/VXScriptCommand.h"

namespace {

// Each command's one operand, a signed decimal number kept as 16 bits.
template <uint16_t* Sound>
int32_t setDefaultSound(VXWord) {
  *Sound = static_cast<uint16_t>(RArgList::nextInt());
  return 0;
}

}  // namespace

// Affects the class-wide defaults, which the RAnswer constructor reads; an answer's own sounds are
// changed through its properties.
void RAnswer::registerGlobalCommands() {
  struct Command {
    const char* name;
    VXStaticFunctor::Function handler;
  };
  // The variable to set is a template argument, so one function body serves the three commands
  // without carrying any state. The operand is cut to 16 bits: 65537 is stored as 1, and 65536 as
  // 0, which playSound takes as no sound.
  const Command commands[] = {
      {"SetAnswerGoHomeSound", setDefaultSound<&RAnswer::defaultGoHomeSound>},
      {"SetAnswerPickUpSound", setDefaultSound<&RAnswer::defaultPickUpSound>},
      {"SetAnswerSnapSound", setDefaultSound<&RAnswer::defaultSnapSound>},
  };
  for (const Command& c : commands) {
    VXStaticFunctor f(c.handler);
    VXScriptCommand::registerCommand(c.name, &f);
  }
}

// Plain fields are bound directly, so setting an inset or a sound changes nothing else at that
// moment. Members that must move the answer, convert a value or compute one go through a setter
// and getter pair.
void RAnswer::registerBindings() {
  VXMultiTrinket::registerBindings();
  addFieldProperty(this, "attribute", &RAnswer::attribute_);
  addFieldProperty(this, "extraBottom", &RAnswer::extraBottom);
  addFieldProperty(this, "extraLeft", &RAnswer::extraLeft);
  addFieldProperty(this, "extraRight", &RAnswer::extraRight);
  addFieldProperty(this, "extraTop", &RAnswer::extraTop);
  addFieldProperty(this, "goHomeSound", &RAnswer::goHomeSound);
  addProperty<RAnswer>("homeX", &RAnswer::setHomeXProp, &RAnswer::getHomeXProp);
  addProperty<RAnswer>("homeY", &RAnswer::setHomeYProp, &RAnswer::getHomeYProp);
  addProperty<RAnswer>("hotPointX", &RAnswer::setHotPointXProp, &RAnswer::getHotPointXProp);
  addProperty<RAnswer>("hotPointY", &RAnswer::setHotPointYProp, &RAnswer::getHotPointYProp);
  // There is no setter, because the value follows from the container link and changes through
  // setContainer or the container's end.
  addProperty<RAnswer>("isUsed", nullptr, &RAnswer::getIsUsedProp);
  addProperty<RAnswer>("isUsingHotPoint", &RAnswer::setUsingHotPointProp, &RAnswer::getUsingHotPointProp);
  addFieldProperty(this, "pickUpSound", &RAnswer::pickUpSound);
  addFieldProperty(this, "snapSound", &RAnswer::snapSound);
  addProperty<RAnswer>("value", &RAnswer::setValueProp, &RAnswer::getValueProp);
  // These names must match the strings that deliver and setContainer pass to sendEvent.
  addEvent("addedToContainer");
  addEvent("dropped");
  addEvent("pickedUp");
  addEvent("removedFromContainer");
}

// Setting one home coordinate moves the answer along that axis at once and leaves the other alone.
// Neither the carried flag nor the go-home sound plays a part.
int32_t RAnswer::setHomeXProp(VXWord w) {
  home_.x = vxTextInt(w);
  setX(home_.x);
  return 1;
}

int32_t RAnswer::setHomeYProp(VXWord w) {
  home_.y = vxTextInt(w);
  setY(home_.y);
  return 1;
}

// Read in stage coordinates, stored as the offset from the answer's position:
// a value read and set again moves the hot point by the answer's position.
int32_t RAnswer::setHotPointXProp(VXWord w) { return hotPoint_.x = vxTextInt(w), 1; }
int32_t RAnswer::setHotPointYProp(VXWord w) { return hotPoint_.y = vxTextInt(w), 1; }
// Containers read this property and compare it with their own bounds, so it has to be in stage
// coordinates. An answer at x 100 with an offset of 20 gives 120; writing 30 makes the offset 30,
// and the next read gives 130.
int32_t RAnswer::getHotPointXProp(VXWord w) { return vxPutInt(w, hotPoint().x); }
int32_t RAnswer::getHotPointYProp(VXWord w) { return vxPutInt(w, hotPoint().y); }
int32_t RAnswer::getHomeXProp(VXWord w) { return vxPutInt(w, home_.x); }
int32_t RAnswer::getHomeYProp(VXWord w) { return vxPutInt(w, home_.y); }
int32_t RAnswer::getIsUsedProp(VXWord w) { return vxPutInt(w, isUsed()); }
// The comma stores the value first and then yields 1 as the result, as in the other one-line
// setters here.
int32_t RAnswer::setUsingHotPointProp(VXWord w) { return usingHotPoint_ = vxTextInt(w), 1; }
int32_t RAnswer::getUsingHotPointProp(VXWord w) { return vxPutInt(w, usingHotPoint_); }
int32_t RAnswer::setValueProp(VXWord w) { return value_ = vxTextInt(w), 1; }
int32_t RAnswer::getValueProp(VXWord w) { return vxPutInt(w, value_); }
