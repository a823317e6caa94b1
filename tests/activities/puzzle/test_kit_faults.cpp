// What the kit does when scripts delete its objects at awkward moments or
// hand it the wrong objects: nothing is touched after it is gone, and every
// reference checks what it refers to.
#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace kit_test {
namespace {

class KitFaults : public KitTest {
 protected:
  int32_t count(const char* container) { return get<RContainer>(container)->answerCount(); }
};

// The handler `proc` of object.event says "object.event" and then runs `then`.
std::string onEvent(const std::string& object, const std::string& event, const std::string& then) {
  const std::string proc = object + "_" + event + "_then";
  return "procedure " + proc + "\n[\nsay \"" + object + "." + event + "\"\n" + then + "\n]\nset " + object + " " +
         event + " " + proc + "\n";
}

TEST_F(KitFaults, AnAnswerForgetsAContainerThatWasDeletedHoldingIt) {
  afterA1InC1();
  drop("c1");
  EXPECT_EQ(get<RAnswer>("a1")->container(), nullptr);
  EXPECT_EQ(prop("a1", "isUsed"), "0");
  drag({{134, 109}, {484, 384}});
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "a1.dropped"}));
  expectAt("a1", 50, 300, 20);
}

TEST_F(KitFaults, AContainerDeletedDuringThePickUpIsNotToldOfTheRelease) {
  afterA1InC1("", onEvent("c1", "answerRemoved", "drop c1"));
  drag({{134, 109}, {484, 384}});
  // Nothing more follows on the container that went: no flyoff at the release.
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "c1.answerRemoved", "a1.dropped"}));
  EXPECT_EQ(object("c1"), nullptr);
  EXPECT_EQ(get<RAnswer>("a1")->container(), nullptr);
}

TEST_F(KitFaults, AnAnswerGivenToASecondPuzzleKeepsServingItWhenTheFirstGoes) {
  run(scene("", "q=RPuzzle\n" + sayEvents("q", {"puzzleSolved"}) + "play q addAnswer \"a1\"\n"), 60);
  drop("p");
  auto* a1 = get<RAnswer>("a1");
  ASSERT_NE(a1->dropHandler(), nullptr);
  EXPECT_EQ(a1->dropHandler()->getObject(), object("q"));
  // q has no containers: every release sends the answer home, and the puzzle is solved.
  drag(kA1ToC1);
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "a1.dropped", "q.puzzleSolved"}));
  expectAt("a1", 50, 300, 20);
  drop("q");
  EXPECT_EQ(a1->dropHandler(), nullptr);
  EXPECT_EQ(a1->pickUpHandler(), nullptr);
  EXPECT_EQ(a1->mouseMoveHook.get(), nullptr);
}

TEST_F(KitFaults, ObjectsOfTheWrongClassAreIgnored) {
  run(scene("",
            "play p addAnswer \"c1\"\nplay p addAnswer \"nothing\"\nplay p addContainer \"a1\"\n"
            "play p addSolvedContainerList \"a1\" \"c2\"\nplay p addSolvedContainerList \"a2\"\n"),
      60);
  auto* p = get<RPuzzle>("p");
  EXPECT_EQ(p->answers().size(), 2u);
  EXPECT_EQ(p->containers().size(), 2u);
  EXPECT_EQ(get<RContainer>("c1")->mouseMoveHook.get(), nullptr);
  // The one solved list holds c2 alone: c2 solved is the puzzle solved.
  drag(kA2ToC2);
  EXPECT_EQ(prop("p", "isSolved"), "1");
}

TEST_F(KitFaults, AReferenceResolvesOnlyToAnObjectOfItsClass) {
  run(scene("", "h=RHotSpot 0 0 10 10 1\na2=RHotSpot 0 0 10 10 1\n"), 60);
  auto* p = get<RPuzzle>("p");
  ASSERT_EQ(p->answers().size(), 2u);
  EXPECT_EQ(p->answers()[1].resolve<RAnswer>(), nullptr);  // a2 holds something else now
  // Only a1 counts: once it sits in c1, every answer is used.
  drag(kA1ToC1);
  EXPECT_EQ(prop("p", "areAnswersUsed"), "1");
  // A bound variable that holds an object of another class.
  const ObjectRef ref = ObjectRef::toVariable(table().indexOf("h"));
  EXPECT_EQ(ref.resolve<RAnswer>(), nullptr);
  EXPECT_EQ(ref.resolve<RHotSpot>(), object("h"));
  EXPECT_FALSE(ObjectRef::toNamed<RAnswer>("h").refers());
}

TEST_F(KitFaults, AContainerWhoseAnswerWasDeletedIsNeitherFullNorSolved) {
  afterA1InC1();
  drop("a1");
  EXPECT_EQ(prop("c1", "answerCount"), "1");  // the reference is still counted
  EXPECT_EQ(prop("c1", "isFull"), "0");
  EXPECT_EQ(prop("c1", "isSolved"), "0");
  EXPECT_EQ(prop("c1", "answerProperty"), "");
  // It takes another answer, and holds that one.
  drag(kA2ToC1);
  EXPECT_EQ(prop("c1", "answerCount"), "2");
  EXPECT_EQ(prop("c1", "isFull"), "1");
  EXPECT_EQ(get<RContainer>("c1")->firstAnswer(), get<RAnswer>("a2"));
}

TEST_F(KitFaults, AddingAnAnswerToAContainerTakesItOutOfItsOwnFirst) {
  afterA1InC1("x=RGraphicAnswer 400 300 20 100 cat\n", "play p addAnswerToContainer \"x\" \"c2\"\n");
  auto* p = get<RPuzzle>("p");
  auto* a1 = get<RAnswer>("a1");
  auto* c1 = get<RContainer>("c1");
  auto* c2 = get<RContainer>("c2");
  EXPECT_EQ(count("c2"), 0);  // x is not the puzzle's
  EXPECT_EQ(prop("x", "isUsed"), "0");
  EXPECT_TRUE(p->placeAnswerInContainer(a1, c1));  // already there: nothing
  EXPECT_EQ(count("c1"), 1);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(p->placeAnswerInContainer(a1, c2));
  EXPECT_EQ(lines, (Lines{"c1.answerRemoved", "a1.removedFromContainer", "a1.addedToContainer", "c2.answerPlaced"}));
  EXPECT_EQ(count("c1"), 0);
  EXPECT_EQ(count("c2"), 1);
  EXPECT_EQ(a1->container(), c2);
  expectAt("a1", 330, 115, 6);
}

TEST_F(KitFaults, AnAnswerDeletedWhenItIsAddedIsNotPlaced) {
  run(scene("", onEvent("a1", "addedToContainer", "drop a1")), 60);
  drag(kA1ToC1);
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "a1.dropped", "c1.answerFlyOn", "a1.addedToContainer"}));
  EXPECT_EQ(count("c1"), 0);
  EXPECT_EQ(object("a1"), nullptr);
}

TEST_F(KitFaults, APuzzleDeletedByAFlyoverEventIsNotTouchedAgain) {
  run(scene("", onEvent("c1", "answerFlyOn", "drop p")), 60);
  drag(kA1ToC1);
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "a1.dropped", "c1.answerFlyOn"}));
  EXPECT_EQ(count("c1"), 0);
}

TEST_F(KitFaults, APuzzleDeletedByAFlyoverEventDuringAMoveIsNotTouchedAgain) {
  run(scene("set p processFlyovers 1\n", onEvent("c1", "answerFlyOn", "drop p")), 60);
  drag({{54, 294}, {100, 200}, {144, 114}, {145, 114}, {146, 114}});
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "c1.answerFlyOn", "a1.dropped"}));
  EXPECT_EQ(get<RAnswer>("a1")->mouseMoveHook.get(), nullptr);
}

TEST_F(KitFaults, AContainerDeletedWhenAnAnswerIsPlacedEndsThePlacing) {
  run(scene("", onEvent("c1", "answerPlaced", "drop c1")), 60);
  drag(kA1ToC1);
  EXPECT_EQ(lines, (Lines{"a1.pickedUp", "a1.dropped", "c1.answerFlyOn", "a1.addedToContainer", "c1.answerPlaced"}));
  EXPECT_EQ(get<RAnswer>("a1")->container(), nullptr);
}

// A container that records what it is told.
class ProbeContainer : public RAttributeContainer {
 public:
  using RAttributeContainer::RAttributeContainer;
  void onAnswerRemoved(RAnswer* a, bool held) override { removed.push_back({a, held}); }
  std::vector<std::pair<RAnswer*, bool>> removed;
};

TEST_F(KitFaults, RemovingAnAnswerNotHeldStillTellsTheContainer) {
  run(scene(), 60);
  auto* probe = new ProbeContainer(10, 10, 50, 50, 5, "cat");
  ASSERT_GE(table().setObjectNamed("probe", probe), 0);
  probe->registerBindings();
  probe->bindEvent("answerRemoved", object("c1")->findMember("answerRemoved")->functorA(), nullptr);
  auto* a1 = get<RAnswer>("a1");
  probe->addAnswer(a1);
  probe->removeAnswer(get<RAnswer>("a2"));
  probe->removeAnswer(a1);
  EXPECT_EQ(probe->removed, (std::vector<std::pair<RAnswer*, bool>>{{get<RAnswer>("a2"), false}, {a1, true}}));
  EXPECT_EQ(lines, (Lines{"c1.answerRemoved", "c1.answerRemoved"}));
  EXPECT_EQ(probe->answerCount(), 0);
}

}  // namespace
}  // namespace kit_test
