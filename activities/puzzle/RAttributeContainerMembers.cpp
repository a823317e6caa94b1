// RAttributeContainer: its script members.
#include "activities/puzzle/KitField.h"
#include "activities/puzzle/KitGraphic.h"
#include "activities/puzzle/RAttributeContainer.h"
#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/stage/VXAnimation.h"

void RAttributeContainer::registerBindings() {
  RContainer::registerBindings();
  addFieldProperty(this, "anchorAnswerAtPoint", &RAttributeContainer::anchorAnswerAtPoint);
  // The script name differs from the field name: answerAnchorPointX and answerAnchorPointY stand
  // for answerAnchorX and answerAnchorY.
  addFieldProperty(this, "answerAnchorPointX", &RAttributeContainer::answerAnchorX);
  addFieldProperty(this, "answerAnchorPointY", &RAttributeContainer::answerAnchorY);
  // Read-only, since it passes on a property of the held answer.
  addProperty<RAttributeContainer>("answerProperty", nullptr, &RAttributeContainer::getAnswerPropertyProp);
  addFieldProperty(this, "attribute", &RAttributeContainer::attribute_);
  addFieldProperty(this, "doPixelCompare", &RAttributeContainer::doPixelCompare);
  // The base class implements this property and the two animation methods but leaves binding them
  // to the containers that want them, so they are declared here.
  addProperty<RAttributeContainer>("highlighted", &RAttributeContainer::setHighlightedProp,
                                   &RAttributeContainer::getHighlightedProp);
  addMethod<RAttributeContainer>("playAnimation", &RAttributeContainer::playAnimationMethod);
  addMethod<RAttributeContainer>("stopAnimation", &RAttributeContainer::stopAnimationMethod);
  addMethod<RAttributeContainer>("replacePaletteEntry", &RAttributeContainer::replacePaletteEntryMethod);
}

// The property name is the operand before the receiving variable.
int32_t RAttributeContainer::getAnswerPropertyProp(VXWord w) {
  // The operand is taken before w is tested, so it is used up even when there is nowhere to put
  // the result.
  const std::string name = RArgList::next();
  // Assigns an empty text when no answer is held, so the script's variable does not keep an older
  // value.
  if (w) RMember::output(w) = answerPropertyText(name.c_str());
  return 1;
}

// graphic() is null for the invisible rectangle, so the helper has to cope with a null picture.
int32_t RAttributeContainer::replacePaletteEntryMethod() { return replacePaletteEntryFromArgs(graphic()); }
