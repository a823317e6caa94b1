// RGraphicTextAnswer: a card with a box text on its graphic.
#include <string>

#include "activities/puzzle/RGraphicAnswer.h"
#include "activities/puzzle/KitFontOperands.h"
#include "activities/puzzle/KitGraphic.h"
#include "activities/puzzle/KitText.h"
#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/RText.h"

namespace {
// Tag 1 belongs to the graphic that RCardAnswer keeps.
constexpr int32_t kTextTag = 2;
}  // namespace

RGraphicTextAnswer::RGraphicTextAnswer(const VXPoint& home, int32_t z, int32_t graphicId, const char* text)
    : RCardAnswer(home, z) {
  // Has to come before bounds() is read below, since the text's box is taken from the card with
  // its graphic in place.
  setGraphic(graphicId);
  // The box is the card's; without a graphic the answer's bounds are empty
  // (at the stage origin), and the text waits in an empty box at home.
  VXRect box = bounds();
  // Here home is the constructor's parameter, which hides the method of that name. The box has no
  // width or height: home (50, 60) gives left and right 50, top and bottom 60.
  if (box.isEmpty()) box = VXRect(home.x, home.y, home.x, home.y);
  // Made in either case, with null words as an empty string, so that textChild() finds a child for
  // later settings.
  addTrinket(new RText(text ? text : "", box, nullptr, 0, 0, window()), 1, kTextTag, true);
}

// The margins and the offset travel with the copy constructor, so the copy's next margin or offset
// change is measured from the same values as the original's.
RObject* RGraphicTextAnswer::clone() const {
  auto* c = new RGraphicTextAnswer(*this);
  copyMembersTo(c);
  return c;
}

// The text does not widen the touch area: a point on words that reach past the graphic misses.
bool RGraphicTextAnswer::hitTest(const VXPoint& p) { return graphicIsHit(graphic(), p); }

// Null when no child has the tag or the child is not a text; the methods below then do nothing or
// report a zero or empty value.
RText* RGraphicTextAnswer::textChild() { return dynamic_cast<RText*>(getTrinket(kTextTag)); }

// Returns a string of its own, so the caller may keep it after the text changes. An empty result
// can mean either empty words or no text child.
std::string RGraphicTextAnswer::text() {
  RText* t = textChild();
  return t ? t->text() : std::string();
}

void RGraphicTextAnswer::setText(const char* text) {
  if (RText* t = textChild()) t->setText(text ? text : "");
}

// Shared end of the three font setters; an index whose low 16 bits are all set leaves the colour
// as it was. The textColorIndex property does not come through here.
void RGraphicTextAnswer::setTextColor(int32_t colorIndex) {
  RText* t = textChild();
  if (t && !keepsColour(colorIndex)) t->setColorIndex(static_cast<int16_t>(colorIndex));
}

// The font goes first and the colour second, each with its own lookup of the child.
void RGraphicTextAnswer::setTextFont(VXFont* font, int32_t colorIndex) {
  if (RText* t = textChild()) t->setFont(font);
  setTextColor(colorIndex);
}

void RGraphicTextAnswer::setTextFontByID(int32_t id, int32_t colorIndex) {
  if (RText* t = textChild()) t->setFontByID(id);
  setTextColor(colorIndex);
}

void RGraphicTextAnswer::setTextFontByName(const char* name, int32_t style, int32_t size, int32_t colorIndex) {
  if (RText* t = textChild()) t->setFontByName(name, style, size);
  setTextColor(colorIndex);
}

// The stored margin goes along with the new one so that the edge can move by the difference: from
// 4 to 10 it moves 6 further in. Setting the same margin twice therefore moves nothing the second
// time. The other three edges work alike.
void RGraphicTextAnswer::setTextMarginBottom(int32_t m) {
  moveTextMargin(textChild(), TextEdge::Bottom, marginBottom_, m);
}
void RGraphicTextAnswer::setTextMarginLeft(int32_t m) { moveTextMargin(textChild(), TextEdge::Left, marginLeft_, m); }
void RGraphicTextAnswer::setTextMarginRight(int32_t m) {
  moveTextMargin(textChild(), TextEdge::Right, marginRight_, m);
}
void RGraphicTextAnswer::setTextMarginTop(int32_t m) { moveTextMargin(textChild(), TextEdge::Top, marginTop_, m); }

// Measured from where the text was made, not from where it is now, so setting (5, 0) twice leaves
// it shifted by 5 and not by 10.
void RGraphicTextAnswer::setTextOffset(int32_t x, int32_t y) { moveTextOffset(textChild(), textOffset_, x, y); }

// The graphic and animation handlers come from RCardAnswer and are registered here under this
// class; the text handlers are its own.
void RGraphicTextAnswer::registerBindings() {
  RAnswer::registerBindings();
  using T = RGraphicTextAnswer;
  addProperty<T>("font", &T::setFontProp, nullptr);
  addProperty<T>("graphicFrameNumber", &T::setGraphicFrameProp, &T::getGraphicFrameProp);
  addProperty<T>("graphicID", &T::setGraphicIdProp, nullptr);
  addProperty<T>("isSolid", &T::setSolidProp, &T::getSolidProp);
  addProperty<T>("text", &T::setTextProp, &T::getTextProp);
  addProperty<T>("textColorIndex", &T::setTextColorProp, &T::getTextColorProp);
  addProperty<T>("textIsCentering", &T::setCenteringProp, &T::getCenteringProp);
  addProperty<T>("textMarginBottom", &T::setMarginBottomProp, &T::getMarginBottomProp);
  addProperty<T>("textMarginLeft", &T::setMarginLeftProp, &T::getMarginLeftProp);
  addProperty<T>("textMarginRight", &T::setMarginRightProp, &T::getMarginRightProp);
  addProperty<T>("textMarginTop", &T::setMarginTopProp, &T::getMarginTopProp);
  addProperty<T>("textOffsetX", &T::setOffsetXProp, &T::getOffsetXProp);
  addProperty<T>("textOffsetY", &T::setOffsetYProp, &T::getOffsetYProp);
  addProperty<T>("textWrap", &T::setWrapProp, &T::getWrapProp);
  addMethod<T>("playAnimation", &T::playAnimationMethod);
  addMethod<T>("stopAnimation", &T::stopAnimationMethod);
}

// The operands before the last come through the argument list: id; id
// colour; name style size; name style size colour.
int32_t RGraphicTextAnswer::setFontProp(VXWord w) {
  // Two operands are read as an id and a colour here, while RDoubleGraphicTextAnswer reads two as
  // a name and a size.
  KitFontOperands::take(w).applyTo(*this, KitFontOperands::Pair::IdColour);
  return 1;
}

int32_t RGraphicTextAnswer::setTextProp(VXWord w) { return setText(RMember::textArg(w)), 1; }
int32_t RGraphicTextAnswer::getTextProp(VXWord w) {
  // Nothing is written when the caller passes no place for the result.
  if (w) RMember::output(w) = text();
  return 1;
}
// Writes the index straight to the text without the "keep" test, so -1 is stored here, whereas the
// font setters skip it.
int32_t RGraphicTextAnswer::setTextColorProp(VXWord w) {
  if (RText* t = textChild()) t->setColorIndex(static_cast<int16_t>(vxTextInt(w) & 0xFFFF));
  return 1;
}
// 0 stands both for colour index 0 and for a missing text.
int32_t RGraphicTextAnswer::getTextColorProp(VXWord w) {
  RText* t = textChild();
  return vxPutInt(w, t ? t->colorIndex() : 0);
}
int32_t RGraphicTextAnswer::setCenteringProp(VXWord w) {
  if (RText* t = textChild()) t->setCenter(vxTextInt(w));
  return 1;
}
int32_t RGraphicTextAnswer::getCenteringProp(VXWord w) {
  RText* t = textChild();
  return vxPutInt(w, t ? t->center() : 0);
}
int32_t RGraphicTextAnswer::setWrapProp(VXWord w) {
  if (RText* t = textChild()) t->setWrap(vxTextInt(w));
  return 1;
}
int32_t RGraphicTextAnswer::getWrapProp(VXWord w) {
  RText* t = textChild();
  return vxPutInt(w, t ? t->wrap() : 0);
}
// This and the margin setters below read the operand as a number and return 1 whether or not a
// text exists.
int32_t RGraphicTextAnswer::setMarginBottomProp(VXWord w) { return setTextMarginBottom(vxTextInt(w)), 1; }
// Read from the member and not worked out from the text's box.
int32_t RGraphicTextAnswer::getMarginBottomProp(VXWord w) { return vxPutInt(w, marginBottom_); }
int32_t RGraphicTextAnswer::setMarginLeftProp(VXWord w) { return setTextMarginLeft(vxTextInt(w)), 1; }
int32_t RGraphicTextAnswer::getMarginLeftProp(VXWord w) { return vxPutInt(w, marginLeft_); }
int32_t RGraphicTextAnswer::setMarginRightProp(VXWord w) { return setTextMarginRight(vxTextInt(w)), 1; }
int32_t RGraphicTextAnswer::getMarginRightProp(VXWord w) { return vxPutInt(w, marginRight_); }
int32_t RGraphicTextAnswer::setMarginTopProp(VXWord w) { return setTextMarginTop(vxTextInt(w)), 1; }
int32_t RGraphicTextAnswer::getMarginTopProp(VXWord w) { return vxPutInt(w, marginTop_); }
// Only x changes; the stored y is handed back in, so (4, 7) with 10 becomes (10, 7).
int32_t RGraphicTextAnswer::setOffsetXProp(VXWord w) { return setTextOffset(vxTextInt(w), textOffset_.y), 1; }
int32_t RGraphicTextAnswer::getOffsetXProp(VXWord w) { return vxPutInt(w, textOffset_.x); }
int32_t RGraphicTextAnswer::setOffsetYProp(VXWord w) { return setTextOffset(textOffset_.x, vxTextInt(w)), 1; }
int32_t RGraphicTextAnswer::getOffsetYProp(VXWord w) { return vxPutInt(w, textOffset_.y); }
