// RPuzzle: its answers and containers, the handlers on the answers (pick-up,
// moves and release), placing, and the full, used and solved tests. Every
// event may delete the puzzle, the answer or a container: each step after
// one checks their life tokens and stops when one is gone.
#include "activities/puzzle/RPuzzle.h"

#include <algorithm>

#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RContainer.h"

namespace {

// A handler of the puzzle on one of its answers: calls the puzzle with the
// answer while the puzzle lives. Nothing of the handler is touched once the
// call is made, so the puzzle may strip it, or go, while it runs.
class PuzzleHandler final : public VXFunctor {
 public:
  using Step = void (RPuzzle::*)(RAnswer*);
  PuzzleHandler(RPuzzle* puzzle, Step step, RAnswer* answer)
      : puzzle_(puzzle), life_(puzzle->lifeToken()), step_(step), answer_(answer) {}

  int32_t invoke(VXWord argument) override {
    // The handler doesn't own the puzzle: the token taken at construction is tested before puzzle_
    // is used, so a call that arrives after the puzzle's end does nothing.
    if (life_.expired()) return 0;
    RPuzzle* puzzle = puzzle_;
    const Step step = step_;
    // A nonzero argument is taken as the answer's address; 0 falls back to the answer bound at
    // construction.
    RAnswer* answer = argument ? reinterpret_cast<RAnswer*>(argument) : answer_;
    (puzzle->*step)(answer);
    return 0;
  }
  int32_t invokeBound() override { return invoke(reinterpret_cast<VXWord>(answer_)); }
  VXFunctor* clone() const override { return new PuzzleHandler(*this); }
  void setObject(void* object) override { puzzle_ = static_cast<RPuzzle*>(object); }
  void* getObject() const override { return puzzle_; }

 private:
  RPuzzle* puzzle_;
  std::weak_ptr<int> life_;
  Step step_;
  RAnswer* answer_;
};

// A null f fails the cast, so getObject is not called on it; a handler of another class is refused
// the same way.
bool isHandlerOf(const VXFunctor* f, const RPuzzle* puzzle) {
  return dynamic_cast<const PuzzleHandler*>(f) && f->getObject() == puzzle;
}

// True as soon as one of the tokens has expired. An empty weak_ptr counts as expired too.
bool expired(const std::weak_ptr<int>& a) { return a.expired(); }
template <class... W>
bool expired(const std::weak_ptr<int>& a, const W&... rest) {
  return a.expired() || expired(rest...);
}

}  // namespace

// A null container gets an empty token, which reads as expired, so get() returns null for "none"
// and for "deleted" alike.
void RPuzzle::Weak::set(RContainer* c) {
  container = c;
  life = c ? c->lifeToken() : std::weak_ptr<int>();
}

RPuzzle::RPuzzle() = default;

RPuzzle::~RPuzzle() {
  life_.reset();  // what the teardown sets off (hover events) finds the puzzle gone
  releaseFont();
  deleteCreated();
  for (const ObjectRef& ref : answers_)
    if (RAnswer* a = ref.resolve<RAnswer>()) removeAnswerHandlers(a);
}

// References are resolved one at a time during the walk: an object deleted by an earlier call is
// skipped, one added meanwhile is not visited, and one taken off the list but still alive is.
template <class T, class F>
void RPuzzle::each(const std::vector<ObjectRef>& refs, F&& f) {
  // A copy, and the puzzle's life held here: f may change the list or delete the puzzle.
  const std::vector<ObjectRef> walk = refs;
  auto life = lifeToken();
  for (const ObjectRef& ref : walk) {
    if (life.expired()) return;
    if (T* t = ref.resolve<T>()) f(t);
  }
}

// ---- Answers and containers ----

void RPuzzle::installAnswerHandlers(RAnswer* a) {
  PuzzleHandler drop(this, &RPuzzle::answerDropped, a), pickUp(this, &RPuzzle::answerPickedUp, a),
      move(this, &RPuzzle::answerMoved, a);
  a->setDropHandler(&drop);
  a->setPickUpHandler(&pickUp);
  a->mouseMoveHook.set(&move);
}

// Only this puzzle's own: an answer given to another puzzle since serves that one.
void RPuzzle::removeAnswerHandlers(RAnswer* a) {
  if (isHandlerOf(a->dropHandler(), this)) a->setDropHandler(nullptr);
  if (isHandlerOf(a->pickUpHandler(), this)) a->setPickUpHandler(nullptr);
  if (isHandlerOf(a->mouseMoveHook.get(), this)) a->mouseMoveHook.set(nullptr);
}

// Hands over the flags as they stand now; changing the puzzle's fields later does not alter what a
// container was given.
void RPuzzle::copyContainerFlags(RContainer* c) {
  c->setLockCorrectAnswers(lockCorrectAnswers);
  c->setRejectIncorrectAnswers(rejectIncorrectAnswers);
}

// The reference is stored as it came, not as a bare pointer, because putInto later asks it whether
// the answer was added by variable.
void RPuzzle::adoptAnswer(const ObjectRef& ref) {
  if (RAnswer* a = ref.resolve<RAnswer>()) {
    answers_.push_back(ref);
    installAnswerHandlers(a);
  }
}

void RPuzzle::adoptContainer(const ObjectRef& ref) {
  if (RContainer* c = ref.resolve<RContainer>()) {
    containers_.push_back(ref);
    copyContainerFlags(c);
  }
}

void RPuzzle::addAnswer(RAnswer* a) { adoptAnswer(ObjectRef::to(a)); }
void RPuzzle::addContainer(RContainer* c) { adoptContainer(ObjectRef::to(c)); }

// The result points into answers_ and is good only until that list changes, so it must not be kept
// across an event. A null answer is never found.
const ObjectRef* RPuzzle::answerRef(RAnswer* a) const {
  for (const ObjectRef& ref : answers_)
    if (a && ref.resolve<RAnswer>() == a) return &ref;
  return nullptr;
}

void RPuzzle::removeAnswer(RAnswer* a) {
  auto it = std::find_if(answers_.begin(), answers_.end(),
                         [&](const ObjectRef& r) { return a && r.resolve<RAnswer>() == a; });
  if (it == answers_.end()) return;
  // Off the list first: the events sent by takeFromContainer below then find the answer no longer
  // held, and nothing of the puzzle is used after them.
  answers_.erase(it);
  removeAnswerHandlers(a);
  if (RContainer* k = a->container()) takeFromContainer(a, k);
}

// Only forgets the container: answers inside stay there, and solved lists that name it keep it.
void RPuzzle::removeContainer(RContainer* c) {
  auto it = std::find_if(containers_.begin(), containers_.end(),
                         [&](const ObjectRef& r) { return c && r.resolve<RContainer>() == c; });
  if (it != containers_.end()) containers_.erase(it);
}

void RPuzzle::reset() {
  each<RAnswer>(answers_, [this](RAnswer* a) {
    // Answers outside a container stay where they are. The others go home only if they and the
    // puzzle outlived the removal events.
    if (RContainer* k = a->container())
      if (takeFromContainer(a, k)) a->goHome();
  });
}

void RPuzzle::shiftAnswers(int32_t dx, int32_t dy) {
  each<RAnswer>(answers_, [&](RAnswer* a) {
    // Fresh copies for each answer, so the next one gets the full dx and dy whatever offset does
    // to its arguments. Answers in a container are not moved.
    int32_t x = dx, y = dy;
    if (!a->container()) a->offset(x, y);
  });
}

void RPuzzle::shiftContainers(int32_t dx, int32_t dy) {
  each<RContainer>(containers_, [&](RContainer* c) {
    int32_t x = dx, y = dy;
    c->offset(x, y);
  });
}

void RPuzzle::anchorAnswers() {
  each<RAnswer>(answers_, [](RAnswer* a) { a->disable(); });
}

void RPuzzle::unanchorAnswers() {
  each<RAnswer>(answers_, [](RAnswer* a) { a->enable(); });
}

// ---- Placing ----

bool RPuzzle::takeFromContainer(RAnswer* a, RContainer* k) {
  // The tokens must be taken before the first call, since either removal step can run script that
  // deletes one of the three. The container lets go first, then the answer clears its link.
  auto life = lifeToken(), answerLife = a->lifeToken(), kLife = k->lifeToken();
  k->removeAnswer(a);
  if (expired(life, answerLife, kLife)) return false;
  return a->setContainer(nullptr) && !life.expired();
}

bool RPuzzle::putInto(RAnswer* a, RContainer* k) {
  auto life = lifeToken(), answerLife = a->lifeToken(), kLife = k->lifeToken();
  if (!a->setContainer(k) || expired(life, kLife)) return false;
  // Looked up only after setContainer's events, which may have changed the list. An answer added
  // by variable enters K by its id, any other by pointer.
  const ObjectRef* ref = answerRef(a);
  if (ref && ref->byVariable()) k->addAnswerById(ref->id());
  else k->addAnswer(a);
  return !expired(life, answerLife, kLife);
}

bool RPuzzle::placeAnswerInContainer(RAnswer* a, RContainer* k) {
  if (!a || !k || !holds(a)) return false;
  // Already there: success without any removal or adding event.
  if (a->container() == k) return true;
  if (RContainer* old = a->container())
    if (!takeFromContainer(a, old)) return false;
  return putInto(a, k);
}

RContainer* RPuzzle::bestContainer(RAnswer* a) {
  RContainer* best = nullptr;
  int32_t bestScore = 0;
  for (const ObjectRef& ref : containers_) {
    RContainer* c = ref.resolve<RContainer>();
    int32_t score = 0;
    // The comparison is strict and starts from 0, so a score of 0 never wins and a tie keeps the
    // container added earlier: scores 40, 70, 70 pick the second.
    if (c && c->hitTest(a, &score) && score > bestScore) best = c, bestScore = score;
  }
  return best;
}

bool RPuzzle::switchFlyover(RAnswer* a, RContainer* b) {
  RContainer* old = flyover_.get();
  // Moving about over the same container sends nothing; events come only when the container under
  // the answer changes.
  if (b == old) return true;
  auto life = lifeToken(), answerLife = a->lifeToken();
  auto bLife = b ? b->lifeToken() : std::weak_ptr<int>();
  if (old) {
    old->answerFlyOff(a);
    if (expired(life, answerLife)) return false;
  }
  // The old container's fly-off event may have deleted B. It is then not told, flyover_ becomes
  // none and the result is still true, so a caller that goes on to use B must check it itself.
  if (!bLife.expired()) {
    b->answerFlyOn(a);
    if (expired(life, answerLife)) return false;
  }
  flyover_.set(bLife.expired() ? nullptr : b);
  return true;
}

// ---- The handlers ----

void RPuzzle::answerPickedUp(RAnswer* a) {
  // Noted before the answer leaves its container, because the removal events may move it.
  pickUpPoint_ = VXPoint(a->x(), a->y());
  RContainer* k = a->container();
  pickUpContainer_.set(k);
  // The container it is lifted from counts as already flown over: it gets no fly-on at the first
  // move, but does get a fly-off once the answer leaves it.
  flyover_.set(k);
  if (k) takeFromContainer(a, k);
}

void RPuzzle::answerMoved(RAnswer* a) {
  if (processFlyovers) switchFlyover(a, bestContainer(a));
}

void RPuzzle::answerDropped(RAnswer* a) {
  RContainer* b = bestContainer(a);
  // With home type 1, a miss returns the answer to where it was picked up: lifted from K at (120,
  // 80), it goes back to that point and into K again. If it came from no container, or K is gone,
  // b stays null and the answer goes home below.
  if (!b && answerHomeType == 1) {
    a->moveTo(pickUpPoint_.x, pickUpPoint_.y);
    b = pickUpContainer_.get();
  }
  auto bLife = b ? b->lifeToken() : std::weak_ptr<int>();
  auto life = lifeToken();
  // Runs even with processFlyovers off, so a container that receives the answer without having
  // been flown over gets its fly-on before the answer.
  if (!switchFlyover(a, b)) return;
  if (b && bLife.expired()) return;  // deleted by its own flyover event
  if (!b) {
    a->goHome();
    // Sending an answer home can solve the puzzle too, when it had been the one too many; the full
    // and used events are not sent on this path.
    if (isSolved()) sendEvent("puzzleSolved");
    return;
  }
  if (!placeAnswerInContainer(a, b) || life.expired()) return;
  tellPuzzleEvents();
}

// "puzzleWrong" follows only when the containers are full or the answers used, and at most once:
// if both hold on an unsolved puzzle, the script gets "containersFull", "answersUsed",
// "puzzleWrong". A half-done puzzle stays silent. The solved test comes last, so it sees what
// those handlers changed.
bool RPuzzle::tellPuzzleEvents() {
  auto life = lifeToken();
  bool told = false;
  if (containersFull()) {
    told = true;
    sendEvent("containersFull");
    if (life.expired()) return false;
  }
  if (answersUsed()) {
    told = true;
    sendEvent("answersUsed");
    if (life.expired()) return false;
  }
  if (isSolved()) sendEvent("puzzleSolved");
  else if (told) sendEvent("puzzleWrong");
  return !life.expired();
}

// ---- Tests ----

bool RPuzzle::answersUsed() {
  // Deleted answers don't count, and with none left the result is true.
  for (const ObjectRef& ref : answers_)
    if (RAnswer* a = ref.resolve<RAnswer>(); a && !a->container()) return false;
  return true;
}

bool RPuzzle::containersFull() {
  // An RGridContainer never reports full, so a puzzle holding one never gets "containersFull".
  for (const ObjectRef& ref : containers_)
    if (RContainer* c = ref.resolve<RContainer>(); c && !c->isFull()) return false;
  return true;
}

bool RPuzzle::isSolved() {
  auto allSolved = [](const std::vector<ObjectRef>& refs) {
    for (const ObjectRef& ref : refs)
      if (RContainer* c = ref.resolve<RContainer>(); c && !c->isSolved()) return false;
    return true;
  };
  // One solved list is enough: with lists {A, B} and {C}, C alone solves the puzzle. Failing that,
  // all the puzzle's containers must be solved. Deleted containers are skipped, so a list with no
  // live ones counts as solved.
  for (const std::vector<ObjectRef>& list : solvedLists_)
    if (allSolved(list)) return true;
  return allSolved(containers_);
}
