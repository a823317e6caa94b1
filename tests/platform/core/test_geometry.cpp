// Rectangles, regions and the input state.
#include <gtest/gtest.h>

#include "host/host.h"
#include "host/messages.h"
#include "platform/core/VXGeometry.h"
#include "platform/core/VXInput.h"

namespace {

TEST(VXRect, EmptinessIntersectionAndUnion) {
  EXPECT_TRUE(VXRect().isEmpty());
  // Right and bottom are exclusive, so 5 to 5 spans no pixel.
  VXRect dot(5, 5, 5, 5);
  EXPECT_TRUE(dot.isEmpty());  // no pixels
  VXRect r = dot;
  r.intersect(VXRect(0, 0, 10, 10));
  // An empty result becomes the standard empty rectangle and does not keep the corner (5, 5).
  EXPECT_EQ(r, VXRect::empty());
  EXPECT_FALSE(VXRect(0, 0, 10, 10).intersects(VXRect(10, 0, 20, 10)));  // touching edges
  VXRect u;
  VXRect().unionWith(u, VXRect(1, 2, 3, 4));
  EXPECT_EQ(u, VXRect(1, 2, 3, 4));
  VXRect(0, 0, 4, 4).unionWith(u, VXRect(2, 2, 8, 6));
  EXPECT_EQ(u, VXRect(0, 0, 8, 6));
  VXRect a(0, 0, 10, 10);
  a.intersect(VXRect(5, -5, 20, 5));
  // The larger left and top and the smaller right and bottom win: max(0, 5), max(0, -5), min(10,
  // 20), min(10, 5).
  EXPECT_EQ(a, VXRect(5, 0, 10, 5));
  EXPECT_TRUE(VXRect(2, 2, 4, 4).isWithin(VXRect(0, 0, 10, 10)));
  EXPECT_FALSE(VXRect(2, 2, 14, 4).isWithin(VXRect(0, 0, 10, 10)));
}

TEST(VXRegion, NoneAndSetOperations) {
  VXRegion none;
  VXRegion box(VXRect(0, 0, 10, 10));
  // A region without a handle answers yes as the receiver but no as the argument, so swapping the
  // two sides changes the result.
  EXPECT_TRUE(none.intersects(box));
  EXPECT_TRUE(none.isWithin(box));
  EXPECT_FALSE(box.intersects(none));
  VXRegion self = box;
  self.subtract(box);
  EXPECT_TRUE(self.isEmpty());
  EXPECT_EQ(self.handle(), nullptr);
  VXRegion two = box;
  two.unite(VXRect(20, 0, 30, 10));
  EXPECT_EQ(two.bounds(), VXRect(0, 0, 30, 10));
  // The bounds span the gap from 10 to 20, so a test on bounds alone would wrongly report a hit
  // here.
  EXPECT_FALSE(VXRect(12, 2, 18, 8).intersectsRegion(two));
  EXPECT_TRUE(VXRect(8, 2, 22, 8).intersectsRegion(two));
  EXPECT_TRUE(VXRect(1, 1, 9, 9).isCoveredBy(two));
  EXPECT_FALSE(VXRect(1, 1, 25, 9).isCoveredBy(two));
  EXPECT_TRUE(VXRect().isCoveredBy(none));
  VXRegion x = box;
  // The overlap from 5 to 10 drops out, leaving 0 to 5 and 10 to 15.
  x.xorWith(VXRegion(VXRect(5, 0, 15, 10)));
  EXPECT_TRUE(x.containsPoint({0, 0}));
  EXPECT_FALSE(x.containsPoint({7, 5}));
  EXPECT_TRUE(x.containsPoint({12, 5}));
  VXRegion i;
  box.intersection(i, VXRegion(VXRect(50, 50, 60, 60)));
  EXPECT_TRUE(i.isEmpty());
}

TEST(VXRegion, EllipseAndAlternateFillPolygon) {
  VXRegion e;
  // 40 and 20 are the full width and height: 50 - 20 = 30 on the left, 50 - 10 = 40 at the top.
  e.setEllipse(VXPoint(50, 50), 40, 20);
  EXPECT_EQ(e.bounds(), VXRect(30, 40, 70, 60));
  EXPECT_TRUE(e.containsPoint({50, 50}));
  EXPECT_FALSE(e.containsPoint({31, 41}));  // outside near the corner
  // A five-pointed star drawn in one stroke: its centre is outside under alternate fill.
  VXPoint star[5] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  VXRegion p;
  p.setPolygon(star, 5);
  EXPECT_FALSE(p.containsPoint({50, 50}));
  EXPECT_TRUE(p.containsPoint({50, 20}));
  VXRegion degenerate;
  // Two points enclose no area.
  VXPoint line[2] = {{0, 0}, {10, 10}};
  degenerate.setPolygon(line, 2);
  EXPECT_TRUE(degenerate.isEmpty());
}

TEST(VXInput, MousePointOnlyForMouseMessagesThenHook) {
  VXMessage m;
  m.id = host::kMsgKeyDown;
  // A key message can carry a value that looks like a point. It must be ignored, and p is reset
  // rather than left at (9, 9).
  m.lparam = host::pointLParam(30, 40);
  setCurrentMessage(m);
  VXPoint p(9, 9);
  currentMousePoint(p);
  EXPECT_EQ(p, VXPoint(0, 0));
  m.id = host::kMsgLButtonDown;
  // The negative x must keep its sign through the packing.
  m.lparam = host::pointLParam(-3, 40);
  m.mods = host::kModShift;
  setCurrentMessage(m);
  currentMousePoint(p);
  EXPECT_EQ(p, VXPoint(-3, 40));
  // The hook adjusts the point after it is read: -3 + 16 = 13 and 40 + 16 = 56. It stays installed
  // until replaced, so the old one is put back below.
  VXMousePointHook old = setMousePointHook([](VXPoint& q) { q.x += 16; q.y += 16; });
  currentMousePoint(p);
  EXPECT_EQ(p, VXPoint(13, 56));
  setMousePointHook(old);
  EXPECT_TRUE(isShiftDown());
  EXPECT_FALSE(isCtrlDown());
}

}  // namespace
