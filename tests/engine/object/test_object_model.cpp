// The object model: classes by name, members by exact name, argument lists,
// the in-call rule for events, cloning and creation hooks, pending functors.
#include <gtest/gtest.h>

#include "engine/object/RObject.h"
#include "engine/stock/probe_object.h"

// Checks the object model through RProbe, whose live counter is defined here and is also read by
// the expression tests. Objects made with RObject::create get their members from the registered
// class, while tests that build a probe on the stack call registerBindings or attachClass first.
// RArgList is one static list shared by every test, so tests that depend on what it already holds
// clear it before pushing. Functors point at local counters, so a binding that outlives its test
// would call into a dead object.
int RProbe::live = 0;

// Takes the size from the next argument, so the list has to be filled before the class is asked
// for an object: create("rPROBE", "7", "x", kArgEnd) gives size 7 and leaves "x" unread.
RObject* makeProbe() {
  auto* p = new RProbe;
  p->size = RArgList::nextInt();
  return p;
}

namespace {

// The spelling given here is what className reports, however the caller spelled the name when
// looking it up.
RClass gProbeClass("RProbe", makeProbe);

struct Counter {
  int hits = 0;
  int32_t hit() { return ++hits; }
};

TEST(RArgList, NextAfterTheEndKeepsGivingEmptyText) {
  RArgList::clear();
  RArgList::push("a");
  RArgList::push(nullptr);
  RArgList::rewind();
  EXPECT_EQ(RArgList::next(), "a");
  // Whatever a null push leaves behind, the read after "a" gives empty text and the list is then
  // at its end.
  EXPECT_EQ(RArgList::next(), "");
  EXPECT_TRUE(RArgList::atEnd());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RArgList::next(), "");
}

TEST(RArgList, TextsStayValidAfterTheListChanges) {
  RArgList::clear();
  RArgList::push("first");
  RArgList::rewind();
  // A string of its own, so the clear and push that follow cannot change it.
  std::string kept = RArgList::next();
  RArgList::clear();
  RArgList::push("second");
  EXPECT_EQ(kept, "first");
}

TEST(RClass, FindsClassesWithoutRegardToCase) {
  EXPECT_TRUE(RClass::find("rprobe"));
  EXPECT_STREQ(RClass::current()->name(), "RProbe");
  EXPECT_FALSE(RClass::find("RNothing"));
  // A failed lookup also resets the current class; otherwise RProbe from the search above would
  // still be there to be used by mistake.
  EXPECT_EQ(RClass::current(), nullptr);
  EXPECT_FALSE(RClass::find(nullptr));
}

TEST(RObjectCreate, ByClassNameWithArguments) {
  RObject* o = RObject::create("rPROBE", "7", "x", kArgEnd);
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->className(), "RProbe");
  EXPECT_EQ(static_cast<RProbe*>(o)->size, 7);
  EXPECT_EQ(o->getProperty("size"), "7");
  delete o;
  EXPECT_EQ(RObject::create("RNothing", kArgEnd), nullptr);
  EXPECT_EQ(RObject::create(nullptr, kArgEnd), nullptr);
}

TEST(RObjectCreate, EndMarkerAloneKeepsPreparedArguments) {
  RArgList::clear();
  RArgList::push("12");
  // The end marker alone means "no new arguments", so the "12" pushed beforehand reaches
  // makeProbe.
  RObject* o = RObject::create("RProbe", kArgEnd);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(static_cast<RProbe*>(o)->size, 12);
  delete o;
}

TEST(RObjectCreate, FromTextSplitsAtBlanksAndKeepsQuotedParts) {
  RObject* o = RObject::createFromText("RProbe", "  5 \"two words\" last");
  ASSERT_NE(o, nullptr);
  // makeProbe has already read the "5" as the size, so the list is rewound to see all the parts
  // from the first.
  RArgList::rewind();
  EXPECT_EQ(RArgList::next(), "5");
  EXPECT_EQ(RArgList::next(), "two words");
  EXPECT_EQ(RArgList::next(), "last");
  EXPECT_EQ(RArgList::next(), "");
  delete o;
}

TEST(RObjectMembers, LookupByExactNameAndKind) {
  RProbe p;
  p.registerBindings();
  struct Row { const char* name; std::optional<std::string> value; };
  // Two kinds of refusal are told apart: no value at all for an unknown name (names are
  // case-sensitive here, unlike class names), a method or an event, and the text "undefined" for a
  // property that cannot be read.
  const Row rows[] = {
      {"size", "0"}, {"Size", std::nullopt}, {"label", "probe"},
      {"blank", "undefined"},  // no getter: never another property's text
      {"grow", std::nullopt}, {"changed", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(p.getProperty(r.name), r.value) << r.name;
}

TEST(RObjectMembers, LaterDeclarationReplacesEarlierOfAnyKind) {
  RProbe p;
  p.registerBindings();
  Counter c;
  VXMemberFunctor<Counter> f(&c, &Counter::hit);
  p.addMethod("size", &f);
  EXPECT_EQ(p.getProperty("size"), std::nullopt);
  EXPECT_NE(p.callMethod("size", kArgEnd), 0);
  EXPECT_EQ(c.hits, 1);
  // Counts the nodes themselves, because a lookup by name would not show a stale "size" left in
  // the list behind the new one.
  int count = 0;
  for (auto* n = p.members().firstNode(); n; n = n->next) count += n->item->name() == "size";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(p.removeMember("size"), 1);
  EXPECT_EQ(p.removeMember("size"), 0);
}

TEST(RObjectMembers, SetTakesValuesOnlyOnPropertiesWithSetters) {
  RProbe p;
  p.registerBindings();
  struct Row { const char* name; int32_t taken; };
  const Row rows[] = {{"size", 1}, {"sink", 1}, {"label", 0}, {"grow", 0}, {"changed", 0}, {"none", 0}};
  // Compares only zero with nonzero, since the table states whether a value is taken and not which
  // number comes back.
  for (const Row& r : rows) EXPECT_EQ(p.setProperty(r.name, "4") != 0, r.taken != 0) << r.name;
  EXPECT_EQ(p.setProperty("size", nullptr), 0);
}

TEST(RObjectMembers, SetterReadsEarlierValuesFromArgList) {
  RProbe p;
  p.registerBindings();
  RArgList::clear();
  RArgList::push("a");
  RArgList::push("b");
  EXPECT_EQ(p.setProperty("size", "3"), 1);
  // The value being set does not join the list: the setter gets "3" on its own and finds only "a"
  // and "b" there.
  EXPECT_EQ(p.args, (std::vector<std::string>{"a", "b"}));
}

TEST(RObjectMembers, CallMethodReplacesOrKeepsArguments) {
  RProbe p;
  p.registerBindings();
  RArgList::clear();
  RArgList::push("x");
  RArgList::push("y");
  EXPECT_EQ(p.callMethod("grow", kArgEnd), 1);
  EXPECT_EQ(p.args, (std::vector<std::string>{"x", "y"}));
  // One given argument replaces the whole prepared list, so "y" does not survive behind the new
  // "a".
  EXPECT_EQ(p.callMethod("grow", std::string("a"), kArgEnd), 1);
  EXPECT_EQ(p.args, (std::vector<std::string>{"a"}));
  EXPECT_EQ(p.callMethod("nothing", kArgEnd), 0);
}

TEST(RObjectEvents, EventsRaisedDuringSetOrCallByNameAreLost) {
  RProbe p;
  p.registerBindings();
  Counter c;
  VXMemberFunctor<Counter> handler(&c, &Counter::hit);
  ASSERT_EQ(p.bindEvent("changed", &handler, nullptr), 1);
  // Makes the probe raise its event from inside the setter too, so both by-name paths are covered
  // before hits is checked to be still 0.
  p.raiseInSetter = true;
  p.setProperty("size", "2");
  p.callMethod("grow", "a", kArgEnd);
  EXPECT_EQ(c.hits, 0);
  EXPECT_EQ(RObject::inCall(), 0);
  EXPECT_EQ(p.sendEvent("changed"), 1);  // raised again after the call
  EXPECT_EQ(c.hits, 1);
  p.grow();                              // called directly, not by name
  EXPECT_EQ(c.hits, 2);
  // A null handler unbinds: the bind itself succeeds, and the next send reports that nothing took
  // the event.
  EXPECT_EQ(p.bindEvent("changed", nullptr, nullptr), 1);
  EXPECT_EQ(p.sendEvent("changed"), 0);
  EXPECT_EQ(p.bindEvent("nothing", &handler, nullptr), 0);
}

// A method that calls another object's method by name, then raises its own event.
class RRelay : public RObject {
 public:
  RObject* clone() const override { return nullptr; }
  void registerBindings() override {
    addMethod<RRelay>("relay", &RRelay::relay);
    addEvent("changed");
  }
  int32_t relay() {
    target->callMethod("grow", kArgEnd);
    // By now the nested call to "grow" has ended but the one to "relay" has not. If ending the
    // inner call marked the object model as idle, this event would get through and the test would
    // count one hit.
    return sendEvent("changed");
  }
  // Not owned, and it must be set before "relay" runs, which uses it without a check.
  RProbe* target = nullptr;
};

TEST(RObjectEvents, ANestedCallByNameLeavesTheOuterCallInProgress) {
  RProbe p;
  p.registerBindings();
  RRelay r;
  r.registerBindings();
  r.target = &p;
  Counter c;
  VXMemberFunctor<Counter> handler(&c, &Counter::hit);
  ASSERT_EQ(r.bindEvent("changed", &handler, nullptr), 1);
  EXPECT_EQ(r.callMethod("relay", kArgEnd), 1);
  EXPECT_EQ(c.hits, 0);
  EXPECT_EQ(RObject::inCall(), 0);
}

struct HookLog {
  RObject* born = nullptr;
  int calls = 0;
  int32_t onBorn() {
    // Read while the hook runs, which is when it tells which object the hook is for.
    born = RObject::beingBorn();
    return ++calls;
  }
};

TEST(RObjectClone, CopiesMembersAndRunsTheCreationHookOnlyForClones) {
  HookLog log;
  VXMemberFunctor<HookLog> hook(&log, &HookLog::onBorn);
  ASSERT_TRUE(RClass::setCreationHook("rprobe", &hook));
  RObject* original = RObject::create("RProbe", "9", kArgEnd);
  // Creation by name leaves the hook alone; just the clone below triggers it.
  EXPECT_EQ(log.calls, 0);
  RObject* copy = original->clone();
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.born, copy);
  EXPECT_STREQ(copy->className(), "RProbe");
  // The copy's members act on the copy.
  copy->setProperty("size", "3");
  EXPECT_EQ(original->getProperty("size"), "9");
  EXPECT_EQ(copy->getProperty("size"), "3");
  // gProbeClass outlives this test while the hook points at the local log, so a hook left in place
  // would make a later clone write into a dead object.
  RClass::setCreationHook("RProbe", nullptr);
  delete copy;
  delete original;
  EXPECT_FALSE(RClass::setCreationHook("RNothing", &hook));
}

struct Rebinder {
  int rebinds = 0;
  RObject* owner = nullptr;
  // The argument word carries the address of an REventClonePair, from which the new owner is
  // taken.
  int32_t onClone(VXWord w) {
    auto* pair = reinterpret_cast<REventClonePair*>(w);
    owner = pair->owner;
    ++rebinds;
    return 1;
  }
};

TEST(RObjectClone, EventCloneHookSeesTheNewOwner) {
  RProbe p;
  p.registerBindings();
  Counter c;
  Rebinder r;
  VXMemberFunctor<Counter> handler(&c, &Counter::hit);
  VXMemberFunctor<Rebinder> cloneHook(&r, &Rebinder::onClone, 0);
  p.bindEvent("changed", &handler, &cloneHook);
  RObject* copy = p.clone();
  EXPECT_EQ(r.rebinds, 1);
  EXPECT_EQ(r.owner, copy);
  EXPECT_EQ(copy->sendEvent("changed"), 1);  // the handler came along
  // The copied binding still leads to the same Counter, so an event sent to the copy is counted in
  // c.
  EXPECT_EQ(c.hits, 1);
  delete copy;
}

struct Once {
  RObject* target = nullptr;
  int runs = 0;
  bool again = false;
  int32_t run() {
    ++runs;
    if (again) {
      // Cleared before the new functor is stored, so the second run stores nothing and the chain
      // ends at two.
      again = false;
      // This local is gone before the second runPending calls it, so the test relies on setPending
      // keeping a functor of its own.
      VXMemberFunctor<Once> next(this, &Once::run);
      target->setPending(&next);
    }
    return 1;
  }
};

TEST(RObjectPending, RunsOnceAndMayStoreANewOne) {
  RProbe p;
  Once once{&p, 0, true};
  VXMemberFunctor<Once> f(&once, &Once::run);
  p.setPending(&f);
  p.runPending();
  EXPECT_EQ(once.runs, 1);
  ASSERT_NE(p.pending(), nullptr);  // stored while it ran
  // The first call here runs the functor stored during the previous run (runs becomes 2); the
  // second finds nothing pending and changes nothing.
  p.runPending();
  p.runPending();
  EXPECT_EQ(once.runs, 2);
  EXPECT_EQ(p.pending(), nullptr);
}

TEST(RObjectAttach, ObjectsMadeWithNewGetTheirClassOnce) {
  RProbe p;
  p.attachClass("RPROBE");
  EXPECT_STREQ(p.className(), "RProbe");
  // No registerBindings call was made on p, so its members come from attachClass.
  EXPECT_EQ(p.getProperty("size"), "0");
  EXPECT_EQ(RObject::beingBorn(), &p);
  // An absolute count, unlike the relative one in CountsLiveObjects: it holds only if earlier
  // tests left no counted probe alive.
  EXPECT_EQ(gProbeClass.liveObjects(), 1);
}

TEST(RClass, CountsLiveObjects) {
  int before = gProbeClass.liveObjects();
  RObject* a = RObject::create("RProbe", kArgEnd);
  RObject* b = a->clone();
  EXPECT_EQ(gProbeClass.liveObjects(), before + 2);
  delete a;
  delete b;
  EXPECT_EQ(gProbeClass.liveObjects(), before);
}

}  // namespace
