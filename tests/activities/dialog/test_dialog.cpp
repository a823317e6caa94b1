// The picture dialog on the headless stage (shown from (16, 16), so mouse
// points are stage points - 16): the press, its event and callback and what
// they may delete, the key handler taken and given back, the clicks it
// swallows, the cursors, and its script members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/dialog/Dialogs.h"
#include "activities/dialog/RDialog.h"
#include "activities/stage_mouse.h"
#include "engine/script/member_table.h"
#include "engine/stock/RPButton.h"
#include "memory_stream.h"
#include "platform/input/VXCursor.h"
#include "still_art.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

using dialog_test::still;

using Lines = std::vector<std::string>;

// 300 the background, 120 x 80 at (200, 150), colour 30; 301 and 302
// three-frame buttons of 40 x 20 at (210, 200) and (270, 200); 303 a graphic.
VXIStream* loadPicture(int32_t id) {
  qvtools::AseqSpec spec;
  switch (id) {
    case 300: spec = qvtools::opaqueCard(120, 80, 30), spec.regX = 200, spec.regY = 150; break;
    case 301: spec = qvtools::simpleAnimation(3, 40, 20, 40), spec.regX = 210, spec.regY = 200; break;
    case 302: spec = qvtools::simpleAnimation(3, 40, 20, 50), spec.regX = 270, spec.regY = 200; break;
    case 303: spec = qvtools::opaqueCard(20, 10, 60), spec.regX = 210, spec.regY = 160; break;
    default: return nullptr;
  }
  return new MemoryStream(qvtools::buildAseq(still(spec)));
}

VXCursor gCursorA, gCursorB;
VXCursor* lookUpCursor(int32_t id) { return id == 501 ? &gCursorA : id == 502 ? &gCursorB : nullptr; }

Lines gHeard;
RDialog* gDialog = nullptr;
bool gDeleteInEvent = false;

int32_t onCallback(VXWord value) {
  gHeard.push_back("callback " + std::to_string(static_cast<int32_t>(value)));
  delete gDialog;  // the owner closes the dialog from its callback
  gDialog = nullptr;
  return 0;
}

int32_t onPressedEvent(VXWord) {
  gHeard.push_back("buttonPressed");
  if (gDeleteInEvent) {
    delete gDialog;
    gDialog = nullptr;
  }
  return 0;
}

int32_t onKey(VXWord) { return 0; }

class DialogTest : public StageMouseTest {
 protected:
  void SetUp() override {
    StageMouseTest::SetUp();
    stage->scrollTo(16, 16);
    installDialogs();
    VXScript::setRunToCompletion(true);
    VXAnimation::loaderHook = loadPicture;
    gHeard.clear();
    gDeleteInEvent = false;
    forgetClicks();
  }
  void TearDown() override {
    delete gDialog;
    gDialog = nullptr;
    StageMouseTest::TearDown();
    VXAnimation::loaderHook = nullptr;
    RDialog::setCursorLookup(nullptr);
  }
  RDialog* makeDialog() {
    VXStaticFunctor callback(onCallback);
    auto* d = new RDialog(300, 100, &callback, stage);
    d->registerBindings();
    VXStaticFunctor pressed(onPressedEvent);
    d->bindEvent("buttonPressed", &pressed, nullptr);
    EXPECT_TRUE(d->addButton(301, 4113));
    EXPECT_TRUE(d->addButton(302, 4114));
    return d;
  }
};

TEST_F(DialogTest, APressSendsItsEventThenTheCallbackWhichMayCloseTheDialog) {
  VXStaticFunctor keys(onKey);
  stage->setKeyHandler(&keys);
  gDialog = makeDialog();
  EXPECT_EQ(stage->keyHandler(), nullptr);  // the game's keys are off while it shows
  passes(2);
  EXPECT_EQ(pixel(205, 155), 30);  // the background
  EXPECT_EQ(pixel(230, 210), 40);  // button 301 at its first frame
  click(230, 210);
  EXPECT_EQ(gHeard, (Lines{"buttonPressed", "callback 4113"}));
  EXPECT_EQ(gDialog, nullptr);
  ASSERT_NE(stage->keyHandler(), nullptr);  // given back by the deletion
}

TEST_F(DialogTest, ADialogClosedByItsOwnEventCallsNoCallback) {
  gDeleteInEvent = true;
  gDialog = makeDialog();
  click(290, 210);
  EXPECT_EQ(gHeard, (Lines{"buttonPressed"}));
  EXPECT_EQ(gDialog, nullptr);
}

TEST_F(DialogTest, TwoDialogsGiveTheKeyHandlerBackInReverseOrder) {
  VXStaticFunctor keys(onKey);
  stage->setKeyHandler(&keys);
  auto* first = new RDialog(300, 100, nullptr, stage);
  auto* second = new RDialog(300, 200, nullptr, stage);
  delete second;
  EXPECT_EQ(stage->keyHandler(), nullptr);
  delete first;
  EXPECT_NE(stage->keyHandler(), nullptr);
}

TEST_F(DialogTest, MissingPicturesAreLeftOut) {
  auto* d = new RDialog(999, 100, nullptr, stage);
  EXPECT_EQ(d->childCount(), 1);  // the hot spot alone
  EXPECT_FALSE(d->addButton(998, 1));
  d->addGraphic(997);
  EXPECT_EQ(d->childCount(), 1);
  EXPECT_EQ(d->buttonCount(), 0);
  VXAnimation::loaderHook = nullptr;
  EXPECT_FALSE(d->addButton(301, 1));  // nothing loads without the loader
  delete d;
}

// From a script: "selectedButton" before and after presses, and a click
// outside the buttons that reaches no trinket below the dialog.
TEST_F(DialogTest, ScriptsReadTheSelectedButtonAndNothingBelowHearsAClick) {
  run("procedure below\n[\nsay below\n]\nprocedure onPress\n[\nget d selectedButton v\nsay hit v\n]\n"
      "h=RHotSpot 0 0 672 512 5\nset h mouseUp below\n"
      "d=RDialog 300 100\nplay d addButton 301 7\nplay d addButton 302 9\nplay d addGraphic 303\n"
      "set d buttonPressed onPress\n",
      60);
  RObject* d = object("d");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getProperty("selectedButton"), "");
  click(400, 400);  // outside the background
  click(205, 155);  // on the background
  click(215, 165);  // on the graphic
  EXPECT_EQ(lines, Lines{});
  click(290, 210);
  click(230, 210);
  EXPECT_EQ(lines, (Lines{"hit 9", "hit 7"}));
  EXPECT_EQ(d->getProperty("selectedButton"), "7");
}

TEST_F(DialogTest, TheButtonCursorGivenFirstReachesButtonsAddedLater) {
  RDialog::setCursorLookup(lookUpCursor);
  auto* d = new RDialog(300, 100, nullptr, stage);
  d->setButtonCursor(501);  // before any button: the background takes it too
  d->setScreenCursor(502);
  d->addGraphic(303);
  d->addButton(301, 1);
  VXTrinket* spot = d->getTrinket(0);
  VXTrinket* background = d->getTrinket(1);
  VXTrinket* graphic = d->getTrinket(2);
  VXTrinket* button = d->getTrinket(3);
  EXPECT_EQ(background->cursor, &gCursorA);
  EXPECT_EQ(button->cursor, &gCursorA);
  EXPECT_EQ(button->dragCursor, &gCursorA);
  EXPECT_EQ(spot->cursor, &gCursorB);
  EXPECT_NE(graphic->cursor, &gCursorA);  // a graphic added later keeps its own
  // Given again now, it reaches the background and the graphic too.
  d->setButtonCursor(502);
  for (VXTrinket* t : {background, button, graphic}) EXPECT_EQ(t->cursor, &gCursorB);
  d->setButtonCursor(0);  // id 0 changes nothing
  EXPECT_EQ(button->cursor, &gCursorB);
  delete d;
}

TEST_F(DialogTest, TheClassDeclaresOnlyItsOwnMembers) {
  using namespace membertable;
  const std::vector<Row> rows = {
      {"selectedButton", kMemberProperty, kReadOnly, "", ""},
      {"addButton", kMemberMethod, kNone, "play $ addButton 301 12", ""},
      {"addGraphic", kMemberMethod, kNone, "play $ addGraphic 303", ""},
      {"setButtonCursor", kMemberMethod, kNone, "play $ setButtonCursor 501", ""},
      {"setScreenCursor", kMemberMethod, kNone, "play $ setScreenCursor 502", ""},
      {"buttonPressed", kMemberEvent, kNone, "set $ buttonPressed onbuttonPressed", ""},
  };
  RDialog::setCursorLookup(lookUpCursor);
  run("d=RDialog 300 \"\"\n" + scriptOf("d", rows), 60);
  auto* d = dynamic_cast<RDialog*>(object("d"));
  ASSERT_NE(d, nullptr);
  expectRecords(d, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_EQ(d->z(), 0);  // "" reads as 0
  EXPECT_EQ(d->buttonCount(), 1);
  EXPECT_EQ(d->getTrinket(2)->cursor, &gCursorA);
  EXPECT_EQ(d->getTrinket(0)->cursor, &gCursorB);
  fireEvents(d, rows, [&] { passes(2); }, lines);
}

}  // namespace
