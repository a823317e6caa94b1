// The variable table and its values: fixed entries, typing of texts, number
// printing, ownership of objects, arrays, name kinds and value records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/object/RObject.h"
#include "engine/stock/probe_object.h"
#include "table_fixture.h"

namespace {

using Symbols = TableTest;

// Scripts rely on WIN, RECEIVER and RESULT at 0, 1 and 2, so their order is fixed. An index
// outside the table gives null.
TEST_F(Symbols, FixedEntriesAfterInit) {
  EXPECT_EQ(table().count(), 3);
  EXPECT_EQ(table().at(0)->textOf(), "WIN");
  EXPECT_EQ(table().at(2)->textOf(), "RESULT");
  EXPECT_EQ(table().indexOf("RECEIVER"), 1);
  EXPECT_EQ(table().at(1)->flags(), kFlagAlias);
  EXPECT_EQ(table().at(3), nullptr);
  EXPECT_EQ(table().at(-1), nullptr);
}

// clear removes the fixed entries too, and intern then refuses with -1 instead of adding a first
// entry where WIN belongs.
TEST_F(Symbols, NothingWorksUntilInit) {
  table().clear();
  EXPECT_EQ(table().intern("x", -1), -1);
  EXPECT_EQ(table().at(0), nullptr);
  EXPECT_EQ(table().indexOf("SYSTEM"), -1);
}

// After init the table is exactly full, so the first new name forces the growth: 3 + 128 = 131.
TEST_F(Symbols, GrowsBy128) {
  EXPECT_EQ(table().capacity(), 3);
  table().intern("a", -1);
  EXPECT_EQ(table().capacity(), 131);
}

TEST_F(Symbols, TypingByFirstCharacter) {
  struct Row { const char* text; uint32_t type; double number; const char* printed; };
  // A leading digit, sign or point makes a text numeric, even -abc, which counts as 0. Whole
  // values in range become integers, so 12.0 is one, while 3e9 is too large and stays a number.
  // The original spelling is kept for printing in each case.
  const Row rows[] = {
      {"12.0", kTypeInteger, 12, "12.0"}, {"007", kTypeInteger, 7, "007"}, {"-abc", kTypeInteger, 0, "-abc"},
      {"abc", kTypeText, 0, "abc"},       {"2.5", kTypeNumber, 2.5, "2.5"}, {"+3", kTypeInteger, 3, "+3"},
      {".5", kTypeNumber, 0.5, ".5"},     {"3e9", kTypeNumber, 3e9, "3e9"}, {"", kTypeText, 0, ""},
  };
  // One variable takes all rows in turn, so type and value left from the row before must be fully
  // replaced.
  VXScriptValue* v = entry("v");
  for (const Row& r : rows) {
    v->setText(r.text);
    EXPECT_EQ(v->type(), r.type) << r.text;
    EXPECT_EQ(v->asDouble(), r.number) << r.text;
    EXPECT_EQ(v->textOf(), r.printed) << r.text;
  }
}

TEST_F(Symbols, IntValueRoundsToNearestHalvesDown) {
  struct Row { double v; int32_t i; };
  // Halves go towards minus infinity, as ceil(v - 0.5) does: 2.5 gives ceil(2.0) = 2 and -2.5
  // gives ceil(-3.0) = -3. Values beyond 32 bits stop at the nearest limit instead of wrapping.
  const Row rows[] = {{2.5, 2}, {-2.5, -3}, {2.6, 3}, {-2.4, -2}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
  VXScriptValue* v = entry("v");
  for (const Row& r : rows) {
    v->setDouble(r.v);
    EXPECT_EQ(v->asInt(), r.i) << r.v;
  }
  v->setText("abc");
  EXPECT_EQ(v->asInt(), 0);
}

TEST_F(Symbols, NumbersPrint) {
  struct Row { double v; const char* text; uint32_t type; };
  // Whole is not enough to be an integer: -3e9 is out of range and stays a number, though it
  // prints without an exponent. The square root of 2 has 15 digits ending in 0, and that zero is
  // dropped.
  const Row rows[] = {{5.0, "5", kTypeInteger}, {0.1, "0.1", kTypeNumber}, {1e20, "1e+20", kTypeNumber},
                      {2e9, "2000000000", kTypeInteger}, {-3e9, "-3000000000", kTypeNumber},
                      {std::sqrt(2.0), "1.4142135623731", kTypeNumber}};
  VXScriptValue* v = entry("v");
  for (const Row& r : rows) {
    v->setDouble(r.v);
    EXPECT_EQ(v->textOf(), r.text);
    EXPECT_EQ(v->type(), r.type) << r.text;
  }
  v->setInt(-7);
  EXPECT_EQ(v->textOf(), "-7");
  double x = 1.0;
  // The factor flips the sign each round, and 400 rounds reach roughly 1e226, still below the
  // overflow of a double. Dividing by 7 gives fractions from the first value on.
  for (int i = 0; i < 400; ++i, x *= -3.7) {  // every magnitude prints as "%.15g" does
    char want[40];
    std::snprintf(want, sizeof want, "%.15g", x / 7.0);
    v->setDouble(x / 7.0);
    // Values that came out as integers are left to the rows above.
    if (v->type() == kTypeNumber) {
      EXPECT_EQ(v->textOf(), want);
    }
  }
}

// Reading an unset variable gives its name, which is how bare words work as texts in scripts.
// clearValue must bring that state back, not leave an empty text.
TEST_F(Symbols, UnsetVariableReadsAsItsName) {
  VXScriptValue* v = entry("nothing");
  EXPECT_FALSE(v->hasValue());
  EXPECT_EQ(v->textOf(), "nothing");
  v->setText("x");
  v->clearValue();
  EXPECT_EQ(v->textOf(), "nothing");
}

TEST_F(Symbols, NameKinds) {
  struct Row { const char* name; uint32_t kind; };
  // A dotted name is plain when its parts after the first are numbers, since it then names one
  // fixed variable. list.i depends on the value of i and has to be expanded at each use.
  const Row rows[] = {
      {"count", kValuePlain}, {"list.3", kValuePlain}, {"a.1.2", kValuePlain}, {"list.i", kValueDotted},
      {"12", kValueLiteral},  {"-4", kValueLiteral},   {"\"hi\"", kValueLiteral}, {"'x y'", kValueLiteral},
      {"?", kValueLiteral},   {"s|2|3", kValueSubstring}, {"s|2", kValueSubstring},
  };
  for (const Row& r : rows) EXPECT_EQ(entry(r.name)->kind(), r.kind) << r.name;
  // The quotes belong to the entry's name but not to its value.
  EXPECT_EQ(entry("\"hi\"")->textOf(), "hi");
  EXPECT_EQ(entry("'x y'")->textOf(), "x y");
  EXPECT_EQ(entry("-4")->textOf(), "-4");
  EXPECT_EQ(entry("12")->type(), kTypeInteger);
}

// Code may read slots 1 and 2 without checking the size: a part left out is stored as kNoIndex,
// not omitted.
TEST_F(Symbols, SubstringFormsAlwaysHaveThreeIndexes) {
  const char* names[] = {"s|2|3", "s|2", "s||2"};
  for (const char* n : names) {
    VXScriptValue* v = entry(n);
    ASSERT_EQ(v->indexes().size(), 3u) << n;
  }
  EXPECT_EQ(entry("s|2")->indexes()[2], kNoIndex);
  EXPECT_EQ(entry("s||2")->indexes()[1], kNoIndex);
  EXPECT_EQ(entry("s|2")->length(), 1);
  EXPECT_EQ(entry("s|2|3")->length(), 2);
}

TEST_F(Symbols, DottedNamesStandForTheExpandedVariable) {
  entry("i")->setText("3");
  entry("list.3")->setText("three");
  VXScriptValue* d = entry("list.i");
  EXPECT_EQ(d->expandDotted(), "list.3");
  EXPECT_EQ(d->textOf(), "three");
  std::string out;
  // evaluate returns the index of the variable the name stands for, here list.3, not that of the
  // dotted entry itself. indexOf follows the expansion in the same way, while findExact compares
  // names as they are written.
  EXPECT_EQ(d->evaluate(out), table().findExact("list.3", -1));
  EXPECT_EQ(table().indexOf("list.i"), table().findExact("list.3", -1));
  EXPECT_EQ(entry("list.j")->expandDotted(), "list.j");  // a part without value: its name
}

TEST_F(Symbols, LongDottedExpansionIsNotCut) {
  std::string longText(600, 'k');
  entry("p")->setText(longText);
  entry("q")->setText(longText);
  // The result has 2 + 600 + 1 + 600 = 1203 characters, so a short fixed buffer for the parts
  // would show up here.
  EXPECT_EQ(entry("h.p.q")->expandDotted(), "h." + longText + "." + longText);
}

// The new element's number comes from the head's count, and the head's link holds the table index
// of element 1, from which the array is reached.
TEST_F(Symbols, AddElementMakesNumberedVariables) {
  int32_t list = table().intern("list", -1);
  int32_t first = table().addElement(list);
  table().addElement(list);
  table().addElement(list);
  EXPECT_EQ(table().at(first)->name(), "list.1");
  EXPECT_GE(table().findExact("list.3", -1), 0);
  EXPECT_EQ(table().at(list)->elementCount(), 3u);
  EXPECT_EQ(table().at(list)->link(), static_cast<uint32_t>(first));
}

// The elements exist before their head does. Creating the head has to collect them, and its link
// must go to arr.1 even though arr.2 was added first.
TEST_F(Symbols, InternMakesAnExistingArrayItsHead) {
  int32_t two = table().intern("arr.2", -1);
  int32_t one = table().intern("arr.1", -1);
  (void)two;
  VXScriptValue* head = entry("arr");
  EXPECT_EQ(head->elementCount(), 2u);
  EXPECT_EQ(head->link(), static_cast<uint32_t>(one));
}

// Lookups go through a name index; entries renamed after they were added
// (setName, readRecord) are found by their new names only, arrays included.
TEST_F(Symbols, LookupsFollowRenamedEntries) {
  int32_t e = table().intern("old", -1);
  int32_t el = table().intern("tmp.5", -1);
  table().at(e)->setName("new", -1);
  EXPECT_EQ(table().findExact("old", -1), -1);
  EXPECT_EQ(table().findExact("new", -1), e);
  // Must return the renamed entry; a stale name index would add a second one called new.
  EXPECT_EQ(table().findOrAdd("new", -1, kValuePlain), e);
  // Renaming can turn an entry into an array element: once tmp.5 is called arr.1, the new head arr
  // counts it and links to it.
  table().at(el)->setName("arr.1", -1);
  VXScriptValue* head = entry("arr");
  EXPECT_EQ(head->elementCount(), 1u);
  EXPECT_EQ(head->link(), static_cast<uint32_t>(el));
  VXScriptValue model("fresh", -1, kValuePlain);
  std::vector<uint8_t> rec;
  model.writeRecord(rec);
  const uint8_t* c = rec.data();
  // Reading a record into an entry of the table replaces its name as well, so the index has to
  // drop new and learn fresh.
  ASSERT_TRUE(table().at(e)->readRecord(c, rec.data() + rec.size(), false));
  EXPECT_EQ(table().findExact("new", -1), -1);
  EXPECT_EQ(table().findExact("fresh", -1), e);
  // Names that differ only after a NUL are different names.
  const std::string nul("x\0y", 3);
  // The explicit length of 3 carries the name past the NUL; with -1 the length would be taken from
  // the text, which ends at x.
  int32_t n = table().intern(nul.c_str(), 3);
  EXPECT_EQ(table().findExact(nul.c_str(), 3), n);
  EXPECT_EQ(table().findExact("x", 1), -1);
}

TEST_F(Symbols, AssignmentBetweenOwnersClones) {
  // The live count is compared with its value at the start, so probes left by other tests do not
  // matter.
  int before = RProbe::live;
  VXScriptValue* a = entry("a");
  VXScriptValue* b = entry("b");
  a->setObject(RObject::create("RProbe", "4", kArgEnd));
  // Each owner deletes its object, so two owners of one object would delete it twice; the copy
  // gets its own, with size 4 carried over. Clearing the table then removes both.
  b->assign(*a);
  ASSERT_NE(b->object(), nullptr);
  EXPECT_NE(b->object(), a->object());
  EXPECT_EQ(b->object()->getProperty("size"), "4");
  EXPECT_EQ(RProbe::live, before + 2);
  table().clear();
  EXPECT_EQ(RProbe::live, before);
}

TEST_F(Symbols, ReferringVariableSharesAndOnlyTheOwnerDeletes) {
  int before = RProbe::live;
  VXScriptValue* a = entry("a");
  VXScriptValue* r = entry("r");
  r->setFlags(kFlagReferrer);  // as an "&" assignment leaves it
  a->setObject(RObject::create("RProbe", kArgEnd));
  r->assign(*a);
  EXPECT_EQ(r->object(), a->object());
  // Clearing the referrer lets go of the pointer only; the object lives on in a.
  r->clearValue();
  EXPECT_EQ(RProbe::live, before + 1);
  EXPECT_NE(a->object(), nullptr);
  table().clear();
  EXPECT_EQ(RProbe::live, before);
}

// a = r after r shared a's object: a already holds it and stays its owner,
// so clearing the table still deletes it.
TEST_F(Symbols, OwnerAssignedItsOwnObjectBackKeepsOwningIt) {
  int before = RProbe::live;
  VXScriptValue* a = entry("a");
  VXScriptValue* r = entry("r");
  r->setFlags(kFlagReferrer);
  a->setObject(RObject::create("RProbe", kArgEnd));
  r->assign(*a);
  // The risk is in the order: releasing a's old value first would destroy the very object that is
  // about to be assigned.
  a->assign(*r);
  EXPECT_EQ(a->object(), r->object());
  EXPECT_EQ(a->flags(), kFlagOwner);
  EXPECT_EQ(RProbe::live, before + 1);
  table().clear();
  EXPECT_EQ(RProbe::live, before);
}

TEST_F(Symbols, DeletedObjectEmptiesEveryHolder) {
  // Each round builds one owner, one sharing variable and the receiver around a new object, then
  // destroys it in another way. All holders must be emptied, or a later read would follow a
  // pointer to freed memory.
  for (int how = 0; how < 3; ++how) {
    VXScriptValue* a = entry("a");
    VXScriptValue* r = entry("r");
    RObject* o = RObject::create("RProbe", kArgEnd);
    a->setObject(o);
    r->shareObject(o);
    table().at(kEntryReceiver)->setObject(o);
    if (how == 0) a->setText("other");                 // reassignment of the owner
    else if (how == 1) table().clearObjectVariables(true);  // drop trinkets
    else delete o;                                     // deleted by its own code
    EXPECT_EQ(r->object(), nullptr) << how;
    EXPECT_EQ(table().at(kEntryReceiver)->object(), nullptr) << how;
    EXPECT_FALSE(r->hasValue()) << how;
  }
}

// Ownership is looked for among all holders, not just the first match; stopping at the receiver
// would leave the object alive.
TEST_F(Symbols, DropObjectDeletesWhenAnyHolderOwnsIt) {
  int before = RProbe::live;
  RObject* o = RObject::create("RProbe", kArgEnd);
  table().at(kEntryReceiver)->setObject(o);  // a non-owner found first
  entry("x")->setObject(o);
  EXPECT_TRUE(table().dropObject(o, true));
  EXPECT_EQ(RProbe::live, before);
  EXPECT_FALSE(entry("x")->hasValue());
  // No entry holds the pointer any more, so a second drop reports false.
  EXPECT_FALSE(table().dropObject(o, true));
}

TEST_F(Symbols, ObjectAtWithMarkHandsTheObjectOver) {
  int before = RProbe::live;
  RObject* o = RObject::create("RProbe", kArgEnd);
  entry("x")->setObject(o);
  int32_t id = table().indexOf("x");
  int32_t bound = 0;
  // With true as the last argument the table gives up ownership. That is why the object outlives
  // clear below and the test has to delete it itself.
  EXPECT_EQ(table().objectAt(id, &bound, true), o);
  EXPECT_EQ(bound, 1);
  table().clear();
  EXPECT_EQ(RProbe::live, before + 1);
  delete o;
}

TEST_F(Symbols, BoundFlagClearsWhenTheValueChanges) {
  entry("x")->setText("1");
  int32_t id = table().indexOf("x");
  // The same variable is passed to both lookups: it comes out as 1 from the first and as 0 once
  // setText has changed the value in between.
  int32_t bound = 0;
  table().objectAt(id, &bound, false);
  EXPECT_EQ(bound, 1);
  table().at(id)->setText("2");
  table().objectAt(id, &bound, false);
  EXPECT_EQ(bound, 0);
}

// The lookups return names, and iteration keeps its position inside the table, since the next
// calls take no argument; two walks of the same sort should not be interleaved.
TEST_F(Symbols, FindObjectVariableAndIteration) {
  RObject* o = RObject::create("RProbe", kArgEnd);
  int32_t n = table().setObjectNamed("holder", o);
  int32_t number = -1;
  EXPECT_STREQ(table().findObjectVariable(o, &number), "holder");
  EXPECT_EQ(number, n);
  entry("proc")->setText("+12");
  entry("plain")->setText("7");
  // A text with a leading plus marks a procedure, so proc is found, and plain with its 7 is not.
  EXPECT_STREQ(table().firstProcedure(), "proc");
  EXPECT_EQ(table().nextProcedure(), nullptr);
  std::vector<std::string> vars;
  for (const char* v = table().firstVariable(kTypeObject); v; v = table().nextVariable()) vars.push_back(v);
  EXPECT_EQ(vars, std::vector<std::string>{"holder"});
  // The object of the last variable visited stays available after the walk has ended.
  EXPECT_EQ(table().lastVariableObject(), o);
  int32_t e = table().appendObject("kids", RObject::create("RProbe", kArgEnd));
  EXPECT_EQ(table().at(e)->name(), "kids.1");
}

// Writing to the alias stores in the target and reading takes from there, so both show hello.
// Setting it to empty unties the alias by resetting its link to 0.
TEST_F(Symbols, AliasPassesValuesToItsTarget) {
  int32_t target = table().intern("t", -1);
  VXScriptValue* alias = entry("al");
  alias->setFlags(kFlagAlias);
  alias->setLink(static_cast<uint32_t>(target));
  alias->setText("hello");
  EXPECT_EQ(table().at(target)->textOf(), "hello");
  EXPECT_EQ(alias->textOf(), "hello");
  alias->setText(nullptr, kEmpty);
  EXPECT_EQ(alias->link(), 0u);
}

TEST_F(Symbols, ValueRecordsRoundTripInBothByteOrders) {
  // The entries cover different record shapes: integer and fractional numbers, substring indexes,
  // a compiled expression and an object. All are read back unswapped here; the swapped order has
  // its own test below.
  entry("n")->setText("0.1");
  entry("big")->setDouble(1e20);
  entry("s|2");
  table().compileOperand("a+b*2", -1);
  entry("obj")->setObject(RObject::create("RProbe", kArgEnd));
  std::vector<uint8_t> bytes;
  table().writeAll(bytes);
  const uint8_t* c = bytes.data();
  const uint8_t* end = bytes.data() + bytes.size();
  // Starts at 3 because the records begin with the first entry after the fixed ones. The cursor
  // moves on with each read, so the entries must be visited in table order.
  for (int32_t i = 3; i < table().count(); ++i) {
    VXScriptValue back;
    ASSERT_TRUE(back.readRecord(c, end, false)) << i;
    VXScriptValue* orig = table().at(i);
    EXPECT_EQ(back.name(), orig->name());
    EXPECT_EQ(back.kind(), orig->kind());
    EXPECT_EQ(back.indexes(), orig->indexes());
    if (orig->type() == kTypeObject) {
      EXPECT_EQ(back.type(), kTypeNone);  // objects are never stored
    } else {
      EXPECT_EQ(back.type(), orig->type());
      EXPECT_EQ(back.rawText(), orig->rawText());
    }
  }
  // Landing exactly on the end shows that reader and writer agree on the size of each record.
  EXPECT_EQ(c, end);
}

// One value record {plain, integer 7, name "x", text "7"} in either byte order.
std::vector<uint8_t> integerRecord(bool swapped) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    // Unswapped puts the low byte first, so 7 becomes 07 00 00 00; swapped gives 00 00 00 07.
    // Single characters are pushed directly, as they have no byte order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * (swapped ? 3 - i : i))));
  };
  u32(kValuePlain), u32(kTypeInteger), u32(7), u32(0), u32(0), u32(1), u32(0);
  u32(1), out.push_back('x');
  u32(1), out.push_back('7');
  u32(0xFFFFFFFFu);
  return out;
}

// The same logical record is built in both orders and read with the matching flag; a field the
// reader forgot to swap would differ in the second round.
TEST(ValueRecord, SwappedRecordReadsTheSame) {
  for (bool swapped : {false, true}) {
    std::vector<uint8_t> bytes = integerRecord(swapped);
    const uint8_t* c = bytes.data();
    VXScriptValue v;
    ASSERT_TRUE(v.readRecord(c, bytes.data() + bytes.size(), swapped));
    EXPECT_EQ(v.type(), kTypeInteger);
    EXPECT_EQ(v.integerField(), 7);
    EXPECT_EQ(v.name(), "x");
    EXPECT_EQ(v.rawText(), "7");
    EXPECT_TRUE(v.indexes().empty());
  }
}

TEST(ValueRecord, FieldReaderSwapsAndStopsAtTheEnd) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04};
  const uint8_t* c = bytes;
  uint32_t v = 0;
  ASSERT_TRUE(VXScriptValue::readField(&v, c, bytes + 4, 4, true));
  EXPECT_EQ(v, 0x01020304u);
  // The cursor was moved by the read above and has to go back to the first byte.
  c = bytes;
  uint16_t h = 0;
  ASSERT_TRUE(VXScriptValue::readField(&h, c, bytes + 4, 2, false));
  EXPECT_EQ(h, 0x0201);
  // Two of the four bytes are used up, so a four-byte field no longer fits and the read must fail
  // instead of running past the end.
  EXPECT_FALSE(VXScriptValue::readField(&v, c, bytes + 4, 4, false));
}

TEST(ValueRecord, DamagedRecordsAreRefused) {
  std::vector<uint8_t> good;
  {
    VXScriptValue v("name", 4, kValuePlain);
    v.setText("text");
    v.writeRecord(good);
  }
  // Stops one short of the full size, as the complete record is valid; a cut of 0 covers empty
  // input.
  for (size_t cut = 0; cut < good.size(); ++cut) {  // every truncation fails cleanly
    VXScriptValue back;
    const uint8_t* c = good.data();
    EXPECT_FALSE(back.readRecord(c, good.data() + cut, false)) << cut;
  }
  std::vector<uint8_t> badKind = good;
  // Byte 0 is the low byte of the kind field, and 9 is not a kind the reader accepts.
  badKind[0] = 9;
  VXScriptValue back;
  const uint8_t* c = badKind.data();
  EXPECT_FALSE(back.readRecord(c, badKind.data() + badKind.size(), false));
  std::vector<uint8_t> hugeName = good;
  hugeName[24] = 0xF0;  // the name's length claims more than the data holds
  c = hugeName.data();
  EXPECT_FALSE(back.readRecord(c, hugeName.data() + hugeName.size(), false));
}

}  // namespace
