// The cursor service on the headless backend: handles, the shown cursor, the
// display counter and the reset at host start and shutdown.
#include <gtest/gtest.h>

#include "host/cursor.h"
#include "host/host.h"

namespace cur = host::cursor;

namespace {

cur::Image picture(int32_t w, int32_t h, int32_t hx = 0, int32_t hy = 0) {
  cur::Image im;
  im.width = w;
  im.height = h;
  im.hotX = hx;
  im.hotY = hy;
  im.argb.assign(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), 0xFF000000u);
  return im;
}

class HostCursor : public ::testing::Test {
 protected:
  void SetUp() override { host::init(host::BackendKind::Headless); }
  void TearDown() override { host::shutdown(); }
};

TEST_F(HostCursor, RefusesUnusableImages) {
  struct Row {
    const char* what;
    cur::Image image;
  };
  cur::Image shortPixels = picture(4, 4);
  shortPixels.argb.pop_back();
  const Row rows[] = {
      {"empty", picture(0, 0)},          {"too wide", picture(257, 1)},
      {"hot spot outside", picture(4, 4, 4, 0)}, {"negative hot spot", picture(4, 4, -1, 0)},
      {"pixel count", shortPixels},
  };
  for (const Row& r : rows) EXPECT_EQ(cur::create(r.image), 0u) << r.what;
  EXPECT_EQ(cur::liveCursors(), 0);
  EXPECT_NE(cur::create(picture(256, 256, 255, 255)), 0u);
}

TEST_F(HostCursor, ShowsAndForgetsImages) {
  cur::Handle a = cur::create(picture(8, 8, 1, 1));
  cur::Handle b = cur::create(picture(8, 8));
  ASSERT_NE(a, 0u);
  EXPECT_NE(a, b);
  cur::showImage(a);
  EXPECT_TRUE(cur::shown().isImage);
  EXPECT_EQ(cur::shown().image, a);
  // Destroying the shown cursor falls back to the arrow.
  cur::destroy(a);
  EXPECT_FALSE(cur::isLive(a));
  EXPECT_FALSE(cur::shown().isImage);
  EXPECT_EQ(cur::shown().system, cur::System::Arrow);
  cur::showSystem(cur::System::Wait);
  cur::showImage(a);  // gone: the arrow
  EXPECT_EQ(cur::shown().system, cur::System::Arrow);
  cur::destroy(a);  // twice: ignored
  EXPECT_EQ(cur::liveCursors(), 1);
}

TEST_F(HostCursor, CounterAndResetAtShutdown) {
  EXPECT_EQ(cur::displayCounter(false), -1);
  EXPECT_EQ(cur::displayCounter(false), -2);
  EXPECT_FALSE(cur::visible());
  EXPECT_EQ(cur::displayCounter(true), -1);
  cur::Handle h = cur::create(picture(2, 2));
  host::shutdown();
  host::init(host::BackendKind::Headless);
  EXPECT_EQ(cur::displayCount(), 0);
  EXPECT_EQ(cur::liveCursors(), 0);
  EXPECT_FALSE(cur::isLive(h));
  // Handles are never reused, so a stale one cannot reach a new cursor.
  EXPECT_NE(cur::create(picture(2, 2)), h);
}

}  // namespace
