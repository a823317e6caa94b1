// The animation classes in the whole program: the demo played headless,
// wired as the program wires it. InstallCursors gives the script animations
// their cursors; the balloon rises across the sky one step per frame of its
// own sway; the sparkle comes from the game's animation loader and goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/anim/AnimActions.h"
#include "activities/anim/RAnimation.h"
#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/actions/ActionGroup.h"
#include "game/GameCursors.h"
#include "game/demo_run.h"

namespace {

constexpr int32_t kQuitX = 398, kButtonsY = 442;

class DemoMotion : public DemoRun {};

RAnimation* balloon() { return dynamic_cast<RAnimation*>(VXSymbolTable::global().objectNamed("balloon", false)); }

TEST_F(DemoMotion, TheBalloonRisesAcrossTheSkyAndTheSparkleComesAndGoes) {
  VXCursor *arrow = nullptr, *over = nullptr, *drag = nullptr;
  std::vector<VXPoint> path;
  bool loader = false, sparkled = false, sparkleGone = false;
  auto sparkle = [] {
    auto* q = dynamic_cast<ActionGroup*>(VXSymbolTable::global().objectNamed("twinkle", false));
    auto* a = q ? dynamic_cast<AnimAction*>(q->childAt(1)) : nullptr;
    return a ? a->animation() : nullptr;
  };
  auto sample = [&] {
    if (RAnimation* b = balloon()) path.push_back(VXPoint(b->x(), b->y()));
  };
  std::vector<Step> steps = {
      {2000, [&] {
         arrow = cursorById(4061);
         if (RAnimation* b = balloon()) over = b->cursor, drag = b->dragCursor;
         loader = AnimAction::resolver() != nullptr;
         sample();
       }, firstScriptWaits},
      {3000, sample},
      {4000, sample},
  };
  // The sparkle is played 2.5 s after the scene is up, for five frames, and
  // again after each rest: seen, then gone.
  for (uint64_t t = 2100; t < 7000; t += 100)
    steps.push_back({t, [&] {
                       if (sparkle()) sparkled = true;
                       else if (sparkled) sparkleGone = true;
                     }});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.atMs < b.atMs; });
  steps.push_back({7100, [] { click(kQuitX, kButtonsY); }});
  EXPECT_EQ(play(steps, 12000), 0);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(over, arrow);
  EXPECT_EQ(drag, arrow);
  EXPECT_TRUE(loader);
  EXPECT_TRUE(sparkled);
  EXPECT_TRUE(sparkleGone);
  ASSERT_EQ(path.size(), 3u);
  // Six to the right and one up per frame of its sway.
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_GT(path[i].x, path[i - 1].x);
    EXPECT_LT(path[i].y, path[i - 1].y);
    EXPECT_EQ(path[i].x - path[i - 1].x, 6 * (path[i - 1].y - path[i].y));
  }
  // The cursors went with the game.
  EXPECT_EQ(RAnimation::defaultCursor(), nullptr);
  EXPECT_EQ(RAnimation::defaultDragCursor(), nullptr);
}

}  // namespace
