// The selection list on the headless stage: a script typing over Ant, Bee
// and Cat with its RESULT sequence, the picture of the lines, the mouse, and
// the font members.
#include <gtest/gtest.h>

#include "engine/stock/RSelList.h"
#include "engine/script/member_table.h"
#include "fixed_font.h"
#include "host/headless/headless.h"
#include "platform/files/VXIStream.h"
#include "platform/core/VXInput.h"
#include "stock_stage_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The font loader hook is static. TearDown clears it so that the next test does not load fonts
// through a hook left by this one.
class SelListTest : public StockStageTest {
 protected:
  void TearDown() override {
    StockStageTest::TearDown();
    RSelList::fontLoaderHook = nullptr;
  }
  // The cast is unchecked: a name without an object gives null, which the tests assert against,
  // but an object of another class would go unnoticed.
  RSelList* list(const char* name) { return static_cast<RSelList*>(object(name)); }
};

TEST_F(SelListTest, ScriptTypesOverAntBeeCat) {
  // The names are sorted to Ant, Bee, Cat. Typing b and then e finds Bee; x matches no name, so
  // "Bex" becomes a new entry, and deleteChar drops it and returns to Bee. The first blank is
  // accepted with RESULT 0, the second refused with 3. The procedure says RESULT after two gets,
  // so a get must leave it as addChar set it.
  run("s=RSelList 100 100 200 60\nplay s addListEntry Cat\nplay s addListEntry Ant\nplay s addListEntry Bee\n"
      "procedure show\n[\nget s currentEntry cur\nget s entryIsNew new\nsay RESULT cur new\n]\n"
      "play s addChar b\ncall show\nplay s addChar e\ncall show\nplay s addChar x\ncall show\n"
      "play s deleteChar\nget s currentEntry cur\nget s entryIsNew new\nsay cur new\n"
      "play s addChar \" \"\nsay RESULT\nplay s addChar \" \"\nsay RESULT", 120);
  EXPECT_EQ(lines, (Lines{"0 Bee 0", "0 Bee 0", "0 Bex 1", "Bee 0", "0", "3"}));
  RSelList* s = list("s");
  ASSERT_NE(s, nullptr);
  // "Be " begins no name: it went in as a provisional entry.
  EXPECT_EQ(s->model().entries(), (std::vector<std::string>{"Ant", "Be ", "Bee", "Cat"}));
}

TEST_F(SelListTest, LinesAreDrawnWithTheirColours) {
  auto* s = new RSelList(100, 100, 300, 160, stage);
  s->adoptFont(new FixedFont);
  ASSERT_EQ(s->lineHeight(), 11);
  for (const char* n : {"Ant", "Bee", "Cat", "Dog"}) s->model().addListEntry(n);
  s->invalidate();
  passes(2);
  // Line k: bar from 102 + 11k, text blocks from baseline 111 + 11k - 8.
  EXPECT_EQ(pixel(115, 105), 4);  // the highlighted name, selected colour
  // x 250 lies right of the three-letter names, so it shows the bar or the background and never a
  // letter. This matters because the bar and normal text share colour 3.
  EXPECT_EQ(pixel(250, 105), 3);  // the highlight bar
  EXPECT_EQ(pixel(115, 118), 3);  // a normal name
  EXPECT_EQ(pixel(250, 118), 0);  // the list background
  EXPECT_EQ(pixel(115, 140), 0);  // Dog lies below the three visible lines
  // The key goes straight to the model, so the test asks for the redraw itself. The highlight
  // moves from Ant to Bee, where x 115 falls in the first letter and x 125 in the second, and Ant
  // returns to the normal colour.
  s->model().addChar('b');
  s->invalidate();
  passes(2);
  EXPECT_EQ(pixel(115, 118), 1);  // typed "B" over Bee in the matched colour
  EXPECT_EQ(pixel(125, 118), 4);  // the rest of Bee selected
  EXPECT_EQ(pixel(115, 105), 3);
  delete s;
}

TEST_F(SelListTest, MouseSelectsAndDoubleClickSends) {
  run("procedure picked\n[\nget s currentEntry cur\nsay got cur\n]\ns=RSelList 100 100 200 60\n"
      "set s entrySelected picked\nplay s addListEntry Ant\nplay s addListEntry Bee\nplay s addListEntry Cat", 60);
  RSelList* s = list("s");
  ASSERT_NE(s, nullptr);
  s->adoptFont(new FixedFont);
  host::headless::mouseDown(150, 100 + 2 + 2 * 11 + 5);
  host::headless::mouseUp(150, 100 + 2 + 2 * 11 + 5);
  passes(3);
  EXPECT_EQ(s->model().highlight(), 2);
  // The handlers take the mouse position from the current message, so it must be set before they
  // are called directly.
  VXMessage m;
  m.id = host::kMsgLButtonDblClk;
  m.lparam = host::pointLParam(150, 100 + 2 + 11 + 5);
  setCurrentMessage(m);
  s->onDoubleClick();
  passes(3);
  EXPECT_EQ(lines, (Lines{"got Cat"}));
  m.lparam = host::pointLParam(150, 100 + 2 + 3 * 11 + 5);  // below the visible lines
  setCurrentMessage(m);
  s->onMouseDown();
  EXPECT_EQ(s->model().highlight(), 2);
}

// Stands for a loader that knows no font for the id.
VXIStream* noFont(int32_t) { return nullptr; }

TEST_F(SelListTest, FontMembersKeepAWorkingFont) {
  // A visibleLines of 0 is not taken, so the default of 3 is read back.
  run("s=RSelList 10 10 100 60\nset s textFontID 3\nget s textFont f\nset s textSize 0\nset s visibleLines 0\n"
      "get s visibleLines v\nsay v\nset s listBackgroundColor 9\nget s listBackgroundColor c\nsay c");
  RSelList* s = list("s");
  ASSERT_NE(s, nullptr);
  // The pointer is kept to show that a failed load leaves the very same font object in place, not
  // an equal one.
  VXFont* before = s->font();
  RSelList::fontLoaderHook = noFont;  // a hook that finds nothing keeps the font
  s->setProperty("textFontID", "4");
  EXPECT_EQ(s->font(), before);
  // A font chosen by name does not go through the loader hook, so it works although the hook finds
  // nothing.
  s->setProperty("textFont", "Serif");
  EXPECT_STREQ(s->font()->className(), "VXTTFont");
  s->setProperty("textSize", "20");
  EXPECT_EQ(s->font()->lineHeight(), 20);
  EXPECT_EQ(lines, (Lines{"3", "9"}));
}

std::vector<int32_t> gFontIds;
// Notes the id and then reports no font, so a test can see that the hook was asked while the list
// keeps the font it has.
VXIStream* noteFontId(int32_t id) {
  gFontIds.push_back(id);
  return nullptr;
}

// Every member from a script, over Ant, Bee, Cat and Dog in a window of two
// lines: the state queries before and after each method that changes them.
TEST_F(SelListTest, EveryMemberFromAScript) {
  using namespace membertable;
  // The rows run in order on one list and each builds on the state before it. With Ant, Bee, Cat,
  // Dog and two visible lines, moving down to Cat puts Bee at the top of the window, and scrolling
  // a line down puts Cat there and pushes the highlight off Bee. A page up shows Ant and Bee again
  // with Bee highlighted. Deleting Bee then makes Cat current, and startNewEntry leaves an entry
  // that is new but not yet valid. Moving a row changes the values expected after it.
  const std::vector<Row> rows = {
      {"visibleLines", kMemberProperty, kReadWrite,
       "set $ visibleLines 2\nget $ visibleLines v\nsay v\nset $ visibleLines 0\nget $ visibleLines v\nsay v", "2|2"},
      {"listIsFull", kMemberProperty, kReadOnly, "get $ listIsFull v\nsay v", "0"},
      {"addListEntry", kMemberMethod, kNone,
       "play $ addListEntry Cat\nplay $ addListEntry Ant\nplay $ addListEntry Dog\nplay $ addListEntry Bee", ""},
      {"entryIsValid", kMemberProperty, kReadOnly, "get $ entryIsValid v\nsay v", "1"},
      {"currentEntry", kMemberProperty, kReadWrite, "set $ currentEntry B\nget $ currentEntry v\nsay v", "Bee"},
      {"canMoveHighlightDown", kMemberProperty, kReadOnly, "get $ canMoveHighlightDown v\nsay v", "1"},
      {"canMoveHighlightUp", kMemberProperty, kReadOnly, "get $ canMoveHighlightUp v\nsay v", "1"},
      {"canScrollListDown", kMemberProperty, kReadOnly, "get $ canScrollListDown v\nsay v", "1"},
      {"canScrollListUp", kMemberProperty, kReadOnly, "get $ canScrollListUp v\nsay v", "0"},
      // Bee, Cat, Bee; the window from Cat; back a line, a page down and up.
      {"moveHighlightDown", kMemberMethod, kNone, "play $ moveHighlightDown\nget $ currentEntry v\nsay v", "Cat"},
      {"moveHighlightUp", kMemberMethod, kNone, "play $ moveHighlightUp\nget $ currentEntry v\nsay v", "Bee"},
      {"scrollListLineDown", kMemberMethod, kNone,
       "play $ scrollListLineDown\nget $ currentEntry v\nget $ canScrollListUp up\nsay v up", "Cat 1"},
      {"scrollListLineUp", kMemberMethod, kNone, "play $ scrollListLineUp\nget $ currentEntry v\nsay v", "Cat"},
      {"scrollListPageDown", kMemberMethod, kNone,
       "play $ scrollListPageDown\nget $ currentEntry v\nget $ canScrollListDown down\nsay v down", "Cat 0"},
      {"scrollListPageUp", kMemberMethod, kNone, "play $ scrollListPageUp\nget $ currentEntry v\nsay v", "Bee"},
      {"deleteEntry", kMemberMethod, kNone, "play $ deleteEntry\nget $ currentEntry v\nsay v", "Cat"},
      {"deletedEntry", kMemberProperty, kReadOnly, "get $ deletedEntry v\nsay v", "Bee"},
      {"notifyDeleted", kMemberProperty, kReadOnly, "get $ notifyDeleted v\nsay v", "1"},
      // Typing d: the capital D finds Dog.
      {"addChar", kMemberMethod, kNone, "play $ addChar d\nsay RESULT\nget $ currentEntry v\nsay v", "0|Dog"},
      {"canAddChar", kMemberProperty, kReadOnly, "get $ canAddChar v\nsay v", "1"},
      {"canDeleteChar", kMemberProperty, kReadOnly, "get $ canDeleteChar v\nsay v", "1"},
      {"deleteChar", kMemberMethod, kNone, "play $ deleteChar\nget $ canDeleteChar v\nsay v", "0"},
      {"startNewEntry", kMemberMethod, kNone, "play $ startNewEntry\nget $ entryIsValid v\nsay v", "0"},
      {"entryIsNew", kMemberProperty, kReadOnly, "get $ entryIsNew v\nsay v", "1"},
      {"highlightedBackgroundColor", kMemberProperty, kReadWrite,
       "set $ highlightedBackgroundColor 9\nget $ highlightedBackgroundColor v\nsay v", "9"},
      {"listBackgroundColor", kMemberProperty, kReadWrite, "set $ listBackgroundColor 10\nget $ listBackgroundColor v\nsay v", "10"},
      {"matchedTextColor", kMemberProperty, kReadWrite, "set $ matchedTextColor 11\nget $ matchedTextColor v\nsay v", "11"},
      {"normalTextColor", kMemberProperty, kReadWrite, "set $ normalTextColor 12\nget $ normalTextColor v\nsay v", "12"},
      {"selectedTextColor", kMemberProperty, kReadWrite, "set $ selectedTextColor 13\nget $ selectedTextColor v\nsay v", "13"},
      {"textFont", kMemberProperty, kReadWrite, "set $ textFont \"DejaVu Sans\"\nget $ textFont v\nsay v", "DejaVu Sans"},
      {"textSize", kMemberProperty, kReadWrite, "set $ textSize 20\nget $ textSize v\nsay v", "20"},
      {"textStyle", kMemberProperty, kReadWrite, "set $ textStyle 2\nget $ textStyle v\nsay v", "2"},
      {"textFontID", kMemberProperty, kWriteOnly, "set $ textFontID 3\nget $ textFontID v\nsay v", "undefined"},
      {"entrySelected", kMemberEvent, kNone, "set $ entrySelected onentrySelected", ""},
      {"listFull", kMemberEvent, kNone, "set $ listFull onlistFull", ""},
  };
  // The ids are global, so those of an earlier run have to go before the script starts.
  gFontIds.clear();
  RSelList::fontLoaderHook = noteFontId;
  run("s=RSelList 100 100 200 60\n" + scriptOf("s", rows), 200);
  RSelList* s = list("s");
  ASSERT_NE(s, nullptr);
  expectRecords(s, rows);
  // Each row's expected text is split at "|" into lines, so "2|2" stands for two say commands. The
  // whole output must match in order.
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(gFontIds, std::vector<int32_t>{3});  // no font for it: the TrueType one stays
  EXPECT_STREQ(s->font()->className(), "VXTTFont");
  // Runs last because it needs the handlers that the two event rows have set; the passes give the
  // script time to answer.
  fireEvents(s, rows, [&] { passes(2); }, lines);
}

}  // namespace
