// RDoubleGraphicTextAnswer: its four children and its members.
#include "activities/puzzle/RDoubleGraphicTextAnswer.h"

#include <algorithm>

#include "activities/puzzle/KitGraphic.h"
#include "activities/puzzle/KitFontOperands.h"
#include "activities/puzzle/KitText.h"
#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/RText.h"

namespace {
// Picture k hangs under child tag k + 1, so 0 gives 1 and 1 gives 2; the text tags start right
// above, so the four children never share a tag.
int32_t graphicTag(int k) { return k + 1; }
// Text 0 gets tag 3 and text 1 gets tag 4.
int32_t textTag(int k) { return k + 3; }
}  // namespace

// Home is the smaller x and the smaller y taken separately, so it may be the corner of neither
// picture: places (100, 40) and (30, 90) give home (30, 40). The places themselves are kept in
// at_, because setGraphic needs them each time a picture is made.
RDoubleGraphicTextAnswer::RDoubleGraphicTextAnswer(const VXPoint& at1, int32_t graphic1Id, const char* text1,
                                                   const VXPoint& at2, int32_t graphic2Id, const char* text2,
                                                   int32_t z)
    : RAnswer(VXPoint(std::min(at1.x, at2.x), std::min(at1.y, at2.y)), z), at_{at1, at2} {
  // Both pictures come before the texts, since the loop below takes each text's box from its
  // picture's bounds.
  setGraphic(0, graphic1Id);
  setGraphic(1, graphic2Id);
  const char* texts[] = {text1, text2};
  for (int k = 0; k < 2; ++k) {
    // The picture's box; without it the answer's, and when that is empty
    // (no picture at all) an empty box at home rather than at the origin.
    VXAnimation* g = graphic(k);
    VXRect box = g ? g->bounds() : bounds();
    if (box.isEmpty()) box = VXRect(home().x, home().y, home().x, home().y);
    // Null words become an empty string. The text is made even without a picture, so that the
    // later font, colour and layout setters have a child to work on.
    addTrinket(new RText(texts[k] ? texts[k] : "", box, nullptr, 0, 0, window()), 1, textTag(k), true);
  }
}

// The defaulted copy constructor carries solid_, the margins, the places and the offsets;
// copyMembersTo then runs on the finished copy. The caller receives a plain pointer from new.
RObject* RDoubleGraphicTextAnswer::clone() const {
  auto* c = new RDoubleGraphicTextAnswer(*this);
  copyMembersTo(c);
  return c;
}

// One picture under the point is enough. A point in the gap between the pictures, or on a text
// that juts out past them, misses even though it may lie inside the answer's bounds.
bool RDoubleGraphicTextAnswer::hitTest(const VXPoint& p) {
  return graphicIsHit(graphic(0), p) || graphicIsHit(graphic(1), p);
}

// The new picture goes to its own place in at_ and not to home, and solid_ is passed along so that
// it starts with the current flag. The text's box was worked out in the constructor and is not
// worked out again here.
void RDoubleGraphicTextAnswer::setGraphic(int k, int32_t id) {
  replaceGraphic(*this, graphicTag(k), id, at_[k], solid_);
}

// Looked up by tag on each call and not cached, so a replaced picture leaves no stale pointer
// behind. The result is null when the child is missing or is of another type, and callers must
// allow for that.
VXAnimation* RDoubleGraphicTextAnswer::graphic(int k) {
  return dynamic_cast<VXAnimation*>(getTrinket(graphicTag(k)));
}

// Null under the same conditions as graphic(k).
RText* RDoubleGraphicTextAnswer::text(int k) { return dynamic_cast<RText*>(getTrinket(textTag(k))); }

// x and y are the whole shift, not a step to add. The stored offset goes to the helper together
// with the new one; no other code in this class changes offsets_, so this call is what keeps the
// value that the offset properties report.
void RDoubleGraphicTextAnswer::setTextOffset(int k, int32_t x, int32_t y) {
  moveTextOffset(text(k), offsets_[k], x, y);
}

// Last step of the three setTextFont methods. The test for "keep" comes before the loop, so -1 or
// 65535, which have the same low 16 bits, changes the font and leaves both colours alone.
void RDoubleGraphicTextAnswer::setTextColor(int32_t colorIndex) {
  if (keepsColour(colorIndex)) return;
  for (int k = 0; k < 2; ++k)
    if (RText* t = text(k)) t->setColorIndex(static_cast<int16_t>(colorIndex));
}

// Both texts receive the same font; the colour follows in a separate pass that looks the texts up
// again.
void RDoubleGraphicTextAnswer::setTextFont(VXFont* font, int32_t colorIndex) {
  for (int k = 0; k < 2; ++k)
    if (RText* t = text(k)) t->setFont(font);
  setTextColor(colorIndex);
}

void RDoubleGraphicTextAnswer::setTextFontByID(int32_t id, int32_t colorIndex) {
  for (int k = 0; k < 2; ++k)
    if (RText* t = text(k)) t->setFontByID(id);
  setTextColor(colorIndex);
}

void RDoubleGraphicTextAnswer::setTextFontByName(const char* name, int32_t style, int32_t size,
                                                 int32_t colorIndex) {
  for (int k = 0; k < 2; ++k)
    if (RText* t = text(k)) t->setFontByName(name, style, size);
  setTextColor(colorIndex);
}

// A false flag means "leave as it is", not "stop": (true, false) followed by (false, true) asks
// both pictures to play.
void RDoubleGraphicTextAnswer::playAnimations(bool first, bool second) {
  const bool chosen[] = {first, second};
  for (int k = 0; k < 2; ++k)
    if (chosen[k]) playForever(graphic(k));
}

// As with playing, a picture whose flag is false is not touched.
void RDoubleGraphicTextAnswer::stopAnimations(bool first, bool second) {
  const bool chosen[] = {first, second};
  for (int k = 0; k < 2; ++k)
    if (chosen[k]) pauseGraphic(graphic(k));
}

// The flag is stored first and for both pictures at once, so a picture that is absent now still
// gets it when setGraphic makes it later. The number is kept as given, not reduced to 0 or 1.
void RDoubleGraphicTextAnswer::setSolid(int32_t flag) {
  solid_ = flag;
  for (int k = 0; k < 2; ++k)
    if (VXAnimation* g = graphic(k)) g->boundsHitTest = flag;
}

// k has to be 0 or 1 and edge 0 to 3, as both index arrays directly. The script side passes them
// as template arguments fixed in registerBindings.
void RDoubleGraphicTextAnswer::setTextMargin(int k, int edge, int32_t m) {
  // The order must agree with the edge numbers in the header and with the second template argument
  // of the margin properties; changing it alone would make "text1MarginLeft" move another edge.
  static constexpr TextEdge kEdges[] = {TextEdge::Bottom, TextEdge::Left, TextEdge::Right, TextEdge::Top};
  moveTextMargin(text(k), kEdges[edge], margins_[k][edge], m);
}

// In the template arguments the first number picks the picture or text, from 0, while the script
// names count from 1. The member templates are defined further down, so they can be instantiated
// in this source file but not from the header alone.
void RDoubleGraphicTextAnswer::registerBindings() {
  RAnswer::registerBindings();
  using T = RDoubleGraphicTextAnswer;
  // The null second function leaves this property without a getter; the two graphic IDs are set up
  // the same way.
  addProperty<T>("font", &T::setFontProp, nullptr);
  addProperty<T>("graphic1FrameNumber", &T::setFrameProp<0>, &T::getFrameProp<0>);
  addProperty<T>("graphic1ID", &T::setGraphicIdProp<0>, nullptr);
  addProperty<T>("graphic1OffsetZ", &T::setOffsetZProp<0>, &T::getOffsetZProp<0>);
  addProperty<T>("graphic2FrameNumber", &T::setFrameProp<1>, &T::getFrameProp<1>);
  addProperty<T>("graphic2ID", &T::setGraphicIdProp<1>, nullptr);
  addProperty<T>("graphic2OffsetZ", &T::setOffsetZProp<1>, &T::getOffsetZProp<1>);
  addProperty<T>("isSolid", &T::setSolidProp, &T::getSolidProp);
  addProperty<T>("textColorIndex", &T::setColorProp, &T::getColorProp);
  addProperty<T>("text1", &T::setTextProp<0>, &T::getTextProp<0>);
  addProperty<T>("text1IsCentering", &T::setCenterProp<0>, &T::getCenterProp<0>);
  addProperty<T>("text1MarginBottom", &T::setMarginProp<0, 0>, &T::getMarginProp<0, 0>);
  addProperty<T>("text1MarginLeft", &T::setMarginProp<0, 1>, &T::getMarginProp<0, 1>);
  addProperty<T>("text1MarginRight", &T::setMarginProp<0, 2>, &T::getMarginProp<0, 2>);
  addProperty<T>("text1MarginTop", &T::setMarginProp<0, 3>, &T::getMarginProp<0, 3>);
  addProperty<T>("text1OffsetX", &T::setOffsetXProp<0>, &T::getOffsetXProp<0>);
  addProperty<T>("text1OffsetY", &T::setOffsetYProp<0>, &T::getOffsetYProp<0>);
  addProperty<T>("text1Wrap", &T::setWrapProp<0>, &T::getWrapProp<0>);
  addProperty<T>("text2", &T::setTextProp<1>, &T::getTextProp<1>);
  addProperty<T>("text2IsCentering", &T::setCenterProp<1>, &T::getCenterProp<1>);
  // The second number is the edge: <1, 0> is text 2's bottom and <1, 2> its right.
  addProperty<T>("text2MarginBottom", &T::setMarginProp<1, 0>, &T::getMarginProp<1, 0>);
  addProperty<T>("text2MarginLeft", &T::setMarginProp<1, 1>, &T::getMarginProp<1, 1>);
  addProperty<T>("text2MarginRight", &T::setMarginProp<1, 2>, &T::getMarginProp<1, 2>);
  addProperty<T>("text2MarginTop", &T::setMarginProp<1, 3>, &T::getMarginProp<1, 3>);
  addProperty<T>("text2OffsetX", &T::setOffsetXProp<1>, &T::getOffsetXProp<1>);
  addProperty<T>("text2OffsetY", &T::setOffsetYProp<1>, &T::getOffsetYProp<1>);
  addProperty<T>("text2Wrap", &T::setWrapProp<1>, &T::getWrapProp<1>);
  addMethod<T>("playAnimations", &T::playAnimationsMethod);
  addMethod<T>("stopAnimations", &T::stopAnimationsMethod);
}

// id; name size; name style size; name style size colour.
int32_t RDoubleGraphicTextAnswer::setFontProp(VXWord w) {
  // The choice given here settles what two operands mean: a name and a size. RGraphicTextAnswer
  // makes the other choice and reads them as an id and a colour.
  KitFontOperands::take(w).applyTo(*this, KitFontOperands::Pair::NameSize);
  return 1;
}

template <int K>
int32_t RDoubleGraphicTextAnswer::setFrameProp(VXWord w) {
  // Without a picture the number is dropped, and the member still returns 1.
  if (VXAnimation* g = graphic(K)) g->setFrame(vxTextInt(w), false);
  return 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getFrameProp(VXWord w) {
  VXAnimation* g = graphic(K);
  return vxPutInt(w, g ? g->frameNumber() : 0);
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setGraphicIdProp(VXWord w) {
  // The comma runs the void call and then yields 1 as the member's result; the one-line setters
  // below use the same form.
  return setGraphic(K, vxTextInt(w)), 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setOffsetZProp(VXWord w) {
  // Keeps the text one step above its picture: 5 puts the picture at 5 and the text at 6. The sum
  // is made in 64 bits because 2147483647 + 1 does not fit an int32_t.
  const int32_t z = vxTextInt(w);
  setTrinketOffsetZ(graphicTag(K), z);
  setTrinketOffsetZ(textTag(K), vxPosition(int64_t{z} + 1));
  return 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getOffsetZProp(VXWord w) {
  // Reports the picture's offset, not the text's, which is one higher; without the picture the
  // answer is 0.
  return vxPutInt(w, graphic(K) ? trinketOffsetZ(graphicTag(K)) : 0);
}
int32_t RDoubleGraphicTextAnswer::setSolidProp(VXWord w) { return setSolid(vxTextInt(w)), 1; }
int32_t RDoubleGraphicTextAnswer::getSolidProp(VXWord w) { return vxPutInt(w, solid_); }
// Unlike setTextColor this has no "keep" value: -1 becomes 65535 after the mask and is stored in
// the texts as -1.
int32_t RDoubleGraphicTextAnswer::setColorProp(VXWord w) {
  for (int k = 0; k < 2; ++k)
    if (RText* t = text(k)) t->setColorIndex(static_cast<int16_t>(vxTextInt(w) & 0xFFFF));
  return 1;
}
// The first text speaks for both, as the colour setters of this class write the same index to
// each.
int32_t RDoubleGraphicTextAnswer::getColorProp(VXWord w) {
  RText* t = text(0);
  return vxPutInt(w, t ? t->colorIndex() : 0);
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setTextProp(VXWord w) {
  if (RText* t = text(K)) t->setText(RMember::textArg(w));
  return 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getTextProp(VXWord w) {
  RText* t = text(K);
  // A null w means that nobody wants the result, so nothing is written. A missing text reads as an
  // empty string.
  if (w) RMember::output(w) = t ? t->text() : std::string();
  return 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setCenterProp(VXWord w) {
  if (RText* t = text(K)) t->setCenter(vxTextInt(w));
  return 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getCenterProp(VXWord w) {
  RText* t = text(K);
  return vxPutInt(w, t ? t->center() : 0);
}
template <int K, int E>
int32_t RDoubleGraphicTextAnswer::setMarginProp(VXWord w) {
  return setTextMargin(K, E, vxTextInt(w)), 1;
}
template <int K, int E>
int32_t RDoubleGraphicTextAnswer::getMarginProp(VXWord w) {
  // Comes from the stored margin, so it answers even when the text child is gone.
  return vxPutInt(w, margins_[K][E]);
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setOffsetXProp(VXWord w) {
  // The other axis is passed back unchanged: with an offset of (4, 7), setting X to 10 gives (10,
  // 7).
  return setTextOffset(K, vxTextInt(w), offsets_[K].y), 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getOffsetXProp(VXWord w) {
  return vxPutInt(w, offsets_[K].x);
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setOffsetYProp(VXWord w) {
  return setTextOffset(K, offsets_[K].x, vxTextInt(w)), 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getOffsetYProp(VXWord w) {
  return vxPutInt(w, offsets_[K].y);
}
template <int K>
int32_t RDoubleGraphicTextAnswer::setWrapProp(VXWord w) {
  if (RText* t = text(K)) t->setWrap(vxTextInt(w));
  return 1;
}
template <int K>
int32_t RDoubleGraphicTextAnswer::getWrapProp(VXWord w) {
  RText* t = text(K);
  return vxPutInt(w, t ? t->wrap() : 0);
}

// "a": the first when a is a non-zero number; "a b": both; "" b: the second.
void RDoubleGraphicTextAnswer::selection(bool& first, bool& second) {
  // Both operands are taken at once and in this order, because declarators in one declaration are
  // evaluated from left to right.
  const std::string a = RArgList::next(), b = RArgList::next();
  // The value of the first operand counts only when it stands alone: "0" selects nothing and "3"
  // selects the first, but "0" with "0" selects both, since with a second operand the test is just
  // for text being present.
  first = b.empty() ? !a.empty() && vxTextInt(a.c_str()) != 0 : !a.empty();
  second = !b.empty();
}

int32_t RDoubleGraphicTextAnswer::playAnimationsMethod() {
  bool first = false, second = false;
  selection(first, second);
  playAnimations(first, second);
  return 1;
}

int32_t RDoubleGraphicTextAnswer::stopAnimationsMethod() {
  bool first = false, second = false;
  selection(first, second);
  stopAnimations(first, second);
  return 1;
}
