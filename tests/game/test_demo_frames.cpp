// What the player sees, against the pictures under tests/golden: the demo's
// first frame, its stage half way through a dissolve, and two scenes made of
// its resources over its hillside: a text box, and the Chime button's cel in
// each of the eight draw modes.
#include <gtest/gtest.h>

#include "demo_run.h"
#include "platform/files/VXFileCache.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/GameShell.h"
#include "golden.h"

namespace {

// The hillside as the demo shows it (its fixed-colour copy), then the lines.
std::vector<std::string> overTheHillside(const std::vector<std::string>& lines) {
  std::vector<std::string> script = {"port=RResourcePort", "play port activateDLL \"demo.rsc\" 1",
                                     "hill=VXAnimation 0 0 4011", "set hill touchy 0"};
  script.insert(script.end(), lines.begin(), lines.end());
  return script;
}

class DemoFrames : public DemoRun {
 protected:
  void SetUp() override {
    DemoRun::SetUp();
    answerBoxes = [](const host::headless::BoxRecord&) { return 0; };  // the pause box's Quit
  }
  // Plays until atMs (after the extra steps), takes the picture of the area,
  // then closes the window; the pause box's Quit ends the run.
  qvtools::RgbImage pictureAt(uint64_t atMs, const host::Rect& area, std::vector<Step> steps = {}) {
    qvtools::RgbImage picture;
    steps.push_back({atMs, [&] { picture = golden::presented(area); }});
    steps.push_back({atMs + kPassMs, [] { host::headless::closeRequest(); }});
    EXPECT_EQ(play(std::move(steps)), 0);
    return picture;
  }
};

// Once the first script has put everything up and waits (the cursor, which
// its EndTransition brings back, the visitor's score, and the windmill from
// the file cached in the background), with the
// gull just coming in at the left. Nothing was said or asked on the way: a
// statement that stops the script says so in debug.txt, an alert is a box.
TEST_F(DemoFrames, TheFirstFrameShowsTheHillsideTheButtonsAndTheHint) {
  size_t boxes = 0;
  // The picture is taken in the same pass, right after this step.
  qvtools::RgbImage picture =
      pictureAt(0, {0, 0, 640, 480},
                // As soon as the script has asked for the scenery file, its background load is
                // finished, so the windmill comes up at the same pass every run.
                {{0, [] { finishBackgroundLoad("scenery.rsc"); },
                  [] { return VXFileCache::find("scenery.rsc") != nullptr; }},
                 {0, [&] { boxes = host::headless::boxes().size(); }, firstScriptWaits}});
  EXPECT_EQ(boxes, 0u);
  EXPECT_EQ(readContentFile("debug.txt"), "");
  EXPECT_TRUE(golden::matches("demo_first_frame", picture));
}

// Sixty ticks from black to the scene: at thirty, half the tiles show it.
TEST_F(DemoFrames, ADissolveHalfWayShowsHalfTheTiles) {
  auto dissolve = [] {
    shellStage()->goToBlack();
    shellStage()->dissolve(60, 1, nullptr);
  };
  EXPECT_TRUE(golden::matches("demo_dissolve_half_way", pictureAt(1300, {0, 0, 320, 240}, {{800, dissolve}})));
}

TEST_F(DemoFrames, ATextBoxWrapsItsLinesAndCentresThem) {
  useStartup(overTheHillside({"box=RText \"The gull flies over the hill and far away, and back again.\" 255 400 20 200 80 1",
                              "set box font 4001"}));
  // The box in stage coordinates is (400, 20)-(600, 100); the stage is scrolled by 16.
  EXPECT_TRUE(golden::matches("text_box", pictureAt(800, {384, 4, 584, 84})));
}

// Modes 0-3 (as drawn, mirrored left to right, top to bottom, both) down the
// left; the swapped modes 4-7 along the top.
TEST_F(DemoFrames, TheChimeButtonsCelInEachDrawMode) {
  const int32_t at[8][2] = {{20, 20}, {20, 70}, {20, 120}, {20, 170}, {170, 20}, {220, 20}, {270, 20}, {320, 20}};
  std::vector<std::string> lines;
  for (int mode = 0; mode < 8; ++mode) {
    std::string b = "b" + std::to_string(mode);
    lines.insert(lines.end(), {b + "=VXAnimation 0 0 4003", "set " + b + " x " + std::to_string(at[mode][0]),
                               "set " + b + " y " + std::to_string(at[mode][1]),
                               "set " + b + " drawDirection " + std::to_string(mode)});
  }
  useStartup(overTheHillside(lines));
  EXPECT_TRUE(golden::matches("cel_draw_modes", pictureAt(800, {0, 0, 348, 198})));
}

}  // namespace
