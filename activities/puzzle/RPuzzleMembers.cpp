// RPuzzle: its script members. Answers and containers are named by their
// script variables (dotted names too); a name that holds no object of the
// right class is ignored.
#include <string>
#include <vector>

#include "activities/puzzle/KitField.h"
#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RContainer.h"
#include "activities/puzzle/RPuzzle.h"
#include "engine/object/RArgList.h"

namespace {

// Connects scripts to the puzzle: registerBindings publishes the names, and each method handler
// pulls its operands off RArgList, converts them and hands them to RPuzzle's own functions.
// Reading an operand consumes it, so handlers must read in the order the script wrote them. The
// set handlers append to a set in sets_ and show nothing themselves; play later picks a set and
// applies it. Method handlers return 1 even when a name or a set number finds nothing.
int32_t number(const std::string& text) { return vxTextInt(text.c_str()); }

// The next operands, as many as asked for ("" past the last).
std::vector<std::string> operands(size_t n) {
  // The vector has its full size from the start, so handlers can test a late operand for "" to
  // tell which form of a call the script used, without checking a count.
  std::vector<std::string> out(n);
  for (std::string& text : out) text = RArgList::next();
  return out;
}

// Resolves the name afresh on each call and may give null, so the functions that receive the
// pointer have to cope with null or be guarded by the handler.
template <class T>
T* named(const std::string& name) {
  return ObjectRef::toNamed<T>(name).template resolve<T>();
}

}  // namespace

void RPuzzle::registerBindings() {
  addFieldProperty(this, "answerHomeType", &RPuzzle::answerHomeType);
  // A null in the setter's place leaves the property with a getter only: the value is worked out
  // from the puzzle's state on each read.
  addProperty<RPuzzle>("areAnswersUsed", nullptr, &RPuzzle::getAnswersUsedProp);
  addProperty<RPuzzle>("areContainersFull", nullptr, &RPuzzle::getContainersFullProp);
  addFieldProperty(this, "processFlyovers", &RPuzzle::processFlyovers);
  addFieldProperty(this, "puzzleTextColorIndex", &RPuzzle::puzzleTextColorIndex);
  addFieldProperty(this, "scrambleAnswers", &RPuzzle::scrambleAnswers);
  addProperty<RPuzzle>("isSolved", nullptr, &RPuzzle::getIsSolvedProp);
  addFieldProperty(this, "lockCorrectAnswers", &RPuzzle::lockCorrectAnswers);
  addFieldProperty(this, "rejectIncorrectAnswers", &RPuzzle::rejectIncorrectAnswers);
  addMethod<RPuzzle>("addAnswer", &RPuzzle::addAnswerMethod);
  addMethod<RPuzzle>("addAnswerToContainer", &RPuzzle::addAnswerToContainerMethod);
  addMethod<RPuzzle>("addContainer", &RPuzzle::addContainerMethod);
  addMethod<RPuzzle>("anchorAnswers", &RPuzzle::anchorAnswersMethod);
  addMethod<RPuzzle>("addSolvedContainerList", &RPuzzle::addSolvedContainerListMethod);
  addMethod<RPuzzle>("clearSolvedContainerList", &RPuzzle::clearSolvedContainerListMethod);
  addMethod<RPuzzle>("removeAnswer", &RPuzzle::removeAnswerMethod);
  addMethod<RPuzzle>("removeAnswerFromContainer", &RPuzzle::removeAnswerFromContainerMethod);
  addMethod<RPuzzle>("removeContainer", &RPuzzle::removeContainerMethod);
  addMethod<RPuzzle>("reset", &RPuzzle::resetMethod);
  addMethod<RPuzzle>("play", &RPuzzle::playMethod);
  addMethod<RPuzzle>("setAnswer", &RPuzzle::setAnswerMethod);
  addMethod<RPuzzle>("setContainer", &RPuzzle::setContainerMethod);
  addMethod<RPuzzle>("setPuzzleText", &RPuzzle::setPuzzleTextMethod);
  addMethod<RPuzzle>("setPuzzleTextFont", &RPuzzle::setPuzzleTextFontMethod);
  addMethod<RPuzzle>("setPuzzleGraphic", &RPuzzle::setPuzzleGraphicMethod);
  addMethod<RPuzzle>("shiftAnswers", &RPuzzle::shiftAnswersMethod);
  addMethod<RPuzzle>("shiftContainers", &RPuzzle::shiftContainersMethod);
  // Shares its handler with "play", so the two names behave alike.
  addMethod<RPuzzle>("start", &RPuzzle::playMethod);
  addMethod<RPuzzle>("unanchorAnswers", &RPuzzle::unanchorAnswersMethod);
  addEvent("answersUsed");
  addEvent("containersFull");
  addEvent("puzzleSolved");
  addEvent("puzzleWrong");
}

int32_t RPuzzle::getAnswersUsedProp(VXWord w) { return vxPutInt(w, answersUsed() ? 1 : 0); }
int32_t RPuzzle::getContainersFullProp(VXWord w) { return vxPutInt(w, containersFull() ? 1 : 0); }
int32_t RPuzzle::getIsSolvedProp(VXWord w) { return vxPutInt(w, isSolved() ? 1 : 0); }

// Passes the reference itself rather than a resolved pointer, unlike the remove handlers. The
// comma operator drops adoptAnswer's result and returns 1.
int32_t RPuzzle::addAnswerMethod() { return adoptAnswer(ObjectRef::toNamed<RAnswer>(RArgList::next())), 1; }
int32_t RPuzzle::addContainerMethod() {
  return adoptContainer(ObjectRef::toNamed<RContainer>(RArgList::next())), 1;
}

int32_t RPuzzle::addAnswerToContainerMethod() {
  // Both names are read before the call is made. With next() called twice inside one argument
  // list, C++ would leave the order open and the answer and the container could change places.
  const std::vector<std::string> a = operands(2);
  placeAnswerInContainer(named<RAnswer>(a[0]), named<RContainer>(a[1]));
  return 1;
}

// Reads names up to the first empty one and stores them as one list. A name that refers to nothing
// is left out while the others stay: two good names around a bad one give a list of two. A call
// that yields no reference at all adds no list.
int32_t RPuzzle::addSolvedContainerListMethod() {
  std::vector<ObjectRef> list;
  for (std::string name = RArgList::next(); !name.empty(); name = RArgList::next()) {
    const ObjectRef ref = ObjectRef::toNamed<RContainer>(name);
    if (ref.refers()) list.push_back(ref);
  }
  if (!list.empty()) solvedLists_.push_back(std::move(list));
  return 1;
}

// Drops every list at once; there is no handler for removing a single one.
int32_t RPuzzle::clearSolvedContainerListMethod() {
  solvedLists_.clear();
  return 1;
}

int32_t RPuzzle::removeAnswerMethod() {
  removeAnswer(named<RAnswer>(RArgList::next()));
  return 1;
}

int32_t RPuzzle::removeAnswerFromContainerMethod() {
  const std::vector<std::string> a = operands(2);
  RAnswer* answer = named<RAnswer>(a[0]);
  RContainer* k = named<RContainer>(a[1]);
  // The null tests come first, then the check that the answer really sits in this container, so
  // naming the wrong container changes nothing. The answer goes home only once it has been taken
  // out successfully.
  if (answer && k && answer->container() == k && takeFromContainer(answer, k)) answer->goHome();
  return 1;
}

int32_t RPuzzle::removeContainerMethod() {
  removeContainer(named<RContainer>(RArgList::next()));
  return 1;
}

int32_t RPuzzle::anchorAnswersMethod() { return anchorAnswers(), 1; }
int32_t RPuzzle::unanchorAnswersMethod() { return unanchorAnswers(), 1; }
int32_t RPuzzle::resetMethod() { return reset(), 1; }
int32_t RPuzzle::playMethod() { return play(), 1; }

int32_t RPuzzle::shiftAnswersMethod() {
  const std::vector<std::string> a = operands(2);
  shiftAnswers(number(a[0]), number(a[1]));
  return 1;
}

int32_t RPuzzle::shiftContainersMethod() {
  const std::vector<std::string> a = operands(2);
  shiftContainers(number(a[0]), number(a[1]));
  return 1;
}

// Set numbers count from 1 and are kept as signed 16-bit indexes: one below 1
// names the first set (when there is one), a larger one adds sets up to it.
namespace {
// "3" gives index 2, and at(2) adds sets until three exist; "0" gives -1 and so the first set. The
// subtraction is done in 64 bits so that the smallest 32-bit number can't overflow, and the cast
// then keeps 16 bits: 32769 gives 32768, which wraps to -32768 and names the first set.
RPuzzleSet* setNamed(RPuzzleSetList& sets, const std::string& text) {
  return sets.at(static_cast<int16_t>(int64_t{number(text)} - 1));
}
}  // namespace

// Appends attribute and text pairs until an empty attribute. Their position counts, since play
// hands them out by index, and a second call for the same set adds to the first instead of
// replacing it.
int32_t RPuzzle::setAnswerMethod() {
  RPuzzleSet* set = setNamed(sets_, RArgList::next());
  // Null comes back only for a number below 1 while there are no sets; the remaining operands are
  // then left unread.
  if (!set) return 1;
  // Only the attribute ends the loop. An empty text is stored like any other, so a last attribute
  // without a partner gets the text "".
  for (std::string attribute = RArgList::next(); !attribute.empty(); attribute = RArgList::next())
    set->answers.push_back({attribute, RArgList::next()});
  return 1;
}

// Like setAnswer, but with one operand per entry; play gives entry 0 to the first container, entry
// 1 to the second, and so on.
int32_t RPuzzle::setContainerMethod() {
  RPuzzleSet* set = setNamed(sets_, RArgList::next());
  if (!set) return 1;
  for (std::string attribute = RArgList::next(); !attribute.empty(); attribute = RArgList::next())
    set->containers.push_back({attribute});
  return 1;
}

// n spare x y z text (a centred point text), n spare x y z text centre, or
// n spare x y width height z text (a box).
int32_t RPuzzle::setPuzzleTextMethod() {
  const std::vector<std::string> a = operands(8);
  RPuzzleSet* set = setNamed(sets_, a[0]);
  if (!set) return 1;
  PuzzleText t;
  t.spare = static_cast<uint16_t>(number(a[1]));
  t.x = number(a[2]);
  t.y = number(a[3]);
  // The last two operands decide the form. Six operands (1 0 10 20 5 Hello) leave a[6] empty: z is
  // 5 and centre is 1. A seventh operand is the centre. Only when both are filled is it a box,
  // with z and text moved two places along.
  if (a[6].empty() || a[7].empty()) {
    t.z = number(a[4]);
    t.text = a[5];
    t.centre = a[6].empty() ? 1 : number(a[6]);
  } else {
    // play tells a box from a point text by the width alone, -1 meaning a point. The box form
    // leaves centre at its default, as play doesn't use it there.
    t.width = number(a[4]);
    t.height = number(a[5]);
    t.z = number(a[6]);
    t.text = a[7];
  }
  set->texts.push_back(t);
  return 1;
}

// id colour, or name style size colour.
int32_t RPuzzle::setPuzzleTextFontMethod() {
  const std::vector<std::string> a = operands(4);
  // The third operand decides: it is the size in the long form and is absent in the short one,
  // where the first operand is a number and the second the colour.
  if (!a[2].empty()) setFontByName(a[0].c_str(), number(a[1]), number(a[2]), number(a[3]));
  else setFontById(number(a[0]), number(a[1]));
  return 1;
}

// n z id, or n x y z id.
int32_t RPuzzle::setPuzzleGraphicMethod() {
  const std::vector<std::string> a = operands(5);
  RPuzzleSet* set = setNamed(sets_, a[0]);
  if (!set) return 1;
  PuzzleGraphic g;
  // The fourth operand decides the form. With 1 5 1200, a[3] is empty, so z is 5, the id is 1200,
  // and x and y keep their 11111 default. With 1 40 60 5 1200 the position is given as well.
  if (a[3].empty()) {
    g.z = number(a[1]);
    g.graphicId = static_cast<uint16_t>(number(a[2]));
  } else {
    g.x = number(a[1]);
    g.y = number(a[2]);
    g.z = number(a[3]);
    g.graphicId = static_cast<uint16_t>(number(a[4]));
  }
  set->graphics.push_back(g);
  return 1;
}
