// The stage and its trinkets: composition in z order, mouse routing, hover,
// dragging in the corral, grid snapping, z floor, and backgrounds.
#include "stage_fixture.h"

using namespace stagetest;

namespace {

// Window point of a stage point (the canvas is shown from (16, 16)).
void click(int32_t sx, int32_t sy) {
  // Stage point (160, 160) becomes window point (144, 144). Callers pump afterwards, before they
  // check what the click did.
  host::headless::mouseDown(sx - 16, sy - 16);
  host::headless::mouseUp(sx - 16, sy - 16);
}

}  // namespace

// The sample points separate the layers: (120, 120) lies in low alone, (160, 160) in low and high,
// and (190, 190) in all three. Display indexes count from the back, so the frontmost of three has
// index 2.
TEST_F(StageTest, TrinketsAppearInZOrderOnTheCanvasAndTheWindow) {
  auto* low = new Box(stage, VXRect(100, 100, 200, 200), 5, 20, "low");
  auto* high = new Box(stage, VXRect(150, 150, 250, 250), 9, 30, "high");
  auto* same = new Box(stage, VXRect(180, 180, 220, 220), 9, 40, "same");  // equal z: in front
  pump();
  EXPECT_EQ(stagePixel(120, 120), 20);
  EXPECT_EQ(stagePixel(160, 160), 30);
  EXPECT_EQ(stagePixel(190, 190), 40);
  EXPECT_EQ(stagePixel(300, 300), 255);  // the plain background is white
  EXPECT_EQ(screenPixel(190 - 16, 190 - 16), 40);
  EXPECT_EQ(stage->displayList().count(), 3);
  EXPECT_EQ(low->displayIndex(), 0);
  EXPECT_EQ(same->displayIndex(), 2);

  high->setZ(1);  // now below low
  pump();
  EXPECT_EQ(stagePixel(160, 160), 20);
  EXPECT_EQ(stagePixel(240, 240), 30);
  // Deleting a trinket must also mark the area it covered, or its last image would stay on the
  // canvas and in the window.
  delete low;
  pump();
  EXPECT_EQ(stagePixel(120, 120), 255);
  EXPECT_EQ(screenPixel(120 - 16, 120 - 16), 255);
}

TEST_F(StageTest, OnlyChangedAreasAreRedrawn) {
  auto* a = new Box(stage, VXRect(10, 10, 50, 50), 0, 20);
  auto* b = new Box(stage, VXRect(300, 300, 340, 340), 0, 30);
  pump();
  int before = b->draws;
  // The box moves from 10..50 to 20..60, so (15, 15) is uncovered and must turn white, while (55,
  // 55) is newly covered.
  a->moveTo(20, 20);
  pump();
  EXPECT_EQ(b->draws, before);  // b lies outside the changed area
  EXPECT_EQ(stagePixel(15, 15), 255);
  EXPECT_EQ(stagePixel(55, 55), 20);
  a->setAttribute(0, a->x());  // no change, nothing marked
  EXPECT_FALSE(stage->dirtyFlag());
}

TEST_F(StageTest, ClicksReachTheTopmostTrinketInOrder) {
  auto* under = new Box(stage, VXRect(100, 100, 200, 200), 1, 20, "under");
  auto* over = new Box(stage, VXRect(150, 150, 250, 250), 2, 30, "over");
  under->record(log);
  over->record(log);
  pump();
  // Both boxes contain (160, 160) and the higher z wins; (110, 110) lies in under alone.
  click(160, 160);
  pump();
  click(110, 110);
  pump();
  // Transparent to the mouse with bit 0x01: the one below gets the click.
  over->eventMask |= VXEventMask::kMouseDown;
  // Only the press is masked on over, yet the release goes to under as well, because it follows
  // the trinket that took the press.
  click(160, 160);
  pump();
  std::vector<std::string> want = {"over mouseDown", "over mouseUp",  "under mouseDown",
                                   "under mouseUp",  "under mouseDown", "under mouseUp"};
  // Clicking can also log hover lines; they are filtered out so that only the order of presses and
  // releases is compared.
  auto clicks = [&]() {
    std::vector<std::string> got;
    for (const auto& l : log.lines)
      if (l.find("fly") == std::string::npos) got.push_back(l);
    return got;
  };
  EXPECT_EQ(clicks(), want);
  // A trinket that cannot move stops being the target at the press: the
  // release goes to the window instead.
  log.lines.clear();
  under->disableMove();
  click(110, 110);
  pump();
  EXPECT_EQ(clicks(), (std::vector<std::string>{"under mouseDown"}));
}

TEST_F(StageTest, ClicksNoTrinketTakesGoToTheBackgroundInsideTheVisibleCanvas) {
  VXBackground* bg = stage->background();
  std::vector<VXPoint> points;
  struct Catch {
    std::vector<VXPoint>* out;
    // The handler's argument carries the address of a VXPoint. The point is copied during the
    // call, so the list does not depend on how long the original lives.
    int32_t got(VXWord p) { return out->push_back(*reinterpret_cast<VXPoint*>(p)), 0; }
  } c{&points};
  VXMemberFunctor<Catch> f(&c, &Catch::got, 0);
  bg->buttonDownHandler.set(&f);
  click(300, 200);
  pump();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], VXPoint(300, 200));  // stage coordinates
  // With this mask bit set the background's press handler is not called, so the count stays at
  // one.
  bg->handlerMask = 0x01;
  click(300, 200);
  pump();
  EXPECT_EQ(points.size(), 1u);
}

TEST_F(StageTest, HoverSendsFlyOffBeforeFlyOnAndHonoursMasks) {
  auto* a = new Box(stage, VXRect(100, 100, 150, 150), 0, 20, "a");
  auto* b = new Box(stage, VXRect(200, 100, 250, 150), 0, 30, "b");
  a->record(log);
  b->record(log);
  host::headless::mouseMove(110 - 16, 110 - 16);
  // Waiting 30 ms clears the 25 ms limit on mouse moves; a shorter wait could lose the next move
  // and its hover events.
  advance(30);
  host::headless::mouseMove(210 - 16, 110 - 16);
  advance(30);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a flyOn", "a flyOff", "b flyOn"}));
  log.lines.clear();
  // The pointer now goes from b back to a. Masking b's flyOff and a's flyOn silences both halves
  // of that crossing.
  b->eventMask |= VXEventMask::kFlyOff;
  a->eventMask |= VXEventMask::kFlyOn;
  host::headless::mouseMove(110 - 16, 110 - 16);
  advance(30);
  EXPECT_TRUE(log.lines.empty());
  // Hiding the hovered trinket clears the hover without a flyOff.
  a->eventMask = 0;
  // The mask was cleared first, so a flyOff sent by hiding would show up in the log.
  a->hide();
  EXPECT_EQ(VXTrinketWindow::hoveredTrinket, nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(StageTest, MovesCloserThan25MsAreDropped) {
  auto* a = new Box(stage, VXRect(100, 100, 150, 150), 0, 20, "a");
  int moves = 0;
  struct Count {
    int* n;
    int32_t hit() { return ++*n, 0; }
  } c{&moves};
  VXMemberFunctor<Count> f(&c, &Count::hit);
  stage->setMoveHook(&f);
  host::headless::mouseMove(10, 10);
  // The second move comes about 10 ms after the first and is dropped, not postponed: the later
  // count is two, where a delayed delivery would make it three.
  advance(10);
  host::headless::mouseMove(20, 20);
  advance(10);
  EXPECT_EQ(moves, 1);
  advance(10);
  host::headless::mouseMove(30, 30);
  advance(10);  // 30 ms after the first handled move
  EXPECT_EQ(moves, 2);
  (void)a;
}

// A handler that deletes a trinket while hover events are delivered.
TEST_F(StageTest, FlyHandlersThatDeleteTrinketsLeaveNoDanglingPointer) {
  struct Killer {
    VXTrinket** victim;
    int32_t kill() {
      // The victim is reached through the test's own variable, so clearing it lets the checks
      // below see that the deletion took place.
      delete *victim;
      *victim = nullptr;
      return 0;
    }
  };
  for (bool killNew : {true, false}) {
    VXTrinket* a = new Box(stage, VXRect(100, 100, 150, 150), 0, 20, "a");
    VXTrinket* b = new Box(stage, VXRect(140, 100, 190, 150), 1, 30, "b");
    host::headless::mouseMove(110 - 16, 110 - 16);
    advance(30);
    ASSERT_EQ(VXTrinketWindow::hoveredTrinket, a);
    // In the first round a's flyOff deletes b, the trinket about to be hovered, so the hover must
    // end empty. In the second round a deletes itself inside its own hook, and b must still become
    // the hovered one.
    Killer k{killNew ? &b : &a};
    VXMemberFunctor<Killer> f(&k, &Killer::kill);
    a->flyOffHook.set(&f);  // deletes the trinket the mouse moves onto, or itself
    // Only b contains (160, 110), since a ends at x 150, so this move leaves a and enters b.
    host::headless::mouseMove(160 - 16, 110 - 16);
    advance(30);
    if (killNew) {
      EXPECT_EQ(b, nullptr);
      EXPECT_EQ(VXTrinketWindow::hoveredTrinket, nullptr);
      // The survivor is deleted in each round, so the next one starts without old boxes. Here a
      // also holds the hook set with f, so it must go before f leaves scope.
      delete a;
    } else {
      EXPECT_EQ(a, nullptr);
      EXPECT_EQ(VXTrinketWindow::hoveredTrinket, b);
      delete b;
    }
    pump();
  }
}

TEST_F(StageTest, DraggingStopsAtTheCorralAndFollowsAgainWhereItLeft) {
  auto* t = new Box(stage, VXRect(560, 100, 660, 150), 0, 20);
  EXPECT_EQ(t->corral, VXRect(0, 0, 672, 512));
  // The box is 100 wide in a corral of 672, so x stops at 572. virtualX keeps the unclamped sum:
  // 560 + 30 = 590, then 580, still past the limit, then 560, where x follows again.
  const struct { int32_t d, x, virtualX; } steps[] = {{30, 572, 590}, {-10, 572, 580}, {-20, 560, 560}};
  for (const auto& s : steps) {
    int32_t dx = s.d, dy = 0;
    t->offset(dx, dy);
    EXPECT_EQ(t->x(), s.x);
    EXPECT_EQ(t->virtualX, s.virtualX);
  }
  // The mouse drags a pressed movable trinket by every handled move.
  host::headless::mouseDown(570 - 16, 110 - 16);
  advance(30);
  // The pointer goes from (570, 110) to (540, 120), a change of (-30, 10), which takes the box
  // from (560, 100) to (530, 110).
  host::headless::mouseMove(540 - 16, 120 - 16);
  advance(30);
  EXPECT_EQ(t->x(), 530);
  EXPECT_EQ(t->y(), 110);
  host::headless::mouseUp(540 - 16, 120 - 16);
  advance(30);
  EXPECT_EQ(stage->targetTrinket(), nullptr);
  EXPECT_EQ(t->tracking, kTrackIdle);
}

TEST_F(StageTest, GridSnapTiesGoDown) {
  auto* t = new Box(stage, VXRect(15, 0, 25, 10), 0, 20);
  // With a step of 10, x 15 lies midway between 10 and 20 and goes to 10, while 16 goes to 20.
  t->gridX = 10;
  t->snapToGrid();
  EXPECT_EQ(t->x(), 10);
  t->moveTo(16, 0);
  t->snapToGrid();
  EXPECT_EQ(t->x(), 20);
}

TEST_F(StageTest, ZIsClampedAndTheRangeOnlyWidens) {
  auto* t = new Box(stage, VXRect(0, 0, 10, 10), 0, 20);
  // Values above 32764 are cut to it, but the negative value below is stored unclamped.
  t->setAttribute(3, 40000);
  EXPECT_EQ(t->z(), 32764);
  t->setAttribute(3, -40000);
  EXPECT_EQ(t->z(), -40000);
  EXPECT_EQ(stage->lowestZ(), -40000);
  EXPECT_EQ(stage->highestZ(), 32764);
  // The highest z stays at 32764 although the only trinket has since moved to -40000, and toFront
  // uses that remembered value.
  t->toFront();
  EXPECT_EQ(t->z(), 32764);
  // Unlike a trinket's z, the floor is limited on both sides, to -32767..32764.
  stage->setZFloor(40000);
  EXPECT_EQ(stage->zFloor(), 32764);
  stage->setZFloor(-40000);
  EXPECT_EQ(stage->zFloor(), -32767);
}

TEST_F(StageTest, ATrinketMovedBelowTheZFloorIsErased) {
  auto* t = new Box(stage, VXRect(100, 100, 150, 150), 10, 20);
  stage->setZFloor(0);
  pump();
  EXPECT_EQ(stagePixel(120, 120), 20);
  // The trinket is no longer drawn at z -5, so its old area must still be marked for the
  // background to cover it.
  t->setZ(-5);  // below the floor: its old image must go
  pump();
  EXPECT_EQ(stagePixel(120, 120), 255);
  EXPECT_EQ(screenPixel(120 - 16, 120 - 16), 255);
  stage->setZFloor(-10);  // back above the floor: drawn again
  pump();
  EXPECT_EQ(stagePixel(120, 120), 20);
  // Raising the floor from -10 to -1 passes z -5 again, so changing the floor alone must redraw
  // the area.
  stage->setZFloor(-1);
  pump();
  EXPECT_EQ(stagePixel(120, 120), 255);
}

TEST_F(StageTest, DeletingTheCapturedTrinketInvokesItsLostCaptureHookFirst) {
  auto* t = new Box(stage, VXRect(0, 0, 10, 10), 0, 20);
  struct Seen {
    VXTrinket* t;
    bool stillCaptured = false;
    // The flag becomes true when the hook finds that no trinket is captured, so the capture is
    // cleared before the hook runs. It starts false, which also exposes a hook that was never
    // called.
    int32_t lost() { return stillCaptured = VXTrinket::capturedTrinket() == nullptr && t != nullptr, 0; }
  } s{t};
  VXMemberFunctor<Seen> f(&s, &Seen::lost);
  t->lostCaptureHook.set(&f);
  t->capture();
  EXPECT_TRUE(t->isCaptured());
  delete t;
  EXPECT_TRUE(s.stillCaptured);
  EXPECT_EQ(VXTrinket::capturedTrinket(), nullptr);
}

TEST_F(StageTest, ScriptPropertiesReadAndWriteText) {
  auto* t = new Box(stage, VXRect(10, 20, 40, 70), 0, 20);
  // Sizes come from the edges: 40 - 10 = 30 wide and 70 - 20 = 50 high.
  EXPECT_EQ(t->getProperty("width").value_or(""), "30");
  EXPECT_EQ(t->getProperty("height").value_or(""), "50");
  t->setProperty("x", "100");
  EXPECT_EQ(t->getProperty("x").value_or(""), "100");
  t->setProperty("visible", "5");
  EXPECT_EQ(t->getProperty("visible").value_or(""), "5");  // flags are stored as given
  EXPECT_EQ(t->setProperty("width", "3"), 0);               // read only: takes no value
  EXPECT_EQ(t->bounds().width(), 30);
  t->callMethod("place", "7", "8", kArgEnd);
  EXPECT_EQ(t->x(), 7);
  EXPECT_EQ(t->y(), 8);
  // From x 7 the move would reach -3, and the corral's left edge stops it at 0.
  t->callMethod("offset", "-10", "0", kArgEnd);
  EXPECT_EQ(t->x(), 0);  // the corral applies
}

TEST_F(StageTest, PictureHolderSavesAndRestoresNestedRectangles) {
  auto* holder = new VXPictureHolder(672, 512, 8);
  holder->canvas()->fillBackground(VXColor::paletteIndex(7));
  stage->setBackground(holder);
  pump();
  EXPECT_EQ(stagePixel(5, 5), 7);
  VXMemCanvas* pic = holder->canvas();
  auto paint = [&](const VXRect& r, uint8_t c) {
    pic->fillColor = VXColor::paletteIndex(c);
    pic->frameOn = 0;
    pic->drawRect(r);
  };
  // Each save must come before the painting it protects. Records are restored last in, first out,
  // so overlapping rectangles come back layer by layer.
  holder->saveRect(VXRect(10, 10, 30, 30));
  paint(VXRect(10, 10, 30, 30), 1);
  holder->saveRect(VXRect(20, 20, 40, 40));
  paint(VXRect(20, 20, 40, 40), 2);
  holder->saveRect(VXRect(700, 700, 720, 720));  // wholly outside: a record that restores nothing
  holder->saveRect(VXRect(-5, -5, 5, 5));        // partly outside: only the inside part
  paint(VXRect(0, 0, 5, 5), 3);
  EXPECT_EQ(holder->savedCount(), 4);
  holder->restoreRect();
  EXPECT_EQ(pic->width(), 672);
  uint8_t* bits;
  int32_t pitch;
  // The pointer is read again after later restores, so these checks rely on the canvas keeping its
  // pixels in place.
  ASSERT_TRUE(pic->lockBits(bits, pitch));
  EXPECT_EQ(bits[0], 7);
  holder->restoreRect();  // the outside record
  // Pixel (25, 25) lies in both painted squares. It shows 2 until the second square's record
  // returns it to 1; (35, 35) lies in that square alone and returns to 7.
  EXPECT_EQ(bits[25 * pitch + 25], 2);
  holder->restoreRect();
  EXPECT_EQ(bits[25 * pitch + 25], 1);
  EXPECT_EQ(bits[35 * pitch + 35], 7);
  holder->restoreRect();
  EXPECT_EQ(bits[15 * pitch + 15], 7);
  holder->restoreRect();  // empty stack: nothing
  EXPECT_EQ(holder->savedCount(), 0);
}
