// The hot spot: its edges, the press that keeps the mouse until the release,
// its outline, its cursor, and a handler that deletes it.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/draw/VXMemCanvas.h"

namespace kit_test {
namespace {

// Scripts build a hot spot named h, the tests then drive it with the mouse or through its
// properties, and the outcome is read from lines, from stage pixels or from the object itself. h()
// asks for the object by name at each call instead of keeping a pointer, which matters where a
// handler deletes it. colourAt() turns a pixel's palette index into a colour, so the outline can
// be judged by its red rather than by an index.
class HotSpotTest : public KitTest {
 protected:
  RHotSpot* h() { return get<RHotSpot>("h"); }
  // The colour of a stage pixel.
  VXColor colourAt(int32_t x, int32_t y) {
    VXColor palette[256];
    stage->offscreenCanvas()->getPalette(palette);
    return palette[pixel(x, y)];
  }
};

const char* kSpot = "h=RHotSpot 100 50 300 150 10\nprocedure up\n[\nsay \"h.mouseUp\"\n]\nset h mouseUp up\n";

TEST_F(HotSpotTest, TheArgumentsAreEdges) {
  run(kSpot, 30);
  EXPECT_EQ(h()->bounds(), VXRect(100, 50, 300, 150));
  EXPECT_EQ(h()->z(), 10);
  EXPECT_TRUE(h()->acceptsMouseAt(VXPoint(100, 50)));
  // The right and bottom edges are exclusive: 299 and 149 are the last column and row that accept
  // the mouse, 300 and 150 are already outside.
  EXPECT_TRUE(h()->acceptsMouseAt(VXPoint(299, 149)));
  EXPECT_FALSE(h()->acceptsMouseAt(VXPoint(300, 100)));
  EXPECT_FALSE(h()->acceptsMouseAt(VXPoint(200, 150)));
  EXPECT_EQ(h()->isMovable(), 0);
}

TEST_F(HotSpotTest, APressInsideAndAReleaseOutsideSendOneMouseUp) {
  run(kSpot, 30);
  drag({{150, 60}, {400, 300}, {500, 400}});  // stage (166, 76) to (516, 416)
  EXPECT_EQ(lines, (Lines{"h.mouseUp"}));
  EXPECT_EQ(h()->bounds(), VXRect(100, 50, 300, 150));  // it does not move
  lines.clear();
  click({400, 300});  // outside: nothing
  EXPECT_TRUE(lines.empty());
}

TEST_F(HotSpotTest, AnOutlinedHotSpotShowsARedFrameAtTheNextUpdate) {
  run(kSpot, 30);
  EXPECT_EQ(pixel(100, 50), kBackground);
  h()->setProperty("outlined", "1");
  // Setting the property does not paint by itself; the frame is looked for after the passes have
  // run.
  passes(2);
  for (const VXPoint& p : {VXPoint(100, 50), VXPoint(299, 149), VXPoint(200, 50), VXPoint(100, 100)}) {
    const VXColor c = colourAt(p.x, p.y);
    EXPECT_EQ(c.r8(), 255) << p.x << "," << p.y;
    EXPECT_EQ(c.g8(), 0) << p.x << "," << p.y;
    EXPECT_EQ(c.b8(), 0) << p.x << "," << p.y;
  }
  EXPECT_EQ(pixel(101, 51), kBackground);  // one pixel wide
  EXPECT_EQ(pixel(300, 150), kBackground);
  h()->setProperty("outlined", "0");
  passes(2);
  EXPECT_EQ(pixel(100, 50), kBackground);
}

int gLookups = 0;
VXCursor* const kSparkle = reinterpret_cast<VXCursor*>(0x3000);
VXCursor* lookUp(int32_t id) {
  ++gLookups;
  return id == 4062 ? kSparkle : nullptr;
}

TEST_F(HotSpotTest, ItsCursorComesThroughTheLookupByIdOnce) {
  run(kSpot, 30);
  VXCursor* before = h()->cursor;
  h()->setAOCursor(4062);  // no lookup yet
  EXPECT_EQ(h()->cursor, before);
  gLookups = 0;
  RHotSpot::setCursorLookup(lookUp);
  h()->setAOCursor(0);
  h()->setAOCursor(65536);  // 0 in 16 bits
  EXPECT_EQ(gLookups, 0);
  h()->callMethod("setAOCursor", "4062", kArgEnd);
  EXPECT_EQ(h()->cursor, kSparkle);
  EXPECT_EQ(h()->dragCursor, kSparkle);
  // Both counted lookups come from the one script call with 4062, because the two ids that are 0
  // in 16 bits made none.
  EXPECT_EQ(gLookups, 2);
}

int gHooks = 0;
int32_t countHook(VXWord) { return ++gHooks, 0; }

TEST_F(HotSpotTest, AMouseUpHandlerThatDeletesTheHotSpotEndsTheRelease) {
  run("h=RHotSpot 100 50 300 150 10\nprocedure up\n[\nsay \"h.mouseUp\"\ndrop h\n]\nset h mouseUp up\n", 30);
  gHooks = 0;
  VXStaticFunctor hook(countHook);
  // The hot spot is given the address of a local object, so hook has to outlive it; here the
  // handler drops the hot spot during click(), well before hook goes out of scope.
  h()->mouseUpHook.set(&hook);
  h()->mouseDownHook.set(&hook);
  click({150, 60});
  EXPECT_EQ(lines, (Lines{"h.mouseUp"}));
  EXPECT_EQ(object("h"), nullptr);
  EXPECT_EQ(gHooks, 1);  // the press's; the release's hook went with the hot spot
}

TEST_F(HotSpotTest, ACopyKeepsItsOutlineAndText) {
  run("h=RHotSpot 100 50 300 150 10\nset h outlined 1\nset h userData note", 30);
  // The copy belongs to the caller and is not in the script's table, hence the unique_ptr.
  std::unique_ptr<RHotSpot> copy(dynamic_cast<RHotSpot*>(h()->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->outlined(), 1);
  EXPECT_EQ(copy->userData(), "note");
  EXPECT_EQ(copy->getProperty("userData"), "note");
  EXPECT_EQ(copy->bounds(), VXRect(100, 50, 300, 150));
}

}  // namespace
}  // namespace kit_test
