// RAttributeContainer: its two forms, the three hit tests, placing the
// answer, and the full and solved tests.
#include "activities/puzzle/RAttributeContainer.h"

#include <algorithm>

#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"

RAttributeContainer::RAttributeContainer(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t z,
                                         const char* attribute)
    : RContainer(z), attribute_(attribute ? attribute : "") {
  // This form has no child to give it a size, so the rectangle is set directly.
  setBoundsRect(VXRect(left, top, right, bottom));
  markDirty(0);
}

RAttributeContainer::RAttributeContainer(int32_t graphicId, int32_t x, int32_t y, int32_t z, const char* attribute)
    : RContainer(z), attribute_(attribute ? attribute : "") {
  // When no graphic can be loaded the container has no picture child, and hitTest falls back to
  // the tests that work on rectangles.
  makeGraphic(graphicId, x, y);
}

RAttributeContainer::RAttributeContainer(const RAttributeContainer& o)
    : RContainer(o),
      anchorAnswerAtPoint(o.anchorAnswerAtPoint),
      doPixelCompare(o.doPixelCompare),
      answerAnchorX(o.answerAnchorX),
      answerAnchorY(o.answerAnchorY),
      attribute_(o.attribute_) {}

RObject* RAttributeContainer::clone() const {
  auto* copy = new RAttributeContainer(*this);
  copyMembersTo(copy);
  return copy;
}

// Answers are read through their script properties as text. A missing property counts as 0, so an
// answer without "isUsingHotPoint" is tested by its rectangle.
int32_t RAttributeContainer::answerNumber(RAnswer* answer, const char* property) {
  const auto text = answer->getProperty(property);
  return text ? vxTextInt(text->c_str()) : 0;
}

bool RAttributeContainer::carries(RAnswer* answer, const std::string& attribute) {
  const auto text = answer->getProperty("attribute");
  // The match is exact, including case. An answer that lacks the property matches nothing, not
  // even an empty container attribute.
  return text && *text == attribute;
}

bool RAttributeContainer::usesHotPoint(RAnswer* answer) { return answerNumber(answer, "isUsingHotPoint") != 0; }

VXPoint RAttributeContainer::hotPointOf(RAnswer* answer) {
  return VXPoint(answerNumber(answer, "hotPointX"), answerNumber(answer, "hotPointY"));
}

bool RAttributeContainer::hitTest(RAnswer* answer, int32_t* score) {
  if (!answer || !score) return false;
  // The place is open when no held answer still exists, so one whose answer was deleted can take
  // another. The tests below still work out a score when it is closed.
  const bool open = isEnabled() && !firstAnswer();
  bool accepted = false;
  VXAnimation* picture = doPixelCompare ? graphic() : nullptr;
  if (picture) {
    // The graphic itself: as a child of a container that the mouse passes
    // through it is not touchy, which the composite's own test wants.
    const bool hit = picture->isVisible() && picture->hitTest(hotPointOf(answer));
    *score = hit ? 1 : 0;
    accepted = open && hit;
  } else if (usesHotPoint(answer)) {
    const VXRect& b = bounds();
    // An empty rectangle is ruled out before the point is tested.
    const bool hit = !b.isExactlyEmpty() && b.contains(hotPointOf(answer));
    *score = hit ? 1 : 0;
    accepted = open && hit;
  } else {
    // Acceptance and score use different measures: the score counts the inner rectangle alone.
    // With bounds 0, 0, 100, 100 and an inner rectangle 80, 90, 180, 190 the score is 20 * 10 =
    // 200.
    accepted = open && answer->intersectsRect(bounds());
    *score = overlapArea(bounds(), answer->innerRect());
  }
  // A wrong answer is refused whichever test ran, but its score stays as computed, so callers must
  // look at the result as well.
  if (rejectIncorrectAnswers() && !carries(answer, attribute_)) accepted = false;
  return accepted;
}

// Where the answer goes: centred in the container, or (anchored) a rectangle
// of the answer's size with its hot point, or without one its top-left
// corner, on the anchor point.
VXRect RAttributeContainer::targetFor(RAnswer* answer, bool hot) {
  if (!anchorAnswerAtPoint) return bounds();
  VXRect r = answer->bounds();
  if (r.isExactlyEmpty()) return r;
  const VXPoint from = hot ? hotPointOf(answer) : VXPoint(r.left, r.top);
  // Shifts the rectangle by the distance from the reference point to the anchor. For a container
  // at x 200 with answerAnchorX 50, and an answer at 100 whose hot point is at 130, the shift is
  // 250 - 130 = 120: the rectangle starts at 220 and the hot point lands on 250.
  r.offset(vxPosition(int64_t{x()} + answerAnchorX - from.x), vxPosition(int64_t{y()} + answerAnchorY - from.y));
  return r;
}

void RAttributeContainer::placeAnswer(RAnswer* answer) {
  if (!answer) return;
  // Worked out before the move, since the hot point is read at the answer's present position.
  const VXRect r = targetFor(answer, usesHotPoint(answer));
  auto life = answer->lifeToken();
  answer->snapToRect(r.left, r.top, r.right, r.bottom);
  if (life.expired()) return;
  // One above the container, so that the answer is not hidden behind its picture.
  answer->setZ(z() + 1);
  // isSolved looks in the answer list, so this relies on the reference having been inserted before
  // placeAnswer is called, as RContainer::append does.
  if (lockCorrectAnswers() && isSolved()) answer->disable();
}

// Counts answers that still exist, so deleting the held one makes the container not full again
// without a call to removeAnswer.
bool RAttributeContainer::isFull() { return liveAnswerCount() == 1; }

bool RAttributeContainer::isSolved() {
  RAnswer* held = firstAnswer();
  return held && carries(held, attribute_);
}

std::string RAttributeContainer::answerPropertyText(const char* name) {
  RAnswer* held = firstAnswer();
  if (!held || !name) return "";
  return held->getProperty(name).value_or("");
}
