// RContainer: its answers (added, removed, moved, disabled and enabled
// together) and its script members.
#include "activities/puzzle/RContainer.h"

#include <algorithm>

#include "activities/puzzle/KitField.h"
#include "activities/puzzle/KitGraphic.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"

// These are separate from the hooks of the same name in RAnswer; setting one pair leaves the other
// unchanged.
VXPlaySoundHook RContainer::playSoundHook_ = nullptr;
VXStopSoundHook RContainer::stopSoundHook_ = nullptr;

RContainer::RContainer(int32_t z) : VXMultiTrinket(VXTrinketWindow::defaultWindow, 2) {
  setZ(z);
  setMovable(0);
  setTouchy(0);  // the mouse passes through to what lies under it
  corralled = 0;
}

// The list stays empty because an answer links back to a single container, and the held ones still
// belong to the source.
RContainer::RContainer(const RContainer& o)
    : VXMultiTrinket(o),
      lockCorrectAnswers_(o.lockCorrectAnswers_),
      rejectIncorrectAnswers_(o.rejectIncorrectAnswers_),
      enabled_(o.enabled_),
      highlighted_(o.highlighted_) {}

// dropContainer sends no event and passes over an answer that is linked elsewhere by now, so
// nothing but links to this container is cleared.
RContainer::~RContainer() {
  // No answer keeps a container that is gone.
  for (const ObjectRef& ref : answers_)
    if (RAnswer* a = resolveAnswer(ref)) a->dropContainer(this);
}

template <class F>
void RContainer::eachAnswer(F&& f) {
  // A copy: what f does to an answer leaves the walk alone.
  const std::vector<ObjectRef> refs = answers_;
  // Each reference is resolved when its turn comes, so an answer deleted by an earlier call is
  // skipped.
  for (const ObjectRef& ref : refs)
    if (RAnswer* a = resolveAnswer(ref)) f(a);
}

RAnswer* RContainer::firstAnswer() const {
  for (const ObjectRef& ref : answers_)
    if (RAnswer* a = resolveAnswer(ref)) return a;
  return nullptr;
}

// Differs from answerCount once an answer is gone: with three references of which one resolves to
// nothing, this gives 2 and answerCount gives 3.
int32_t RContainer::liveAnswerCount() const {
  int32_t n = 0;
  for (const ObjectRef& ref : answers_) n += resolveAnswer(ref) ? 1 : 0;
  return n;
}

void RContainer::answerFlyOff(RAnswer*) { sendEvent("answerFlyOff"); }
void RContainer::answerFlyOn(RAnswer*) { sendEvent("answerFlyOn"); }

// Reaches the answers held now; one added later is not disabled by it. In the same way enable()
// also frees an answer that placeAnswer had locked as correct.
void RContainer::disable() {
  enabled_ = 0;
  eachAnswer([](RAnswer* a) { a->disable(); });
}

void RContainer::enable() {
  enabled_ = 1;
  eachAnswer([](RAnswer* a) { a->enable(); });
}

void RContainer::insertOrdered(const ObjectRef& ref, RAnswer* answer) {
  // References that resolve to nothing are still in the list, so staysBefore can be called with a
  // null held answer and an override must allow for that.
  auto it = answers_.begin();
  while (it != answers_.end() && staysBefore(resolveAnswer(*it), answer)) ++it;
  answers_.insert(it, ref);
}

void RContainer::append(const ObjectRef& ref, RAnswer* answer) {
  // The reference goes in before placement because placeAnswer may consult the list, for instance
  // to see whether the container is now solved.
  insertOrdered(ref, answer);
  // Placing can run event handlers that delete this container, so the token is taken beforehand
  // and the last event depends on it.
  auto life = lifeToken();
  placeAnswer(answer);
  if (!life.expired()) sendEvent("answerPlaced");
}

// Neither way of adding checks hitTest, isFull or an earlier reference to the same answer, and
// neither sets the answer's container link. Those are up to the caller.
void RContainer::addAnswer(RAnswer* answer) {
  if (answer) append(ObjectRef::to(answer), answer);
}

void RContainer::addAnswerById(VXObjectID id) {
  const ObjectRef ref = ObjectRef::toVariable(id);
  // Resolved first, so a variable that holds no answer at this moment adds nothing and sends
  // nothing.
  if (RAnswer* answer = resolveAnswer(ref)) append(ref, answer);
}

void RContainer::removeAnswer(RAnswer* answer) {
  bool held = false;
  // The test for a null answer matters: a reference to a deleted answer also resolves to null, and
  // would otherwise be taken for a match and erased.
  for (auto it = answers_.begin(); answer && it != answers_.end(); ++it)
    if (resolveAnswer(*it) == answer) {
      answers_.erase(it);
      held = true;
      // Erasing invalidates the iterator, so the loop must end here.
      break;
    }
  // onAnswerRemoved belongs to the concrete container and may lead to this object's deletion,
  // hence the token before the call.
  auto life = lifeToken();
  onAnswerRemoved(answer, held);
  if (!life.expired()) sendEvent("answerRemoved");
}

void RContainer::offset(int32_t& dx, int32_t& dy) {
  // The base call may change dx and dy to the displacement really applied. If 50 were asked and 30
  // applied, the answers would move by 30 and keep their places in the container.
  VXMultiTrinket::offset(dx, dy);
  if (dx == 0 && dy == 0) return;
  eachAnswer([&](RAnswer* a) {
    // Each answer gets its own copies, because its offset can change them too and would alter the
    // distance for the answers after it.
    int32_t ax = dx, ay = dy;
    a->offset(ax, ay);
  });
}

void RContainer::registerBindings() {
  VXMultiTrinket::registerBindings();
  addProperty<RContainer>("answerCount", nullptr, &RContainer::getAnswerCountProp);
  addProperty<RContainer>("enabled", &RContainer::setEnabledProp, &RContainer::getEnabledProp);
  addProperty<RContainer>("isFull", nullptr, &RContainer::getIsFullProp);
  addProperty<RContainer>("isSolved", nullptr, &RContainer::getIsSolvedProp);
  addFieldProperty(this, "lockCorrectAnswers", &RContainer::lockCorrectAnswers_);
  addFieldProperty(this, "rejectIncorrectAnswers", &RContainer::rejectIncorrectAnswers_);
  addEvent("answerFlyOff");
  addEvent("answerFlyOn");
  addEvent("answerPlaced");
  addEvent("answerRemoved");
}

int32_t RContainer::setEnabledProp(VXWord w) {
  // Goes through the virtual operations rather than the field, so the held answers follow. Setting
  // the value it already has repeats the work on them.
  if (vxTextInt(w) == 0) disable();
  else enable();
  return 1;
}

int32_t RContainer::getEnabledProp(VXWord w) { return vxPutInt(w, enabled_); }
int32_t RContainer::getAnswerCountProp(VXWord w) { return vxPutInt(w, answerCount()); }
int32_t RContainer::getIsFullProp(VXWord w) { return vxPutInt(w, isFull() ? 1 : 0); }
int32_t RContainer::getIsSolvedProp(VXWord w) { return vxPutInt(w, isSolved() ? 1 : 0); }

namespace {
constexpr int32_t kGraphicTag = 1;
}

// Gives null both when no child has the tag and when that child is not an animation.
VXAnimation* RContainer::graphic() { return dynamic_cast<VXAnimation*>(getTrinket(kGraphicTag)); }

void RContainer::makeGraphic(int32_t graphicId, int32_t x, int32_t y) {
  VXAnimation* picture = loadGraphic(graphicId, x, y, window());
  // Without a picture nothing is added, and graphic() stays null from then on.
  if (!picture) return;
  picture->start();
  addTrinket(picture, 0, kGraphicTag, true);
}

void RContainer::setHighlighted(int32_t v) {
  // The value is kept as given even without a graphic: setting 5 shows frame 2 and reads back as
  // 5.
  highlighted_ = v;
  if (VXAnimation* g = graphic()) g->setFrame(v ? 2 : 1, false);
}

int32_t RContainer::setHighlightedProp(VXWord w) { return setHighlighted(vxTextInt(w)), 1; }
int32_t RContainer::getHighlightedProp(VXWord w) { return vxPutInt(w, highlighted_); }

// The graphic is handed on unchecked here and may be null, so playForever and pauseGraphic must
// accept that.
int32_t RContainer::playAnimationMethod() { return playForever(graphic()), 1; }
int32_t RContainer::stopAnimationMethod() { return pauseGraphic(graphic()), 1; }

int32_t RContainer::overlapArea(const VXRect& a, const VXRect& b) {
  // The differences are taken in 64 bits so that far apart edges cannot overflow. Both must be
  // positive: rectangles apart on both axes, say -20 and -10, would otherwise multiply to an area
  // of 200. A meeting area of 50000 by 50000 is capped at INT32_MAX.
  const int64_t w = int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const int64_t h = int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  return w > 0 && h > 0 ? static_cast<int32_t>(std::min<int64_t>(w * h, INT32_MAX)) : 0;
}

// Insets do not count: an answer 40 high with extraTop and extraBottom of 5 adds 30.
int64_t RContainer::heldInnerHeight() {
  int64_t sum = 0;
  for (const ObjectRef& ref : answers_)
    if (RAnswer* a = resolveAnswer(ref)) sum += int64_t{a->innerRect().bottom} - a->innerRect().top;
  return sum;
}

// The score is written even when the answer is refused. The answer should not be in the list yet,
// or its height counts twice.
bool RContainer::fitsInColumn(RAnswer* answer, int32_t* score) {
  if (!answer || !score) return false;
  const VXRect inner = answer->innerRect();
  *score = overlapArea(bounds(), inner);
  const int64_t height = int64_t{bounds().bottom} - bounds().top;
  // An exact fit is allowed: in a container 100 high that holds 60, an answer of 40 fits and one
  // of 41 does not.
  return enabled_ && int64_t{inner.bottom} - inner.top + heldInnerHeight() <= height &&
         answer->intersectsRect(bounds());
}

// Full means no height is left at all. With 95 of 100 used this is false, although an answer 10
// high would be refused by fitsInColumn.
bool RContainer::columnIsFull() { return heldInnerHeight() >= int64_t{bounds().bottom} - bounds().top; }
