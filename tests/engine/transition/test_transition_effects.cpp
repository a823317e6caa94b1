// Scene-effect steps: the dissolve's tile order and counts, the iris's
// interpolation and end, wipe strips and shake reach, each drawn on a
// screen/scene canvas pair where the step's result can be read back.
#include <gtest/gtest.h>

#include <set>

#include "effect_canvas.h"
#include "engine/transition/VXTransitionEffects.h"
#include "host/host.h"

using namespace effect_test;

namespace {

// Drives the effect functions directly, with made-up tick values and no window, so that a step's
// pixels, clip region and reported end can be checked on their own. A begin call prepares a
// VXEffectState; step calls then take that state with a later time, work on the screen canvas and
// its clip, and return true at the end. The calculations behind the steps, such as frames, strips
// and reach, are tested from tables without canvases.
constexpr uint8_t kOld = 251;  // what the screen showed before the effect

// Pairs a 640 x 480 screen filled with kOld with a 672 x 512 scene at offset 16, 16. The scene is
// 32 pixels larger each way, so the screen's area at that offset lies wholly inside it.
class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    screen = std::make_unique<VXMemCanvas>(640, 480, 8);
    scene = std::make_unique<VXMemCanvas>(672, 512, 8);
    paintScene(*scene);
    fillValue(*screen, kOld);
    surfaces = {screen.get(), scene.get(), 16, 16};
  }
  void TearDown() override {
    screen.reset();
    scene.reset();
    host::shutdown();
  }
  void setClip(const VXRect& r) {
    VXRegion region(r);
    screen->setClipRegion(&region);
  }
  // How many tiles of the grid show the scene (read at each tile's centre).
  int revealedTiles() {
    int n = 0;
    for (int v = 0; v < kDissolveTiles; ++v) {
      VXRect t = vxDissolveTile(v);
      if (showsScene(*screen, t.left + 10, t.top + 7)) ++n;
    }
    return n;
  }
  std::unique_ptr<VXMemCanvas> screen, scene;
  VXEffectSurfaces surfaces;
};

TEST(DissolveOrder, RegisterVisitsEveryTileButTheFirstOnceAndStartsAsDocumented) {
  struct Row { int32_t value, left, top; };
  const Row first[] = {{288, 0, 135}, {144, 320, 60}, {72, 160, 30}};
  int32_t t = kDissolveFirstRegister;
  // Tile numbers count along rows of 32 tiles of 20 x 15 pixels: 144 is 4 x 32 + 16, so row 4 and
  // column 16, giving left 320 and top 60.
  for (const Row& r : first) {
    EXPECT_EQ(t, r.value);
    VXRect tile = vxDissolveTile(t);
    EXPECT_EQ(tile, VXRect(r.left, r.top, r.left + 20, r.top + 15)) << r.value;
    t = vxDissolveNextRegister(t);
  }
  std::set<int32_t> seen;
  t = kDissolveFirstRegister;
  for (int i = 0; i < 1023; ++i) {
    EXPECT_TRUE(seen.insert(t).second) << "repeat at step " << i;
    t = vxDissolveNextRegister(t);
  }
  // Back at the start after 1023 distinct values, with 0 absent and 1023 the largest: the cycle
  // does not produce tile 0, which needs another way to appear.
  EXPECT_EQ(t, kDissolveFirstRegister);
  EXPECT_EQ(seen.count(0), 0u);
  EXPECT_EQ(*seen.rbegin(), 1023);
}

TEST_F(EffectTest, RevealingDissolveUncoversHalfTheTilesAtHalfTimeAndEndsAtTheLast) {
  VXEffectState s;
  s.kind = kEffectReveal;
  s.period = 60;
  vxDissolveBegin(s, 1000);
  setClip(vxBlackClip());
  EXPECT_FALSE(vxDissolveStep(s, surfaces, 1000));
  EXPECT_EQ(s.tilesDone, 0);
  EXPECT_FALSE(vxDissolveStep(s, surfaces, 1030));
  // Elapsed 30 of 60 ticks gives 1024 x 30 / 60 = 512 tiles.
  EXPECT_EQ(s.tilesDone, 512);
  EXPECT_EQ(revealedTiles(), 512);
  // The clip now admits exactly the uncovered tiles (and the black pixel).
  VXRect probe = vxDissolveTile(288);
  EXPECT_TRUE(screen->clipRegion().containsPoint(VXPoint(probe.left + 3, probe.top + 3)));
  // Whether or not this tile is uncovered yet, clip and picture must agree; a tile shown but
  // missing from the clip would be shut out of later drawing.
  EXPECT_EQ(screen->clipRegion().containsPoint(VXPoint(30, 20)), showsScene(*screen, 30, 20));
  EXPECT_TRUE(vxDissolveStep(s, surfaces, 1060));
  // The count reaches 1024 although the register yields 1023 tile numbers, so it must not be read
  // as the number of tiles uncovered.
  EXPECT_EQ(s.tilesDone, 1024);
  // Every tile but the top-left one (shown by the final display) is uncovered.
  EXPECT_EQ(revealedTiles(), 1023);
  EXPECT_FALSE(showsScene(*screen, 5, 5));
}

TEST_F(EffectTest, DissolveToBlackBlackensTilesAndTakesThemOutOfTheClip) {
  VXEffectState s;
  s.kind = kEffectToBlack;
  s.period = 60;
  vxDissolveBegin(s, 0);
  setClip(VXRect(0, 0, 640, 480));
  EXPECT_FALSE(vxDissolveStep(s, surfaces, 30));
  VXRect tile = vxDissolveTile(288);
  EXPECT_EQ(pixelAt(*screen, tile.left + 4, tile.top + 4), 0);
  EXPECT_FALSE(screen->clipRegion().containsPoint(VXPoint(tile.left + 4, tile.top + 4)));
  int black = 0;
  for (int v = 0; v < kDissolveTiles; ++v) {
    VXRect t = vxDissolveTile(v);
    black += pixelAt(*screen, t.left + 10, t.top + 7) == 0;
  }
  EXPECT_EQ(black, 512);
}

TEST_F(EffectTest, EffectsWithoutAPositivePeriodEndAtTheirFirstStep) {
  for (int32_t period : {0, -5}) {
    VXEffectState d;
    d.kind = kEffectReveal;
    d.period = period;
    vxDissolveBegin(d, 100);
    // Start and step share one time, so elapsed is 0. Without a positive period that must already
    // be the end; a plain elapsed / period would divide by zero here.
    EXPECT_TRUE(vxDissolveStep(d, surfaces, 100)) << period;

    VXEffectState i;
    i.period = period;
    vxIrisBegin(i, *screen, 100, 100, 50, 100);
    EXPECT_TRUE(vxIrisStep(i, surfaces, 100)) << period;
    EXPECT_EQ(vxIrisFrame(i, 100).radius, 50);

    VXEffectState w;
    w.kind = kEffectReveal;
    w.period = period;
    vxWipeBegin(w, 1, 640, 100);
    EXPECT_TRUE(vxWipeStep(w, surfaces, 100)) << period;

    VXEffectState k;
    k.period = period;
    k.amplitudeX = 8;
    EXPECT_TRUE(vxShakeFrame(k, 100, [] { return 7u; }).last) << period;
  }
}

TEST(IrisFrame, InterpolatesEveryDirectionAndEndsOnlyAtThePeriod) {
  struct Row {
    const char* what;
    int32_t sx, sy, sr, tx, ty, tr, period;
    uint64_t elapsed;
    int32_t cx, cy, r;
    bool last;
  };
  // Centre and radius change evenly with time. Moving up and left at 10 of 40 ticks, x is 320 -
  // 320 / 4 = 240, and the radius 400 - 350 / 4 = 312.5 is expected as 313. Time alone decides the
  // end, so a target equal to the start still runs the full period.
  const Row rows[] = {
      {"opening, half way", 320, 240, 0, 100, 100, 200, 60, 30, 210, 170, 100, false},
      {"shrinking, half way", 320, 240, 400, 320, 240, 100, 60, 30, 320, 240, 250, false},
      {"moving up and left", 320, 240, 400, 0, 0, 50, 40, 10, 240, 180, 313, false},
      {"target equals start: goes on", 320, 240, 400, 320, 240, 400, 60, 59, 320, 240, 400, false},
      {"target equals start: ends", 320, 240, 400, 320, 240, 400, 60, 60, 320, 240, 400, true},
      {"opening to radius 0 ends", 320, 240, 0, 320, 240, 0, 60, 60, 320, 240, 0, true},
      {"past the period holds the target", 320, 240, 0, 10, 20, 300, 60, 500, 10, 20, 300, true},
      {"closing to black, last step", 320, 240, 400, 50, 60, 0, 30, 30, 50, 60, 0, true},
  };
  for (const Row& r : rows) {
    VXEffectState s;
    s.startX = r.sx, s.startY = r.sy, s.startRadius = r.sr;
    s.targetX = r.tx, s.targetY = r.ty, s.targetRadius = r.tr;
    s.period = r.period;
    s.startTime = 1000;
    VXIrisFrame f = vxIrisFrame(s, 1000 + r.elapsed);
    EXPECT_EQ(f.centreX, r.cx) << r.what;
    EXPECT_EQ(f.centreY, r.cy) << r.what;
    EXPECT_EQ(f.radius, r.r) << r.what;
    EXPECT_EQ(f.last, r.last) << r.what;
  }
}

TEST_F(EffectTest, IrisTakesItsKindAndStartFromTheScreenClip) {
  struct Row {
    const char* what;
    bool clip;
    VXRect rect;
    int32_t radius, kind, sx, sy, sr;
  };
  // The start circle is centred on the clip's bounds with half their diagonal as radius: 640 x 480
  // gives 400, and 200 x 100 gives about 111.8, cut to 111. The black clip starts at radius 0 in
  // mid-screen instead. The target 5, 6 must not leak into the start.
  const Row rows[] = {
      {"black screen opens from the middle", true, vxBlackClip(), 80, kEffectReveal, 320, 240, 0},
      {"no clip is the whole screen", false, VXRect(), 80, kEffectNoBlackout, 320, 240, 400},
      {"closing to radius 0 goes to black", true, VXRect(0, 0, 640, 480), 0, kEffectToBlack, 320, 240, 400},
      {"open part of the screen", true, VXRect(100, 100, 300, 200), 10, kEffectNoBlackout, 200, 150, 111},
  };
  for (const Row& r : rows) {
    if (r.clip) setClip(r.rect);
    else screen->setClipRegion(nullptr);
    VXEffectState s;
    s.period = 30;
    EXPECT_EQ(vxIrisBegin(s, *screen, 5, 6, r.radius, 0), r.kind) << r.what;
    EXPECT_EQ(s.startX, r.sx) << r.what;
    EXPECT_EQ(s.startY, r.sy) << r.what;
    EXPECT_EQ(s.startRadius, r.sr) << r.what;
  }
}

TEST_F(EffectTest, OpeningIrisShowsOnlyItsCircleAndNeverUnclipsTheScreen) {
  setClip(vxBlackClip());
  VXEffectState s;
  s.period = 60;
  ASSERT_EQ(vxIrisBegin(s, *screen, 320, 240, 200, 0), kEffectReveal);
  // The first step has radius 0: the screen must stay clipped to black.
  EXPECT_FALSE(vxIrisStep(s, surfaces, 0));
  ASSERT_TRUE(screen->hasClipRegion());
  EXPECT_EQ(screen->clipRegion().bounds(), vxBlackClip());
  // Half way the radius is 100, so a point 95 from the centre shows the scene and one 110 away
  // still holds the old value.
  EXPECT_FALSE(vxIrisStep(s, surfaces, 30));
  EXPECT_TRUE(showsScene(*screen, 320, 240));
  EXPECT_TRUE(showsScene(*screen, 320 + 95, 240));
  EXPECT_EQ(pixelAt(*screen, 320 + 110, 240), kOld);
  EXPECT_TRUE(screen->clipRegion().containsPoint(VXPoint(320, 240 - 95)));
  EXPECT_FALSE(screen->clipRegion().containsPoint(VXPoint(5, 5)));
  EXPECT_TRUE(vxIrisStep(s, surfaces, 60));
  EXPECT_TRUE(showsScene(*screen, 320 + 195, 240));
}

TEST_F(EffectTest, ClosingIrisBlackensOutsideTheShrinkingCircle) {
  screen->setClipRegion(nullptr);
  VXEffectState s;
  s.period = 40;
  ASSERT_EQ(vxIrisBegin(s, *screen, 320, 240, 0, 0), kEffectToBlack);
  EXPECT_FALSE(vxIrisStep(s, surfaces, 20));  // radius 200
  // This corner is about 393 pixels from the centre, outside radius 200. The centre keeps the old
  // value, since closing to black copies nothing from the scene.
  EXPECT_EQ(pixelAt(*screen, 5, 5), 0);
  EXPECT_EQ(pixelAt(*screen, 320, 240), kOld);
  EXPECT_TRUE(vxIrisStep(s, surfaces, 40));
  EXPECT_EQ(pixelAt(*screen, 320, 240), 0);
}

TEST_F(EffectTest, HugeIrisRadiusCostsNoMoreThanTheScreen) {
  setClip(vxBlackClip());
  VXEffectState s;
  s.period = 10;
  // Squared, this radius no longer fits in 32 bits. The farthest corner is 400 pixels from the
  // centre, so the whole screen must end up showing the scene.
  vxIrisBegin(s, *screen, 320, 240, 2000000000, 0);
  EXPECT_TRUE(vxIrisStep(s, surfaces, 10));
  EXPECT_TRUE(showsScene(*screen, 0, 0));
  EXPECT_TRUE(showsScene(*screen, 639, 479));
}

TEST(WipeStrip, EdgeRunsAcrossInEitherDirection) {
  struct Row {
    int32_t direction, position, period;
    uint64_t elapsed;
    VXRect strip;
    int32_t edge;
    bool last;
  };
  // The strip lies between the last edge, wipePosition, and the new one, which comes from the
  // total elapsed time: direction 0 at 15 of 60 ticks is 640 - 640 / 4 = 480, so the strip spans
  // 480 to 640. Elapsed 90 is held at the far side.
  const Row rows[] = {
      {1, 0, 60, 0, VXRect(0, 0, 0, 480), 0, false},
      {1, 0, 60, 30, VXRect(0, 0, 320, 480), 320, false},
      {1, 320, 60, 90, VXRect(320, 0, 640, 480), 640, true},
      {0, 640, 60, 15, VXRect(480, 0, 640, 480), 480, false},
      {0, 480, 60, 60, VXRect(0, 0, 480, 480), 0, true},
  };
  for (const Row& r : rows) {
    VXEffectState s;
    s.wipeDirection = r.direction;
    s.wipePosition = r.position;
    s.period = r.period;
    VXWipeStrip w = vxWipeStrip(s, 640, 480, r.elapsed);
    EXPECT_EQ(w.strip, r.strip) << r.direction << " " << r.elapsed;
    EXPECT_EQ(w.edge, r.edge);
    EXPECT_EQ(w.last, r.last);
  }
}

TEST_F(EffectTest, WipeToBlackFromTheRightLeavesTheLeftPartShowing) {
  setClip(VXRect(0, 0, 640, 480));
  VXEffectState s;
  s.kind = kEffectToBlack;
  s.period = 60;
  vxWipeBegin(s, 0, 640, 0);
  EXPECT_EQ(s.wipePosition, 640);
  // At half time the edge has moved left from 640 to 320, so x 500 is black, x 100 is untouched
  // and the clip keeps 0 to 320.
  EXPECT_FALSE(vxWipeStep(s, surfaces, 30));
  EXPECT_EQ(pixelAt(*screen, 500, 100), 0);
  EXPECT_EQ(pixelAt(*screen, 100, 100), kOld);
  EXPECT_EQ(screen->clipRegion().bounds(), VXRect(0, 0, 320, 480));
}

TEST_F(EffectTest, RevealingWipeCopiesTheSceneAtTheScrollOffset) {
  setClip(vxBlackClip());
  VXEffectState s;
  s.kind = kEffectReveal;
  s.period = 10;
  vxWipeBegin(s, 1, 640, 0);
  EXPECT_FALSE(vxWipeStep(s, surfaces, 5));
  EXPECT_TRUE(showsScene(*screen, 319, 200));
  EXPECT_EQ(pixelAt(*screen, 321, 200), kOld);
  EXPECT_TRUE(screen->clipRegion().containsPoint(VXPoint(200, 200)));
  EXPECT_TRUE(vxWipeStep(s, surfaces, 10));
  EXPECT_TRUE(showsScene(*screen, 639, 479));
}

TEST(ShakeReach, GrowsToTheFullAmplitudeAtHalfTimeAndDiesDown) {
  struct Row { int64_t elapsed; int32_t reach; };
  // The reach rises for half the period and falls for the rest, in whole numbers: 10 x 29 / 30
  // gives 9. The fall is cut before it is subtracted, so 59 gives 10 - 9 = 1 and not 0.
  const Row rows[] = {{0, 0}, {15, 5}, {29, 9}, {30, 10}, {45, 5}, {59, 1}, {60, 0}, {100, 0}};
  for (const Row& r : rows) EXPECT_EQ(vxShakeReach(10, r.elapsed, 60), r.reach) << r.elapsed;
  EXPECT_EQ(vxShakeReach(-4, 30, 60), 0);
}

TEST(ShakeFrame, OffsetsStayWithinTheReachAndVanishAtTheEnd) {
  VXEffectState s;
  s.period = 60;
  s.amplitudeX = 10;
  s.amplitudeY = 0;
  static uint32_t word = 0;
  auto next = [] { return word++; };
  // The loop head has no increment: word advances when vxShakeFrame draws from next, so the loop
  // ends only because frames draw words. Consecutive words also make the offsets repeatable.
  for (word = 0; word < 40;) {
    VXShakeFrame f = vxShakeFrame(s, 30, next);
    EXPECT_GE(f.offsetX, -10);
    EXPECT_LT(f.offsetX, 10);
    EXPECT_EQ(f.offsetY, 0);
    EXPECT_FALSE(f.last);
  }
  VXShakeFrame end = vxShakeFrame(s, 60, next);
  EXPECT_TRUE(end.last);
  EXPECT_EQ(end.offsetX, 0);
}

}  // namespace
