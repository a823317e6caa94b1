// RStackingContainer: its two forms, the pile, and its members.
#include "activities/puzzle/RStackingContainer.h"

#include "activities/puzzle/KitField.h"
#include "engine/object/VXMemberNumbers.h"

namespace {
// Piles answers by measuring them: stackLevel takes the held heights off the bottom edge,
// placeAnswer snaps an answer onto that level, and onAnswerRemoved closes the gap one leaves.
// Coordinates grow downwards, so a higher answer has a smaller top. Sums and differences are made
// in 64 bits and narrowed through vxPosition.
int64_t innerHeight(RAnswer* a) {
  const VXRect r = a->innerRect();
  return int64_t{r.bottom} - r.top;
}
}  // namespace

RStackingContainer::RStackingContainer(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t z,
                                       int32_t v, int32_t count)
    : RContainer(z), solvedAnswerCount(count), value(v) {
  setBoundsRect(VXRect(left, top, right, bottom));
  markDirty(0);
}

RStackingContainer::RStackingContainer(int32_t graphicId, int32_t x, int32_t y, int32_t z, int32_t v,
                                       int32_t count)
    : RContainer(z), solvedAnswerCount(count), value(v) {
  makeGraphic(graphicId, x, y);
}

RStackingContainer::RStackingContainer(const RStackingContainer& o)
    : RContainer(o),
      solvedAnswerCount(o.solvedAnswerCount),
      value(o.value),
      droppedSound(o.droppedSound) {}

RObject* RStackingContainer::clone() const {
  auto* copy = new RStackingContainer(*this);
  copyMembersTo(copy);
  return copy;
}

// With a bottom edge at 300 and held heights of 40 and 60, the level is 200. placeAnswer passes
// the answer itself as except, so one that is already listed isn't stacked on its own height.
int32_t RStackingContainer::stackLevel(RAnswer* except) {
  int64_t level = bounds().bottom;
  for (const ObjectRef& ref : answers()) {
    RAnswer* a = resolveAnswer(ref);
    if (a && a != except && innerHeight(a) > 0) level -= innerHeight(a);
  }
  return vxPosition(level);
}

bool RStackingContainer::hitTest(RAnswer* answer, int32_t* score) { return fitsInColumn(answer, score); }
bool RStackingContainer::isFull() { return columnIsFull(); }

// Answers that no longer resolve or have no "value" property add nothing.
int32_t RStackingContainer::answerValue() {
  int64_t sum = 0;
  for (const ObjectRef& ref : answers())
    if (RAnswer* a = resolveAnswer(ref))
      if (const auto text = a->getProperty("value")) sum += vxTextInt(text->c_str());
  return vxPosition(sum);
}

bool RStackingContainer::isSolved() {
  // An empty pile adds up to 0, so it is solved when value is 0 and the count is 0 or -1.
  return answerValue() == value && (solvedAnswerCount == -1 || solvedAnswerCount == answerCount());
}

void RStackingContainer::placeAnswer(RAnswer* answer) {
  if (!answer) return;
  const int64_t h = innerHeight(answer);
  const int32_t level = stackLevel(answer);
  // At level 200 a height of 50 gives a top of 150; an answer without positive height gets a flat
  // rectangle on the level.
  const int32_t top = h > 0 ? vxPosition(level - h) : level;
  answer->snapToRect(bounds().left, top, bounds().right, level);
}

// Uses the removed answer's rectangle to find the gap, so it must run before that answer is moved
// away. If one with top 150 and height 50 leaves, an answer at top 110 drops to 160 and one at 200
// stays.
void RStackingContainer::onAnswerRemoved(RAnswer* answer, bool held) {
  if (!answer || !held) return;
  const int64_t h = innerHeight(answer);
  const int32_t top = answer->innerRect().top;
  bool moved = false;
  auto life = lifeToken();
  // Copied: an answer's move may run scripts that change the list.
  const std::vector<ObjectRef> pile = answers();
  for (const ObjectRef& ref : pile) {
    RAnswer* a = resolveAnswer(ref);
    if (!a || a->innerRect().top >= top) continue;
    int32_t dx = 0, dy = vxPosition(h);
    a->offset(dx, dy);
    moved = true;
    // A script run by the move may have deleted this container, after which no member,
    // droppedSound included, may be touched.
    if (life.expired()) return;
  }
  // One sound for the whole drop, and only if something moved; 0xFFFF means none.
  if (moved && droppedSound != 0xFFFF && playSoundHook()) playSoundHook()(droppedSound, nullptr, 0);
}

void RStackingContainer::registerBindings() {
  RContainer::registerBindings();
  using T = RStackingContainer;
  addProperty<T>("answerValue", nullptr, &T::getAnswerValueProp);
  addFieldProperty(this, "droppedSound", &T::droppedSound);
  addProperty<T>("highlighted", &T::setHighlightedProp, &T::getHighlightedProp);
  addFieldProperty(this, "solvedAnswerCount", &T::solvedAnswerCount);
  addFieldProperty(this, "value", &T::value);
  addMethod<T>("playAnimation", &T::playAnimationMethod);
  addMethod<T>("stopAnimation", &T::stopAnimationMethod);
}

int32_t RStackingContainer::getAnswerValueProp(VXWord w) { return vxPutInt(w, answerValue()); }
