// What the player sees, against the pictures under tests/golden: the demo's
// first frame, its stage half way through a dissolve, the hillside at dusk
// that Space irises to (and the next Space back), the sweep a click on the
// bare hillside makes, the hint that blinks, and two scenes made of its
// resources over its hillside: a text box, and the Chime button's cel in
// each of the eight draw modes.
#include <gtest/gtest.h>

#include "demo_run.h"
#include "platform/files/VXFileCache.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/GameShell.h"
#include "golden.h"
#include "engine/object/RObject.h"
#include "host/messages.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// The scene's own palette entries (10-245) as the stage has them now.
std::vector<uint32_t> sceneColours() {
  VXColor colours[256];
  shellStage()->canvas()->getPalette(colours);
  std::vector<uint32_t> out;
  for (int k = 10; k <= 245; ++k)
    out.push_back(uint32_t{colours[k].r8()} << 16 | uint32_t{colours[k].g8()} << 8 | colours[k].b8());
  return out;
}

int32_t effectKind() { return shellStage()->effectKind(); }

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
  // then closes the window; the pause dialog's Quit (or a pause box's) ends
  // the run.
  qvtools::RgbImage pictureAt(uint64_t atMs, const host::Rect& area, std::vector<Step> steps = {}) {
    qvtools::RgbImage picture;
    steps.push_back({atMs, [&] { picture = golden::presented(area); }});
    endThroughPause(steps, atMs + kPassMs);
    EXPECT_EQ(play(std::move(steps)), 0);
    return picture;
  }
  // The first script waits and the stage runs no effect (its dissolve is over).
  static bool settled() { return firstScriptWaits() && !shellStage()->effectRunning(); }
  // Settled, and the greeting is over as well.
  static bool greetedAndSettled() { return settled() && greeted(); }
};

// Once the first script has put everything up and waits, its dissolve is
// over and its greeting has ended: the hillside in its own palette (with the
// cursor, which its EndTransition brings back, the visitor's score, the
// windmill from the file cached in the background, the title the greeting
// put up and the two buttons of the strip at the top), with the gull on its
// way across. Nothing was said or asked on the way: a statement that stops the
// script says so in debug.txt, an alert is a box.
TEST_F(DemoFrames, TheFirstFrameShowsTheHillsideTheButtonsAndTheHint) {
  size_t boxes = 0;
  // The picture is taken in the same pass, right after this step.
  qvtools::RgbImage picture =
      pictureAt(0, {0, 0, 640, 480},
                // As soon as the script has asked for the scenery file, its background load is
                // finished, so the windmill comes up at the same pass every run.
                {{0, [] { finishBackgroundLoad("scenery.rsc"); },
                  [] { return VXFileCache::find("scenery.rsc") != nullptr; }},
                 {0, [&] { boxes = host::headless::boxes().size(); }, greetedAndSettled}});
  EXPECT_EQ(boxes, 0u);
  EXPECT_EQ(readContentFile("debug.txt"), "");
  EXPECT_TRUE(golden::matches("demo_first_frame", picture));
}

// Sixty ticks from black to the scene: at thirty, half the tiles show it.
// The demo's own dissolve is over by then.
TEST_F(DemoFrames, ADissolveHalfWayShowsHalfTheTiles) {
  uint64_t startedAt = 0;
  auto dissolve = [&] {
    startedAt = elapsedMs();
    shellStage()->goToBlack();
    shellStage()->dissolve(60, 1, nullptr);
  };
  EXPECT_TRUE(golden::matches("demo_dissolve_half_way",
                              pictureAt(9500, {0, 0, 320, 240}, {{9000, dissolve, greetedAndSettled}})));
  EXPECT_EQ(startedAt, 9000u);
}

// Space closes an iris to black (half a second), the hillside comes back at
// dusk in another palette (the fixed colours stay), and the next Space
// brings the morning back the same way.
TEST_F(DemoFrames, SpaceIrisesToTheHillsideAtDuskAndBack) {
  std::vector<uint32_t> morning, dusk, again;
  int32_t closing = 0, opening = 0;
  qvtools::RgbImage picture;
  std::vector<Step> steps = {
      {6000, [&] { morning = sceneColours(); pressSpace(); }, greetedAndSettled},
      {6200, [&] { closing = effectKind(); }},
      {6700, [&] { opening = effectKind(); }},
      {7300, [&] {
         dusk = sceneColours();
         picture = golden::presented({0, 0, 640, 480});
       }},
      {7400, [] { pressSpace(); }},
      {8600, [&] { again = sceneColours(); }},
  };
  pictureAt(8700, {0, 0, 8, 8}, steps);
  EXPECT_EQ(closing, 3);  // to black
  EXPECT_EQ(opening, 1);  // from black to the scene
  EXPECT_NE(dusk, morning);
  EXPECT_EQ(again, morning);
  EXPECT_TRUE(golden::matches("demo_dusk", picture));
}

// A click where only the hillside is sweeps black across it and back.
TEST_F(DemoFrames, AClickOnTheBareHillsideSweepsBlackAcrossAndBack) {
  int32_t there = -1, back = -1, after = -1;
  std::vector<Step> steps = {
      {6000, [] { click(100, 380); }, greetedAndSettled},
      {6200, [&] { there = effectKind(); }},
      {6500, [&] { back = effectKind(); }},
      {6900, [&] { after = effectKind(); }},
  };
  pictureAt(7000, {0, 0, 8, 8}, steps);
  EXPECT_EQ(there, 3);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(after, 0);
}

// Every five seconds from its start the hint goes, then comes back.
TEST_F(DemoFrames, TheHintBlinks) {
  std::vector<std::string> shown;
  auto look = [&] {
    RObject* hint = scriptObject("hint");
    shown.push_back(hint ? hint->getProperty("visible").value_or("?") : "none");
  };
  pictureAt(12500, {0, 0, 8, 8}, {{2000, look, settled}, {7000, look}, {12000, look}});
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "1"}));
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
