// The kit in the whole program: the demo played headless, wired as the
// program wires it. InstallCursors gives the answers their cursors and the
// hot spots the cursor lookup; the grove on the hill shows its own cursor
// and whispers when it is clicked; the answers' commands are registered.
#include <gtest/gtest.h>

#include "activities/puzzle/RAnswer.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RText.h"
#include "game/GameCursors.h"
#include "game/demo_run.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

constexpr int32_t kQuitX = 398, kButtonsY = 442;
constexpr int32_t kGroveX = 245, kGroveY = 300;  // the trees on the hill (window points)

class DemoGrove : public DemoRun {};

TEST_F(DemoGrove, TheGroveShowsItsCursorAndWhispersWhenClicked) {
  bool commands = false;
  VXCursor *answerCursor = nullptr, *answerDrag = nullptr, *hand = nullptr, *fist = nullptr;
  VXCursor *overGrove = nullptr, *sparkle = nullptr;
  std::string said;
  std::vector<Step> steps = {
      {5200, [&] {
         commands = VXScriptCommand::findCommand("SetAnswerGoHomeSound") &&
                    VXScriptCommand::findCommand("SetAnswerPickUpSound") &&
                    VXScriptCommand::findCommand("SetAnswerSnapSound");
         answerCursor = RAnswer::defaultCursor();
         answerDrag = RAnswer::defaultDragCursor();
         hand = cursorById(4064);
         fist = cursorById(4065);
         sparkle = cursorById(4062);
       }, greeted},  // the greeting's title would cover the whisper
      {5300, [] { host::headless::mouseMove(kGroveX, kGroveY); }},
      {5500, [&] { overGrove = VXTrinketWindow::defaultWindow->canvas()->cursor(); }},
      {5600, [] { click(kGroveX, kGroveY); }},
      {5900, [&] {
         if (auto* words = dynamic_cast<RText*>(VXSymbolTable::global().objectNamed("words", false)))
           said = words->text();
       }},
      {6200, [] { click(440, 424); }},  // Back, in the puzzle corner the grove opened
      {6400, [] { click(kQuitX, kButtonsY); }},
  };
  EXPECT_EQ(play(steps, 14000), 0);
  EXPECT_TRUE(commands);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(answerCursor, hand);
  EXPECT_EQ(answerDrag, fist);
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(overGrove, sparkle);
  EXPECT_EQ(said, "The trees whisper.");
  // The cursors went with the game: no class keeps one.
  EXPECT_EQ(RAnswer::defaultCursor(), nullptr);
  EXPECT_EQ(RAnswer::defaultDragCursor(), nullptr);
}

TEST(CursorRows, OnlyRowsWithoutAnInstallerOfTheirOwnTakeOneFromAbove) {
  auto none = [](VXCursor*) {};
  EXPECT_TRUE(setCursorInstaller("RAnswer cursor", &RAnswer::setDefaultCursor));
  EXPECT_FALSE(setCursorInstaller("RPButton cursor", none));  // the engine's button sets its own
  EXPECT_FALSE(setCursorInstaller("no such row", none));
  EXPECT_FALSE(setCursorInstaller(nullptr, none));
}

}  // namespace
