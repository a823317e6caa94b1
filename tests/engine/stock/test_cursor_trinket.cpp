// Cursor display objects on the headless stage: following the mouse with a
// hot spot, leaving and re-entering the stage canvas, the pointer leaving
// the window or moving onto the bars, hideAll, deselect,
// destruction while selected, and the animated cursor.
#include <gtest/gtest.h>

#include "engine/stage/VXAnimation.h"
#include "engine/stock/VXCursorTrinket.h"
#include "host/cursor.h"
#include "host/headless/headless.h"
#include "memory_stream.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/draw/VXWndCanvas.h"
#include "stock_stage_fixture.h"
#include "tools/fixtures/AseqBuilder.h"

namespace {

// An 8 x 8 square picture.
class SquareCursor : public VXCursorTrinket {
 public:
  explicit SquareCursor(VXTrinketWindow* w) : VXCursorTrinket(w) { setBounds(0, 0, 8, 8); }
  void draw() override {}
};

class CursorTrinketTest : public StockStageTest {
 protected:
  void moveMouse(int32_t x, int32_t y) {
    host::headless::mouseMove(x, y);
    passes(1, 30);  // moves are taken at most every 25 ms
  }
};

TEST_F(CursorTrinketTest, FollowsTheMouseWithItsHotSpot) {
  SquareCursor c(stage);
  EXPECT_EQ(c.z(), 32767);
  EXPECT_FALSE(c.isTouchy());
  VXPoint hot(4, 2);
  c.setHotspot(&hot);
  // As the game installs it: the cursor wherever no object shows another.
  VXTrinketWindow::backgroundCursor = &c;
  stage->canvas()->setCursor(&c);
  EXPECT_EQ(VXCursor::current(), &c);
  moveMouse(100, 50);
  EXPECT_EQ(c.x(), 96);
  EXPECT_EQ(c.y(), 48);
  EXPECT_TRUE(c.pictureShown());
  EXPECT_FALSE(host::cursor::visible());  // the picture stands in for the system cursor
  VXTrinketWindow::backgroundCursor = nullptr;
  VXCursor::makeCurrent(nullptr);  // deselected: the hook goes
  moveMouse(200, 60);
  EXPECT_EQ(c.x(), 96);
  EXPECT_FALSE(c.pictureShown());
}

TEST_F(CursorTrinketTest, LeavingTheCorralShowsTheSystemCursor) {
  SquareCursor c(stage);
  c.corral = VXRect(0, 0, 300, 300);
  VXTrinketWindow::backgroundCursor = &c;
  stage->canvas()->setCursor(&c);
  moveMouse(100, 100);
  EXPECT_TRUE(c.pictureShown());
  EXPECT_FALSE(host::cursor::visible());
  moveMouse(400, 100);
  EXPECT_FALSE(c.pictureShown());
  EXPECT_TRUE(host::cursor::visible());
  moveMouse(150, 100);
  EXPECT_TRUE(c.pictureShown());
  EXPECT_FALSE(host::cursor::visible());
  VXCursor::hideAll();
  c.track();
  EXPECT_FALSE(c.pictureShown());
  EXPECT_FALSE(host::cursor::visible());
  VXCursor::showAll();
  VXTrinketWindow::backgroundCursor = nullptr;
  VXCursor::makeCurrent(nullptr);
}

// A square cursor that paints itself in palette index 200.
class PaintedCursor : public SquareCursor {
 public:
  using SquareCursor::SquareCursor;
  void draw() override {
    VXMemCanvas* c = offscreenCanvas();
    c->fillColor = VXColor{0, 0, 0, 200};
    c->frameOn = 0;
    c->fillOn = 1;
    c->drawRect(bounds());
  }
};

TEST_F(CursorTrinketTest, LeavingTheWindowOrEnteringTheBarsTakesThePictureAway) {
  PaintedCursor c(stage);
  VXTrinketWindow::backgroundCursor = &c;
  stage->canvas()->setCursor(&c);
  struct Case {
    const char* how;
    void (*leave)();
  };
  // The frame is 640 x 480: points beyond it are the bars of the scaled stage.
  const Case cases[] = {
      {"window left", [] { host::headless::mouseLeave(); }},
      {"left bar", [] { host::headless::mouseMove(-3, 200); }},
      {"right bar", [] { host::headless::mouseMove(645, 200); }},
      {"bottom bar", [] { host::headless::mouseMove(300, 490); }},
  };
  for (const Case& k : cases) {
    moveMouse(100, 100);
    ASSERT_TRUE(c.pictureShown()) << k.how;
    EXPECT_EQ(countPixels(VXRect(100, 100, 108, 108), 200), 64) << k.how;
    EXPECT_FALSE(host::cursor::visible()) << k.how;
    k.leave();
    passes(1, 30);
    EXPECT_FALSE(c.pictureShown()) << k.how;
    EXPECT_EQ(countPixels(VXRect(90, 90, 120, 120), 200), 0) << k.how;  // not left painted behind
    EXPECT_TRUE(host::cursor::visible()) << k.how;
    EXPECT_EQ(host::cursor::shown().system, host::cursor::System::Arrow) << k.how;
    EXPECT_FALSE(host::cursor::shown().isImage) << k.how;
  }
  // Back on the stage, even at the point it left from, the picture returns.
  moveMouse(100, 100);
  EXPECT_TRUE(c.pictureShown());
  EXPECT_EQ(countPixels(VXRect(100, 100, 108, 108), 200), 64);
  EXPECT_FALSE(host::cursor::visible());
  VXTrinketWindow::backgroundCursor = nullptr;
  VXCursor::makeCurrent(nullptr);
}

TEST_F(CursorTrinketTest, DestroyedWhileSelectedLeavesNoHookBehind) {
  auto* c = new SquareCursor(stage);
  c->select(nullptr);  // selected directly: never made the current cursor
  moveMouse(100, 100);
  delete c;
  moveMouse(120, 100);  // the stage must not call into the dead cursor
  auto* other = new SquareCursor(stage);
  VXStageEvent e;
  e.code = 3, e.x = 10, e.y = 10;
  other->followMouseEvent(&e);
  delete other;
  moveMouse(130, 100);
}

TEST_F(CursorTrinketTest, CurrentCursorTrinketThroughTheCursorModule) {
  auto* c = new SquareCursor(stage);
  VXCursor::makeCurrent(c);
  EXPECT_EQ(VXCursor::current(), c);
  delete c;
  EXPECT_NE(VXCursor::current(), c);
  moveMouse(50, 50);
}

TEST_F(CursorTrinketTest, AnimatedCursorReadsCursorsRscAndPlays) {
  std::unique_ptr<VXIStream> s(VXAnimCursor::openCursorStream(-4061));
  auto* dll = static_cast<VXIStreamDLL16*>(s.get());
  EXPECT_EQ(dll->resourceId(), 4061);
  EXPECT_EQ(dll->typeName(), "ASEQ");
  EXPECT_EQ(dll->fileName(), "cursors.rsc");

  auto* a = new VXAnimCursor(new MemoryStream(qvtools::buildAseq(qvtools::simpleAnimation(2, 12, 12, 20))), stage);
  ASSERT_NE(a->animation(), nullptr);
  EXPECT_EQ(a->animation()->state(), kAnimPlaying);
  EXPECT_EQ(a->displayIndex(), -1);  // the cursor object itself is never drawn
  EXPECT_EQ(a->animation()->z(), 32767);
  EXPECT_FALSE(a->animation()->isVisible());
  VXPoint hot(2, 3);
  a->setHotspot(&hot);
  a->select(nullptr);
  moveMouse(200, 100);
  EXPECT_EQ(a->animation()->x(), 198);
  EXPECT_EQ(a->animation()->y(), 97);
  EXPECT_TRUE(a->animation()->isVisible());
  a->setCorralled(1);
  EXPECT_EQ(a->isCorralled(), 1);
  delete a;
  moveMouse(210, 100);
}

// An animation that cannot be read leaves the system arrow in its place, on
// the stage and off it; hiding by the engine still hides it.
TEST_F(CursorTrinketTest, AnimatedCursorWithoutAnAnimationShowsTheArrow) {
  std::vector<uint8_t> cut = qvtools::buildAseq(qvtools::simpleAnimation(2, 12, 12, 20));
  cut.resize(cut.size() / 2);
  const std::vector<uint8_t> damaged[] = {{}, {'j', 'u', 'n', 'k'}, cut};
  for (const std::vector<uint8_t>& bytes : damaged) {
    host::cursor::showSystem(host::cursor::System::Wait);
    auto* a = new VXAnimCursor(new MemoryStream(bytes), stage);
    EXPECT_FALSE(a->hasPicture()) << bytes.size();
    VXTrinketWindow::backgroundCursor = a;
    stage->canvas()->setCursor(a);
    moveMouse(200, 100);
    EXPECT_FALSE(a->pictureShown()) << bytes.size();
    EXPECT_TRUE(host::cursor::visible()) << bytes.size();
    EXPECT_FALSE(host::cursor::shown().isImage) << bytes.size();
    EXPECT_EQ(host::cursor::shown().system, host::cursor::System::Arrow) << bytes.size();
    VXCursor::hideAll();
    a->track();
    EXPECT_FALSE(host::cursor::visible()) << bytes.size();
    VXCursor::showAll();
    EXPECT_TRUE(host::cursor::visible()) << bytes.size();
    VXTrinketWindow::backgroundCursor = nullptr;
    VXCursor::makeCurrent(nullptr);
    delete a;
  }
  // A readable animation still stands in for the system cursor.
  auto* good = new VXAnimCursor(new MemoryStream(qvtools::buildAseq(qvtools::simpleAnimation(2, 12, 12, 20))), stage);
  EXPECT_TRUE(good->hasPicture());
  VXTrinketWindow::backgroundCursor = good;
  stage->canvas()->setCursor(good);
  moveMouse(210, 100);
  EXPECT_TRUE(good->pictureShown());
  EXPECT_FALSE(host::cursor::visible());
  VXTrinketWindow::backgroundCursor = nullptr;
  VXCursor::makeCurrent(nullptr);
  delete good;
}

}  // namespace
