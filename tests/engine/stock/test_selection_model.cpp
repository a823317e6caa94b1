// The selection list's model: typing over a sorted list, provisional and new
// entries, deleting, adding, scrolling and selecting by prefix.
#include <gtest/gtest.h>

#include "engine/stock/VXSelectionModel.h"

namespace {

using Names = std::vector<std::string>;

// Takes the redraw flag once the names are in. The flag reads true once and then clears, so a
// later takeRedraw() reports only what the test itself did.
VXSelectionModel listOf(const Names& names) {
  VXSelectionModel m;
  for (const std::string& n : names) m.addListEntry(n);
  m.takeRedraw();
  return m;
}

TEST(SelectionModel, TypingOverAntBeeCat) {
  VXSelectionModel m = listOf({"Cat", "Ant", "Bee"});
  ASSERT_EQ(m.entries(), (Names{"Ant", "Bee", "Cat"}));
  struct Step {
    char key;  // 0: deleteChar
    // For the deleteChar row the result is never compared, so -1 is only a filler there.
    int32_t result, mode, highlight;
    Names entries;
  };
  // "B" and "Be" both begin "Bee", so mode 1 just highlights index 1. "Bex" begins no name: mode 2
  // inserts it as a provisional entry in sorted place, index 2. Deleting the x takes that entry
  // out again and returns the highlight to "Bee".
  const Step steps[] = {
      {'b', 0, 1, 1, {"Ant", "Bee", "Cat"}},
      {'e', 0, 1, 1, {"Ant", "Bee", "Cat"}},
      {'x', 0, 2, 2, {"Ant", "Bee", "Bex", "Cat"}},
      {0, -1, 1, 1, {"Ant", "Bee", "Cat"}},
  };
  for (const Step& s : steps) {
    if (s.key) EXPECT_EQ(m.addChar(s.key), s.result) << s.key;
    else m.deleteChar();
    EXPECT_EQ(m.mode(), s.mode) << s.key;
    EXPECT_EQ(m.highlight(), s.highlight) << s.key;
    EXPECT_EQ(m.entries(), s.entries) << s.key;
    EXPECT_TRUE(m.takeRedraw());
  }
  // The typed text and the highlighted entry are separate: two letters typed, the whole name
  // selected.
  EXPECT_EQ(m.typed(), "Be");
  EXPECT_EQ(m.currentEntry(), "Bee");
}

TEST(SelectionModel, AddCharRefusals) {
  VXSelectionModel m;
  EXPECT_EQ(m.addChar(' '), VXSelectionModel::kLeadingSpace);
  EXPECT_EQ(m.addChar('a'), 0);
  EXPECT_EQ(m.addChar(' '), 0);
  EXPECT_EQ(m.addChar(' '), VXSelectionModel::kDoubleSpace);
  // "A" and the space already count as two characters, so 14 more reach the limit of 16.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(m.addChar('z'), 0);
  EXPECT_EQ(m.typed().size(), 16u);
  EXPECT_FALSE(m.canAddChar());
  EXPECT_EQ(m.addChar('z'), VXSelectionModel::kLineFull);
}

TEST(SelectionModel, CapitalsStartEachWordOnly) {
  VXSelectionModel m;
  // Only the first letter of a word is raised. Other letters stay as typed, so the capital E at
  // the end survives.
  for (char c : std::string("ann leE")) m.addChar(c);
  EXPECT_EQ(m.typed(), "Ann LeE");
  EXPECT_EQ(m.entries(), (Names{"Ann LeE"}));
}

TEST(SelectionModel, FullListRefusesNewNames) {
  VXSelectionModel m;
  for (int i = 0; i < VXSelectionModel::kMaxEntries; ++i) {
    char name[8];
    // Two-digit numbers keep the names distinct.
    std::snprintf(name, sizeof name, "N%02d", i);
    ASSERT_TRUE(m.addListEntry(name));
  }
  EXPECT_FALSE(m.addListEntry("Zed"));
  EXPECT_FALSE(m.startNewEntry());
  EXPECT_EQ(m.addChar('n'), 0);  // "N" begins N00
  // "Nx" begins no name and would need a provisional entry, for which a full list has no room. The
  // refused key leaves the typed text at "N".
  EXPECT_EQ(m.addChar('x'), VXSelectionModel::kListFullForNew);
  EXPECT_EQ(m.typed(), "N");
  EXPECT_EQ(m.count(), VXSelectionModel::kMaxEntries);
}

TEST(SelectionModel, EqualNamesGoFirstAndLongNamesAreCut) {
  VXSelectionModel m = listOf({"Bee"});
  m.addListEntry("Bee");
  EXPECT_EQ(m.count(), 2);
  m.addListEntry("Abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(m.entry(0), "Abcdefghijklmnop");
  m.selectByPrefix("Abcdefghijklmnopqrs");  // cut to 16 as well: it matches
  EXPECT_EQ(m.highlight(), 0);
  // Of the two equal names at indexes 1 and 2, the first is picked.
  m.selectByPrefix("Bee");
  EXPECT_EQ(m.highlight(), 1);
  // Without a match the highlight goes back to 0 instead of staying at 1.
  m.selectByPrefix("Nobody");
  EXPECT_EQ(m.highlight(), 0);
}

TEST(SelectionModel, NewEntryOnEmptyListAndCancel) {
  VXSelectionModel m;
  EXPECT_TRUE(m.startNewEntry());
  EXPECT_EQ(m.mode(), 3);
  EXPECT_EQ(m.entries(), (Names{""}));
  EXPECT_EQ(m.entryValid(), 0);
  // Nothing is typed yet, but deleting is allowed because here it cancels the new entry: the empty
  // line goes and the mode returns to 0.
  EXPECT_TRUE(m.canDeleteChar());
  m.deleteChar();
  EXPECT_EQ(m.mode(), 0);
  EXPECT_EQ(m.count(), 0);
  EXPECT_EQ(m.entryValid(), 0);
}

TEST(SelectionModel, NewEntryIsValidOnlyWhenUnique) {
  VXSelectionModel m = listOf({"Ant", "Bee"});
  m.startNewEntry();
  for (char c : std::string("bee")) m.addChar(c);
  // A new entry stays at index 0 while it is typed, ahead of "Ant", and is not sorted into place.
  EXPECT_EQ(m.entry(0), "Bee");
  EXPECT_EQ(m.entryValid(), 0);
  m.deleteChar();
  EXPECT_EQ(m.entry(0), "Be");
  // "Be" is only the beginning of a listed name, not equal to one, so it counts as unique.
  EXPECT_EQ(m.entryValid(), 1);
}

TEST(SelectionModel, DeleteEntryRemembersTheNameAndMovesUpAtTheEnd) {
  VXSelectionModel m = listOf({"Ant", "Bee", "Cat"});
  m.moveHighlightDown();
  m.moveHighlightDown();
  EXPECT_EQ(m.highlight(), 2);
  // Index 2 no longer exists with two names left, so the highlight moves up to 1.
  m.deleteEntry();
  EXPECT_EQ(m.highlight(), 1);
  EXPECT_EQ(m.deletedName(), "Cat");
  EXPECT_EQ(m.deletedFlag(), 1);
  m.addChar('q');  // provisional entry: deleting it forgets no name
  m.deleteEntry();
  EXPECT_EQ(m.deletedFlag(), 0);
  EXPECT_EQ(m.entries(), (Names{"Ant", "Bee"}));
}

TEST(SelectionModel, PagingStopsAtTheLastFullWindow) {
  VXSelectionModel m;
  for (const char* n : {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}) m.addListEntry(n);
  // Three lines are visible, so a page is three lines and the last full window of ten names starts
  // at 10 - 3 = 7. The third page would reach 9 and is held at 7; the fourth changes nothing.
  for (int32_t expected : {3, 6, 7, 7}) {
    m.scrollListPageDown();
    EXPECT_EQ(m.top(), expected);
    EXPECT_GE(m.highlight(), m.top());
  }
  m.scrollListPageUp();
  EXPECT_EQ(m.top(), 4);
  EXPECT_EQ(m.highlight(), 6);  // it lay below the window: the window's last line
  m.scrollListLineUp();
  EXPECT_EQ(m.top(), 3);
  EXPECT_EQ(m.highlight(), 5);
  m.scrollListLineDown();
  EXPECT_EQ(m.top(), 4);
  EXPECT_EQ(m.highlight(), 5);
}

TEST(SelectionModel, AddingAboveTheWindowRedraws) {
  VXSelectionModel m;
  for (const char* n : {"b0", "b1", "b2", "b3", "b4", "b5"}) m.addListEntry(n);
  m.scrollListPageDown();
  ASSERT_EQ(m.top(), 3);
  // Clears the flag left by the adds and the paging; otherwise the next check could pass without
  // the new entry causing a redraw.
  m.takeRedraw();
  m.addListEntry("a");  // above the window: every visible line shifts
  EXPECT_TRUE(m.takeRedraw());
  m.addListEntry("z");  // below the window: nothing visible changes
  EXPECT_FALSE(m.takeRedraw());
}

TEST(SelectionModel, ClicksOnlyOnListedLines) {
  VXSelectionModel m = listOf({"Ant", "Bee"});
  EXPECT_TRUE(m.clickLine(1));
  EXPECT_EQ(m.highlight(), 1);
  EXPECT_FALSE(m.clickLine(2));
  EXPECT_FALSE(m.clickLine(-1));
  // While a new entry is being typed, clicks are refused even on a line that exists.
  m.startNewEntry();
  EXPECT_FALSE(m.clickLine(0));
}

// A script may ask for any number of visible lines: the window arithmetic
// (top + visible) must stay in range however large the request.
TEST(SelectionModel, HugeVisibleLineCountsStayInRange) {
  VXSelectionModel m = listOf({"A", "B", "C", "D", "E", "F", "G", "H"});
  // The top must be above 0 first: only then would top + INT32_MAX overflow.
  m.scrollListPageDown();
  ASSERT_GT(m.top(), 0);
  m.setVisibleLines(INT32_MAX);
  EXPECT_GE(m.visibleLines(), VXSelectionModel::kMaxEntries);
  // These calls run with the huge window in force. It holds the whole list, so the top has to end
  // at 0.
  m.moveHighlightDown();
  m.scrollListPageUp();
  m.scrollListLineUp();
  m.addListEntry("I");
  m.deleteEntry();
  EXPECT_EQ(m.top(), 0);
  EXPECT_FALSE(m.canScrollDown());
  EXPECT_TRUE(m.clickLine(m.count() - 1));
}

}  // namespace
