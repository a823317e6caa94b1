// Text objects on the headless stage: wrapped and centred box text, point
// text on its anchor, overflow recomposition, quotes, the font forms of the
// script, stamping and copies.
#include <gtest/gtest.h>

#include "engine/stock/RText.h"
#include "engine/script/member_table.h"
#include "fixed_font.h"
#include "platform/input/VXCursor.h"
#include "stock_stage_fixture.h"

namespace {

using Lines = std::vector<std::string>;

FixedFont gFixed;
std::vector<std::string> gFontCalls;

VXFont* fixedById(int32_t id) {
  gFontCalls.push_back("id " + std::to_string(id));
  return &gFixed;
}
VXFont* fixedByName(const char* name, int32_t style, int32_t size) {
  gFontCalls.push_back(std::string(name) + " " + std::to_string(style) + " " + std::to_string(size));
  return &gFixed;
}

class TextTest : public StockStageTest {
 protected:
  void SetUp() override {
    StockStageTest::SetUp();
    gFontCalls.clear();
    RText::fontByIdHook = fixedById;
    RText::fontByNameHook = fixedByName;
    background = pixel(600, 500);
  }
  void TearDown() override {
    StockStageTest::TearDown();
    RText::fontByIdHook = nullptr;
    RText::fontByNameHook = nullptr;
    RText::fontCopyHook = nullptr;
    RText::cursorHook = nullptr;
  }
  RText* text(const char* name) { return static_cast<RText*>(object(name)); }
  uint8_t background = 0;
};

TEST_F(TextTest, ScriptBoxTextWrapsAndCentresOnItsBaselines) {
  run("t=RText \"aa bb cc\" 5 100 100 20 60 1\nset t font 1\nu=RText \"aa bb\" 6 300 100 20 60 0\nset u font 1");
  passes(2);
  // Wrapped into three lines about the middle (130): baselines 119, 130, 141;
  // each 10 x 10 block runs from 8 above its baseline to 2 below.
  struct Probe {
    int32_t x, y;
    bool ink;
  };
  for (const Probe& p : {Probe{110, 111, true}, Probe{110, 120, true}, Probe{110, 121, false}, Probe{110, 122, true},
                         Probe{110, 132, false}, Probe{110, 133, true}, Probe{110, 142, true}, Probe{110, 143, false},
                         Probe{99, 125, false}, Probe{120, 125, false}})
    EXPECT_EQ(pixel(p.x, p.y), p.ink ? 5 : background) << p.x << "," << p.y;
  // Unwrapped: one line centred on the box, baseline at 100 + (60 + 8 - 2) / 2.
  EXPECT_EQ(pixel(285, 125), 6);  // x from 300 + (20 - 50) / 2 = 285
  EXPECT_EQ(pixel(334, 134), 6);
  EXPECT_EQ(pixel(284, 130), background);
  EXPECT_EQ(pixel(300, 124), background);
  EXPECT_EQ(pixel(300, 135), background);
}

TEST_F(TextTest, OverflowingTextIsRecomposedWhenItChanges) {
  auto* t = new RText("abcdefghij", VXRect(100, 100, 140, 160), &gFixed, 5, 0, stage);
  passes(2);
  EXPECT_EQ(pixel(75, 130), 5);  // 100 wide, centred on a 40-wide box: 70 to 170
  EXPECT_EQ(pixel(165, 130), 5);
  t->setText("ab");
  passes(2);
  EXPECT_EQ(pixel(75, 130), background);
  EXPECT_EQ(pixel(165, 130), background);
  EXPECT_EQ(pixel(115, 130), 5);
  t->setText("abcdefghijkl");  // grows again: the new overflow reaches the screen
  passes(2);
  EXPECT_EQ(pixel(65, 130), 5);
  t->setVisible(0);
  passes(2);
  EXPECT_EQ(pixel(65, 130), background);
  delete t;
}

TEST_F(TextTest, PointTextSitsOnItsAnchor) {
  run("t=RText abcd 5 100 100 1\nset t font 1\nget t x a\nget t y b\nget t width w\nsay a b w\n"
      "set t center 0\nget t x a\nget t y b\nsay a b\nset t pointX 10\nget t x a\nsay a");
  EXPECT_EQ(lines, (Lines{"80 95 40", "100 100", "10"}));
  std::string d;
  text("t")->describe(d);
  EXPECT_EQ(d, "\"abcd\" 5 10 100 0");
}

TEST_F(TextTest, ScriptPropertiesAndFontForms) {
  run("t=RText hi 5 10 10 40 20 1\nsay start\nset t userData note\nget t userData u\n"
      "say u\nset t font 3\nset t font 4 7\nget t colorIndex c\nsay c\nset t font Serif 1 20\n"
      "set t font Serif 2 30 9\nget t colorIndex c\nsay c\nget t textHeight h\nget t textWidth w\nsay h w\n"
      "set t colorIndex 65535\nget t colorIndex c\nsay c");
  EXPECT_EQ(gFontCalls, (Lines{"id 3", "id 4", "Serif 1 20", "Serif 2 30"}));
  RText fresh("x", VXPoint(0, 0), &gFixed, 1, 0, stage);
  fresh.attachClass("RText");
  fresh.registerBindings();
  EXPECT_EQ(fresh.getProperty("userData"), "");  // never set: the empty text
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "note");
  EXPECT_EQ(lines[2], "7");
  EXPECT_EQ(lines[3], "9");
  EXPECT_EQ(lines[4], "10 20");
  EXPECT_EQ(lines[5], "-1");
}

TEST_F(TextTest, OnePairOfSurroundingQuotesIsDropped) {
  RText t("x", VXPoint(0, 0), &gFixed, 1, 0, stage);
  const struct {
    const char* in;
    const char* out;
  } rows[] = {{"\"hi\"", "hi"}, {"\"", "\""}, {"\"hi", "\"hi"}, {"hi\"", "hi\""}, {"\"\"", ""}, {"\"\"x\"\"", "\"x\""}};
  for (const auto& r : rows) {
    t.setText(r.in);
    EXPECT_EQ(t.text(), r.out) << r.in;
  }
  t.setText(nullptr);
  EXPECT_EQ(t.text(), "\"x\"");
  // Long values read back whole, however long.
  t.attachClass("RText");
  t.registerBindings();
  const std::string longText(5000, 'w');
  t.setProperty("text", longText.c_str());
  t.setProperty("userData", longText.c_str());
  EXPECT_EQ(t.getProperty("text"), longText);
  EXPECT_EQ(t.getProperty("userData"), longText);
}

TEST_F(TextTest, StampDrawsOnceIntoTheBackground) {
  auto* picture = static_cast<VXPictureHolder*>(stage->background());
  RText t("ab", VXRect(100, 100, 140, 160), &gFixed, 5, 0, stage);
  t.unstamp();  // not stamped: nothing
  EXPECT_EQ(picture->savedCount(), 0);
  t.stamp();
  t.stamp();
  EXPECT_EQ(picture->savedCount(), 1);
  EXPECT_TRUE(t.isStamped());
  EXPECT_FALSE(t.isVisible());
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  ASSERT_TRUE(picture->canvas()->lockBits(bits, pitch));
  EXPECT_EQ(bits[130 * pitch + 115], 5);
  t.unstamp();
  EXPECT_EQ(picture->savedCount(), 0);
  EXPECT_FALSE(t.isStamped());
  EXPECT_TRUE(t.isVisible());
  EXPECT_NE(bits[130 * pitch + 115], 5);
}

VXCursor gHooked;
VXCursor* hookedCursor(int32_t) { return &gHooked; }
VXFont* copyFont(VXFont*) { return &gFixed; }

TEST_F(TextTest, CursorsByIdAndCopies) {
  auto* t = new RText("ab", VXPoint(10, 10), nullptr, 5, 0, stage);
  VXCursor* before = t->cursor;
  t->setCursorId(0x10000);  // low 16 bits 0: ignored
  EXPECT_EQ(t->cursor, before);
  t->setCursorId(-3);       // no hook: the object makes and owns it
  ASSERT_NE(t->ownCursor(), nullptr);
  EXPECT_EQ(t->cursor, t->ownCursor());
  EXPECT_EQ(t->dragCursor, t->ownCursor());
  t->setFontByID(3);  // a font the hooks hand out, so the copy asks the copy hook
  RText::fontCopyHook = copyFont;
  auto* copy = static_cast<RText*>(t->clone());
  EXPECT_EQ(copy->font(), &gFixed);
  EXPECT_EQ(copy->ownCursor(), nullptr);
  EXPECT_NE(copy->cursor, t->ownCursor());  // the original's cursor dies with it
  EXPECT_EQ(copy->text(), "ab");
  delete t;
  RText::cursorHook = hookedCursor;
  copy->setCursorId(7);
  EXPECT_EQ(copy->cursor, &gHooked);
  delete copy;
}

TEST_F(TextTest, DestroyedNotificationSeesTheObject) {
  static RText* seen = nullptr;
  VXStaticFunctor f([](VXWord w) -> int32_t {
    seen = reinterpret_cast<RText*>(w);
    return 0;
  });
  auto* t = new RText("ab", VXPoint(10, 10), nullptr, 5, 0, stage);
  t->setDestroyedNotification(&f);
  delete t;
  EXPECT_EQ(seen, t);
}

// A text without a font of its own draws with the stage canvas's font, which
// the canvas owns: a copy takes it again rather than passing it to the copy
// hook (which would take ownership of it), and neither releases it.
std::vector<VXFont*> gHookedFonts;
VXFont* recordCopy(VXFont* f) {
  gHookedFonts.push_back(f);
  return f;
}
void recordRelease(VXFont* f) { gHookedFonts.push_back(f); }

TEST_F(TextTest, CanvasFontIsNeverHandedToTheFontHooks) {
  VXFont* canvasFont = stage->offscreenCanvas()->font;
  ASSERT_NE(canvasFont, nullptr);
  gHookedFonts.clear();
  RText::fontCopyHook = recordCopy;
  RText::fontReleaseHook = recordRelease;
  auto* t = new RText("ab", VXPoint(10, 10), nullptr, 5, 0, stage);
  EXPECT_EQ(t->font(), canvasFont);
  auto* copy = static_cast<RText*>(t->clone());
  EXPECT_EQ(copy->font(), canvasFont);
  delete t;
  delete copy;
  RText::fontReleaseHook = nullptr;
  EXPECT_TRUE(gHookedFonts.empty());
}

// Every member, set and read from a script: the display object's, then the
// text's (the font first, so that the metrics are the fixed font's).
TEST_F(TextTest, EveryMemberFromAScript) {
  using namespace membertable;
  const std::vector<Row> rows = joined(trinketRows("40", "20"), {
      {"font", kMemberProperty, kWriteOnly, "set $ font 1\nget $ font v\nsay v", "undefined"},
      {"center", kMemberProperty, kReadWrite, "set $ center 0\nget $ center v\nsay v\nset $ center 1", "0"},
      {"colorIndex", kMemberProperty, kReadWrite, "set $ colorIndex 65535\nget $ colorIndex v\nsay v\nset $ colorIndex 5", "-1"},
      {"fontAscent", kMemberProperty, kReadOnly, "get $ fontAscent v\nsay v", "8"},
      {"fontDescent", kMemberProperty, kReadOnly, "get $ fontDescent v\nsay v", "2"},
      {"fontLeading", kMemberProperty, kReadOnly, "get $ fontLeading v\nsay v", "1"},
      {"pointX", kMemberProperty, kReadWrite, "set $ pointX 60\nget $ pointX v\nsay v", "60"},
      {"pointY", kMemberProperty, kReadWrite, "set $ pointY 70\nget $ pointY v\nsay v", "70"},
      {"text", kMemberProperty, kReadWrite, "set $ text hello\nget $ text v\nsay v", "hello"},
      {"textHeight", kMemberProperty, kReadOnly, "get $ textHeight v\nsay v", "10"},
      {"textWidth", kMemberProperty, kReadOnly, "get $ textWidth v\nsay v", "50"},
      {"userData", kMemberProperty, kReadWrite, "set $ userData note\nget $ userData v\nsay v", "note"},
      {"wrap", kMemberProperty, kReadWrite, "set $ wrap 0\nget $ wrap v\nsay v", "0"},
      {"cursor", kMemberProperty, kWriteOnly, "set $ cursor -2", ""},
      {"stamp", kMemberMethod, kNone, "play $ stamp\nget $ visible v\nsay v", "0"},
      {"unstamp", kMemberMethod, kNone, "play $ unstamp\nget $ visible v\nsay v", "1"},
  });
  run("t=RText hi 5 100 100 40 20 1\n" + scriptOf("t", rows), 150);
  RText* t = text("t");
  ASSERT_NE(t, nullptr);
  expectRecords(t, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(gFontCalls, (Lines{"id 1"}));
  EXPECT_NE(t->cursor, nullptr);
  fireEvents(t, rows, [&] { passes(2); }, lines);
}

}  // namespace

namespace {

// Positions far outside any stage are kept within 2^24 pixels of its origin,
// whichever way a script gives them (creation, properties, methods); boxes
// that would reach past the limits of 32-bit numbers are made all the same.
TEST_F(TextTest, PositionsFarOutsideTheStageAreKeptWithinTheLimit) {
  VXTrinket::corralNormalization = false;  // moves are not kept on the stage
  run("t=RText \"far\" 5 2147483647 -2147483648 0\n"
      "get t pointX px\nget t pointY py\nsay point px py\n"
      "set t pointX -99999999999\nget t pointX px\nsay pointX px\n"
      "b=RText \"box\" 5 2147483600 10 2147483600 40 0\nget b x bx\nsay box bx\n"
      "w=RSndWave 2147483647 0 2147483647 20\nl=RSelList -2147483648 0 100 2147483647\n"
      "set b x 2147483647\nplay b offset 2147483647 2147483647\nget b x bx\nget b y by\nsay moved bx by\n"
      "play b place -2147483648 2147483647\nget b x bx\nget b y by\nsay placed bx by");
  passes(3);
  EXPECT_EQ(lines, (Lines{"point 16777216 -16777216", "pointX -16777216", "box 16777216", "moved 16777216 16777216",
                          "placed -16777216 16777216"}));
  EXPECT_NE(object("w"), nullptr);
  EXPECT_NE(object("l"), nullptr);
  VXTrinket::corralNormalization = true;
}

}  // namespace
