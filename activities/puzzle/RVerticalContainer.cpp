// RVerticalContainer: its two forms, the column and its members.
#include "activities/puzzle/RVerticalContainer.h"

#include "activities/puzzle/KitField.h"
#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"

namespace {

// Keeps a column of answers in height order. placeAnswer splits the held answers around the drop,
// pushes both groups clear, puts the answer back in the list, renews the z order and finally fits
// the column between the container's edges. arrangement joins the attributes in that list order,
// and isSolved compares the result with the registered strings. Moves go through this helper,
// where a negative distance means up.
void moveDown(RAnswer* a, int64_t by) {
  int32_t dx = 0, dy = vxPosition(by);
  a->offset(dx, dy);
}

}  // namespace

RVerticalContainer::RVerticalContainer(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t z)
    : RContainer(z) {
  setBoundsRect(VXRect(left, top, right, bottom));
  markDirty(0);
}

RVerticalContainer::RVerticalContainer(int32_t graphicId, int32_t x, int32_t y, int32_t z) : RContainer(z) {
  makeGraphic(graphicId, x, y);
}

RObject* RVerticalContainer::clone() const {
  auto* copy = new RVerticalContainer(*this);
  copyMembersTo(copy);
  return copy;
}

// The comparison is strict: a held answer with the same top as the added one doesn't stay before
// it.
bool RVerticalContainer::staysBefore(RAnswer* held, RAnswer* added) {
  return held && added && held->innerRect().top < added->innerRect().top;
}

bool RVerticalContainer::hitTest(RAnswer* answer, int32_t* score) { return fitsInColumn(answer, score); }
bool RVerticalContainer::isFull() { return columnIsFull(); }

// Nothing separates the attributes, so "ab" then "c" reads the same as "a" then "bc".
std::string RVerticalContainer::arrangement() {
  std::string text;
  for (const ObjectRef& ref : answers())
    if (RAnswer* a = resolveAnswer(ref))
      if (const auto attribute = a->getProperty("attribute")) text += *attribute;
  return text;
}

// The match must be exact. With no strings registered the column is never solved.
bool RVerticalContainer::isSolved() {
  const std::string now = arrangement();
  for (const std::string& m : matches_)
    if (m == now) return true;
  return false;
}

void RVerticalContainer::setDeltaZ(int32_t d) {
  deltaZ_ = d;
  restackZ();
}

void RVerticalContainer::restackZ() {
  const int64_t n = answerCount();
  int64_t z0 = int64_t{z()} + 1;
  // A negative step starts high enough to keep the answers above the container. With z 10 and
  // three answers, a step of 2 gives 11, 13, 15, and a step of -2 starts at 17 and gives 17, 15,
  // 13.
  if (deltaZ_ < 0) z0 -= int64_t{deltaZ_} * n;
  int64_t i = 0;
  for (const ObjectRef& ref : answers()) {
    if (RAnswer* a = resolveAnswer(ref)) a->setZ(vxPosition(z0 + i * deltaZ_));
    ++i;
  }
}

void RVerticalContainer::placeAnswer(RAnswer* answer) {
  if (!answer) return;
  // Saved before anything moves: the pushes and the final snap all work from where the answer was
  // dropped.
  const VXRect start = answer->innerRect();
  std::vector<ObjectRef>& list = answerList();
  ObjectRef mine;
  bool held = false;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (resolveAnswer(*it) == answer) {
      // Taken out of the list so that the answer isn't treated as its own neighbour; the reference
      // is kept for putting it back.
      mine = *it;
      list.erase(it);
      held = true;
      break;
    }
  // The neighbours above the drop are those whose middle lies above its top.
  std::vector<RAnswer*> above, below;
  size_t split = 0;
  for (; split < list.size(); ++split) {
    RAnswer* a = resolveAnswer(list[split]);
    if (!a) break;
    const VXRect r = a->innerRect();
    // For a drop with top 100, a neighbour from 60 to 120 has its middle at 90 and counts as
    // above; one from 90 to 130 has it at 110 and counts as below.
    if ((int64_t{r.top} + r.bottom) / 2 >= start.top) break;
    above.push_back(a);
  }
  for (size_t i = split; i < list.size(); ++i) below.push_back(resolveAnswer(list[i]));
  bool moved = false;
  int64_t limit = start.top;
  // Works outwards from the nearest neighbour and stops at the first gap, as those beyond needn't
  // move. With a limit of 100, the neighbour from 60 to 120 goes up 20, and 40 is the limit for
  // the next.
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    if ((*it)->innerRect().bottom < limit) break;
    moveDown(*it, limit - (*it)->innerRect().bottom);
    moved = true;
    limit = (*it)->innerRect().top;
  }
  limit = start.bottom;
  for (RAnswer* a : below) {
    if (!a || a->innerRect().top >= limit) break;
    moveDown(a, limit - a->innerRect().top);
    moved = true;
    limit = a->innerRect().bottom;
  }
  // Takes the container's full width but keeps the height at which it was dropped.
  answer->snapToRect(x(), start.top, bounds().right, start.bottom);
  // Follows the snap so that the order is judged by the final position, and precedes restackZ so
  // that the answer is counted and gets its z.
  if (held) insertOrdered(mine, answer);
  restackZ();
  // Into the container: down from its top edge, then up from its bottom edge.
  int64_t y = bounds().top;
  for (const ObjectRef& ref : list) {
    RAnswer* a = resolveAnswer(ref);
    if (!a) continue;
    if (a->innerRect().top < y) {
      moveDown(a, y - a->innerRect().top);
      moved = true;
    }
    y = a->innerRect().bottom;
  }
  // This pass runs last, so the bottom edge wins when the column is too tall: two answers of 60 in
  // a container from 0 to 100 end at -20 to 40 and 40 to 100.
  y = bounds().bottom;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    RAnswer* a = resolveAnswer(*it);
    if (!a) continue;
    if (a->innerRect().bottom > y) {
      moveDown(a, y - a->innerRect().bottom);
      moved = true;
    }
    y = a->innerRect().top;
  }
  if (moved && slideSound != 0 && playSoundHook()) playSoundHook()(slideSound, nullptr, 0);
}

void RVerticalContainer::registerBindings() {
  RContainer::registerBindings();
  using T = RVerticalContainer;
  addProperty<T>("answerMatchString", nullptr, &T::getMatchStringProp);
  addProperty<T>("deltaZ", &T::setDeltaZProp, &T::getDeltaZProp);
  addProperty<T>("highlighted", &T::setHighlightedProp, &T::getHighlightedProp);
  addFieldProperty(this, "slideSound", &T::slideSound);
  addMethod<T>("addAnswerMatch", &T::addAnswerMatchMethod);
  addMethod<T>("dumpAnswerMatches", &T::dumpAnswerMatchesMethod);
  addMethod<T>("playAnimation", &T::playAnimationMethod);
  addMethod<T>("stopAnimation", &T::stopAnimationMethod);
}

// Goes through setDeltaZ so that the held answers are restacked at once.
int32_t RVerticalContainer::setDeltaZProp(VXWord w) { return setDeltaZ(vxTextInt(w)), 1; }
int32_t RVerticalContainer::getDeltaZProp(VXWord w) { return vxPutInt(w, deltaZ_); }
int32_t RVerticalContainer::getMatchStringProp(VXWord w) {
  if (w) RMember::output(w) = arrangement();
  return 1;
}
int32_t RVerticalContainer::addAnswerMatchMethod() { return addAnswerMatch(RArgList::next()), 1; }
int32_t RVerticalContainer::dumpAnswerMatchesMethod() { return dumpAnswerMatches(), 1; }
