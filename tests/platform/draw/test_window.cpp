// Child windows, window canvases on the frame buffer, presents and display modes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/display.h"
#include "host/headless/display_headless.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXDisplayMode.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWndCanvas.h"
#include "headless_app.h"

namespace {

// Counts each event operation a window receives, with the mouse point.
struct Events {
  std::vector<std::string> log;
  VXWindow* window = nullptr;
  int32_t note(VXWord what) {
    VXPoint p;
    window->mousePosition(p);
    log.push_back(std::string(reinterpret_cast<const char*>(what)));
    return 0;
  }
};

void bind(VXWindow& w, Events& e) {
  e.window = &w;
  auto set = [&](void (VXWindow::*setter)(const VXFunctor*), const char* name) {
    VXMemberFunctor<Events> f(&e, &Events::note, reinterpret_cast<VXWord>(name));
    (w.*setter)(&f);
  };
  set(&VXWindow::setActivateHandler, "activate");
  set(&VXWindow::setDeactivateHandler, "deactivate");
  set(&VXWindow::setMouseDownHandler, "down");
  set(&VXWindow::setMouseUpHandler, "up");
  set(&VXWindow::setMouseMoveHandler, "move");
  set(&VXWindow::setDoubleClickHandler, "double");
  set(&VXWindow::setSizeHandler, "size");
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startHeadless();
    app = makeGameApp();
    pump();
  }
  void TearDown() override {
    app.reset();
    stopHeadless();
  }
  void pump() {
    for (int i = 0; i < 50 && app->runPass(); ++i) {
    }
  }
  uint8_t fb(int x, int y) {
    host::display::Frame f;
    EXPECT_TRUE(host::display::frame(f));
    return f.pixels[y * f.pitch + x];
  }
  std::unique_ptr<VXApp> app;
};

TEST_F(WindowTest, ClickInAnotherWindowReachesTheActiveOneAtTheSamePoint) {
  VXWindow a(VXRect(0, 0, 100, 100), 0, 0), b(VXRect(200, 100, 300, 200), 0, 0);
  Events ea, eb;
  bind(a, ea);
  bind(b, eb);
  b.showInactive();
  a.activate();
  pump();
  ASSERT_EQ(VXWindow::activeWindow(), &a);
  ASSERT_TRUE(a.isActivated());
  ea.log.clear();
  eb.log.clear();
  host::headless::mouseDown(250, 150);
  host::headless::mouseUp(250, 150);
  pump();
  EXPECT_TRUE(eb.log.empty());
  ASSERT_EQ(ea.log.size(), 2u);
  EXPECT_EQ(ea.log[0], "down");
  EXPECT_EQ(ea.log[1], "up");
  VXPoint p;
  a.mousePosition(p);
  EXPECT_EQ(p, VXPoint(250, 150));  // frame point in a's client coordinates
}

TEST_F(WindowTest, ReleasesWithoutPressRightButtonsAndBackgroundAreDropped) {
  VXWindow a(VXRect(0, 0, 100, 100), 0, 0);
  Events e;
  bind(a, e);
  a.activate();
  pump();
  e.log.clear();
  host::headless::mouseUp(10, 10);
  host::headless::mouseDown(10, 10, 1);
  host::headless::mouseUp(10, 10, 1);
  host::headless::mouseDown(10, 10, 2);
  pump();
  EXPECT_TRUE(e.log.empty());
  host::headless::focus(false);
  pump();
  e.log.clear();
  host::headless::mouseDown(10, 10);
  host::headless::mouseMove(12, 10);
  pump();
  EXPECT_TRUE(e.log.empty());
}

TEST_F(WindowTest, DragOutsideKeepsDeliveringToTheCapturingWindow) {
  VXWindow a(VXRect(10, 10, 110, 110), 0, 0);
  Events e;
  bind(a, e);
  a.activate();
  pump();
  e.log.clear();
  host::headless::mouseDown(20, 20);
  pump();
  host::headless::mouseMove(300, 300);
  host::headless::mouseUp(300, 300);
  pump();
  EXPECT_EQ(e.log, (std::vector<std::string>{"down", "move", "up"}));
  EXPECT_FALSE(VXWindow::engineHoldsCapture());
}

TEST_F(WindowTest, HideAndDeleteReleaseCaptureAndActivePointers) {
  auto a = std::make_unique<VXWindow>(VXRect(0, 0, 100, 100), 0, 0);
  VXWindow b(VXRect(100, 0, 200, 100), 0, 0);
  b.activate();
  a->activate();
  VXWindow::captureMouse(a.get());
  a->hide();
  EXPECT_FALSE(VXWindow::engineHoldsCapture());
  EXPECT_EQ(host::captureWindow(), 0u);
  EXPECT_EQ(VXWindow::activeWindow(), &b);
  a->activate();
  a->setModal();
  VXWindow::captureMouse(a.get());
  EXPECT_EQ(VXWindow::modalWindow(), a.get());
  a.reset();
  EXPECT_EQ(VXWindow::modalWindow(), nullptr);
  EXPECT_EQ(VXWindow::captureHolder(), nullptr);
  EXPECT_EQ(VXWindow::activeWindow(), &b);
  EXPECT_EQ(VXWindow::modalLayer().count(), 0);
}

TEST_F(WindowTest, ModalWindowKeepsActivationAndLayers) {
  VXWindow a(VXRect(0, 0, 100, 100), 0, 0), m(VXRect(20, 20, 80, 80), 0, 0);
  a.activate();
  m.setModal();
  EXPECT_EQ(VXWindow::activeWindow(), &m);
  a.activate();  // nothing while a modal window exists
  EXPECT_EQ(VXWindow::activeWindow(), &m);
  EXPECT_EQ(VXWindow::topmostVisible(), &m);
  m.hide();
  EXPECT_EQ(VXWindow::modalWindow(), nullptr);
  EXPECT_EQ(VXWindow::activeWindow(), &a);
}

TEST_F(WindowTest, TheClassLivesFromTheFirstWindowToTheLast) {
  EXPECT_FALSE(VXWindow::classRegistered());
  { VXWindow a(VXRect(0, 0, 10, 10), 0, 0); EXPECT_TRUE(VXWindow::classRegistered()); }
  EXPECT_FALSE(VXWindow::classRegistered());
  VXWindow b(VXRect(0, 0, 10, 10), 2, 0);
  EXPECT_TRUE(VXWindow::classRegistered());
  EXPECT_EQ(b.mode(), 2);
}

TEST_F(WindowTest, WindowCanvasDrawsAtItsPlaceClippedByWindowsAbove) {
  VXWindow back(VXRect(10, 10, 110, 110), 0, 0), front(VXRect(60, 10, 160, 110), 0, 0);
  front.activate();
  back.showInactive();
  pump();
  VXWndCanvas* c = back.canvas();
  EXPECT_EQ(c->width(), 100);
  c->fillColor = VXColor::paletteIndex(9);
  c->frameColor = VXColor::paletteIndex(9);
  c->drawRect(VXRect(0, 0, 1, 1));
  host::present();  // the first frame with something drawn shows all of it
  ASSERT_TRUE(host::headless::lastPresentWasFull());
  int before = host::headless::presentCount();
  c->drawRect(VXRect(0, 0, 100, 100));
  EXPECT_EQ(fb(10, 10), 9);
  EXPECT_EQ(fb(59, 50), 9);
  EXPECT_EQ(fb(60, 50), 0);   // under the front window
  EXPECT_EQ(fb(9, 10), 0);
  host::present();
  EXPECT_EQ(host::headless::presentCount(), before + 1);
  EXPECT_FALSE(host::headless::lastPresentWasFull());
  for (const host::Rect& r : host::headless::lastPresentRects()) {
    EXPECT_GE(r.left, 10);
    EXPECT_LE(r.right, 60);
  }
  EXPECT_EQ(host::headless::presentedPixels()[50 * 640 + 20], 0xA4C8F0u);  // static entry 9
  host::present();
  EXPECT_EQ(host::headless::presentCount(), before + 1);  // nothing new
  // A palette change shows the whole frame again.
  VXColor pal[256];
  for (auto& k : pal) k = VXColor::rgb(1, 2, 3);
  c->setPalette(pal);
  host::present();
  EXPECT_TRUE(host::headless::lastPresentWasFull());
}

// A present shows exactly the dirty boxes (any width, any alignment) as
// 0x00RRGGBB through the palette, and leaves the rest of the picture as the
// previous present showed it.
TEST_F(WindowTest, PresentConvertsExactlyTheDirtyBoxes) {
  host::display::Rgb pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)};
  host::display::setPalette(0, 256, pal);
  host::display::Frame f;
  ASSERT_TRUE(host::display::frame(f));
  auto rgb = [&](uint8_t v) { return (uint32_t(pal[v].r) << 16) | (uint32_t(pal[v].g) << 8) | pal[v].b; };
  auto paint = [&](int seed) {
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) f.pixels[y * f.pitch + x] = static_cast<uint8_t>(x * 7 + y * 3 + seed);
  };
  paint(0);
  host::display::markDirty({0, 0, f.width, f.height});
  host::present();
  ASSERT_TRUE(host::headless::lastPresentWasFull());
  std::vector<uint32_t> expected = host::headless::presentedPixels();
  ASSERT_EQ(expected.size(), static_cast<size_t>(f.width) * f.height);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) ASSERT_EQ(expected[y * f.width + x], rgb(f.pixels[y * f.pitch + x])) << x << "," << y;
  paint(100);
  const host::Rect boxes[] = {{0, 0, 1, 1}, {3, 10, 10, 13}, {17, 20, 34, 21}, {101, 40, 138, 77}, {600, 470, 640, 480}};
  for (const host::Rect& b : boxes) {
    host::display::markDirty(b);
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) expected[y * f.width + x] = rgb(f.pixels[y * f.pitch + x]);
  }
  host::present();
  EXPECT_FALSE(host::headless::lastPresentWasFull());
  const std::vector<uint32_t>& shown = host::headless::presentedPixels();
  int wrong = 0;
  for (size_t i = 0; i < shown.size(); ++i) wrong += shown[i] != expected[i];
  EXPECT_EQ(wrong, 0);
}

// The cleared buffer of a new frame is never shown: the first present is
// the first frame something was drawn into, whole.
TEST_F(WindowTest, NothingIsPresentedBeforeSomethingIsDrawn) {
  VXWindow w(VXRect(20, 20, 60, 60), 0, 0);
  w.activate();
  pump();
  const int before = host::headless::presentCount();
  host::present();
  VXColor grey[256];
  for (auto& k : grey) k = VXColor::rgb(90, 90, 90);
  w.canvas()->setPalette(grey);  // a palette alone still shows only the cleared buffer
  host::present();
  EXPECT_EQ(host::headless::presentCount(), before);
  w.canvas()->fillColor = VXColor::paletteIndex(100);
  w.canvas()->frameColor = VXColor::paletteIndex(100);
  w.canvas()->drawRect(VXRect(0, 0, 4, 4));
  host::present();
  EXPECT_EQ(host::headless::presentCount(), before + 1);
  EXPECT_TRUE(host::headless::lastPresentWasFull());
  EXPECT_EQ(host::headless::presentedPixels()[21 * 640 + 21], 0x5A5A5Au);
}

TEST_F(WindowTest, MinimisedWindowDrawsNothing) {
  VXWindow w(VXRect(0, 0, 50, 50), 0, 0);
  w.activate();
  host::showWindow(w.handle(), host::Show::Minimize);
  EXPECT_EQ(w.canvas()->beginDraw(), 1);
  w.canvas()->fillPixels(VXRect(0, 0, 50, 50), 7);
  w.canvas()->endDraw();
  w.canvas()->fillBackground(VXColor::paletteIndex(8));
  EXPECT_EQ(fb(5, 5), 0);
  EXPECT_EQ(w.canvas()->backgroundColor.index, 8);
}

TEST_F(WindowTest, StageCopiesFromAnOffscreenCanvas) {
  VXWindow stage(VXRect(0, 0, 640, 480), 0, 0);
  stage.activate();
  VXMemCanvas off(672, 512, 8);
  off.fillBackground(VXColor::paletteIndex(3));
  EXPECT_EQ(stage.canvas()->copyBits(off, 16, 16, 640, 480, 0, 0, kRopSrcCopy, nullptr), 1);
  EXPECT_EQ(fb(639, 479), 3);
  // And back from the window into memory.
  VXMemCanvas back(10, 10, 8);
  EXPECT_EQ(back.copyBits(*stage.canvas(), 630, 470, 20, 20, 0, 0, kRopSrcCopy, nullptr), 1);
  uint8_t* bits;
  int32_t pitch;
  ASSERT_TRUE(back.lockBits(bits, pitch));
  EXPECT_EQ(bits[9 * pitch + 9], 3);
  EXPECT_FALSE(stage.canvas()->attachBackBuffer(&off));  // not the exclusive mode
}

TEST_F(WindowTest, DisplayChangeToTheCurrentSizeOnlyResizes) {
  int sizes = 0;
  struct Counter {
    int* n;
    int32_t hit() { ++*n; return 0; }
  } counter{&sizes};
  VXMemberFunctor<Counter> f(&counter, &Counter::hit);
  app->setSizeHandler(&f);
  host::sendMessage(app->frameWindow(), host::kMsgDisplayChange, 8, host::pointLParam(640, 480));
  EXPECT_EQ(sizes, 1);
  EXPECT_EQ(app->frameRect().width(), 640);
  host::sendMessage(app->frameWindow(), host::kMsgDisplayChange, 8, host::pointLParam(800, 600));
  EXPECT_EQ(app->frameRect().width(), 800);
}

// Display modes: a fresh application for each row.
// Borders and captions by mode: the insets, the window rectangle grown from
// a client rectangle (adjust 1) or the client area inside a window rectangle.
TEST_F(WindowTest, ModesHaveTheirBorderAndCaption) {
  struct Case {
    int32_t mode;
    VXInsets insets;
    VXRect windowFromClient;  // of the client rectangle (100, 100, 200, 150)
  } cases[] = {
      {0, {0, 0, 0}, VXRect(100, 100, 200, 150)},
      {1, {1, 1, 0}, VXRect(99, 99, 201, 151)},
      {2, {3, 3, 18}, VXRect(97, 79, 203, 153)},
      {3, {4, 4, 18}, VXRect(96, 78, 204, 154)},
  };
  for (const Case& c : cases) {
    VXWindow grown(VXRect(100, 100, 200, 150), c.mode, 1);
    EXPECT_EQ(grown.insets(), c.insets) << c.mode;
    VXRect r;
    grown.frameRect(r);
    EXPECT_EQ(r, c.windowFromClient) << c.mode;
    EXPECT_EQ(grown.canvas()->width(), 100) << c.mode;
    EXPECT_EQ(grown.canvas()->height(), 50) << c.mode;
    VXWindow given(c.windowFromClient, c.mode, 0);
    given.frameRect(r);
    EXPECT_EQ(r, c.windowFromClient) << c.mode;
    EXPECT_EQ(given.canvas()->width(), 100) << c.mode;
    VXPoint p;
    host::headless::mouseMove(100, 100);
    given.mousePosition(p);
    EXPECT_EQ(p, VXPoint(0, 0)) << c.mode;  // client coordinates start inside the frame
  }
}

// The frame buffer's colour at a frame point.
host::display::Rgb shownAt(int x, int y) {
  host::display::Frame f;
  EXPECT_TRUE(host::display::frame(f));
  host::display::Rgb pal[256];
  host::display::palette(pal);
  return pal[f.pixels[y * f.pitch + x]];
}

TEST_F(WindowTest, CaptionsShowWhichWindowIsActive) {
  // Client areas at (100, 100) and (300, 100), 100 x 50.
  VXWindow a(VXRect(100, 100, 200, 150), 2, 1), b(VXRect(300, 100, 400, 150), 3, 1), thin(VXRect(100, 300, 200, 350), 1, 1);
  a.setTitle("Alpha");
  thin.showInactive();
  b.showInactive();
  a.activate();
  pump();
  const host::display::Rgb navy{0, 0, 128}, grey{128, 128, 128}, face{192, 192, 192}, black{0, 0, 0};
  EXPECT_EQ(shownAt(150, 84), navy);     // the active caption, right of its title
  EXPECT_EQ(shownAt(350, 84), grey);     // the inactive one
  EXPECT_EQ(shownAt(150, 151), face);    // a's lower border
  EXPECT_EQ(shownAt(98, 120), face);     // and its left one
  EXPECT_EQ(shownAt(99, 320), black);    // the thin border
  EXPECT_EQ(shownAt(96, 120), shownAt(50, 50));  // outside every window: untouched
  b.activate();
  pump();
  EXPECT_EQ(shownAt(150, 84), grey);
  EXPECT_EQ(shownAt(350, 84), navy);
}

TEST_F(WindowTest, CaptionBoxesMinimizeAndMaximize) {
  VXWindow a(VXRect(100, 100, 200, 150), 3, 1);
  Events e;
  bind(a, e);
  VXMemberFunctor<Events> min(&e, &Events::note, reinterpret_cast<VXWord>("minimize"));
  VXMemberFunctor<Events> max(&e, &Events::note, reinterpret_cast<VXWord>("maximize"));
  a.setMinimizeHandler(&min);
  a.setMaximizeHandler(&max);
  a.activate();
  pump();
  e.log.clear();
  // Mode 3: maximize at the right of the caption (183-199), minimize left of it (166-182).
  host::headless::mouseDown(190, 90);
  host::headless::mouseUp(190, 90);
  pump();
  EXPECT_TRUE(a.isMaximized());
  host::headless::mouseDown(170, 90);
  host::headless::mouseUp(170, 90);
  pump();
  EXPECT_TRUE(a.isMinimized());
  EXPECT_EQ(e.log, (std::vector<std::string>{"maximize", "minimize"}));  // no client press or release
}

TEST_F(WindowTest, TheChildSystemMenuOffersItsCommands) {
  VXWindow plain(VXRect(100, 300, 200, 350), 1, 1), a(VXRect(100, 100, 200, 150), 2, 1);
  EXPECT_TRUE(plain.systemMenu().empty());
  std::vector<std::pair<std::string, bool>> items;
  for (const VXSystemMenuItem& i : a.systemMenu()) items.emplace_back(i.caption, i.enabled);
  EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{{"&Restore", false}, {"&Move", false}, {"&Size", false},
                                                               {"Mi&nimize", true}, {"Ma&ximize", false}, {"", true},
                                                               {"&Close           Ctrl-F4", true}}));
  Events e;
  bind(a, e);
  VXMemberFunctor<Events> close(&e, &Events::note, reinterpret_cast<VXWord>("close"));
  a.setCloseHandler(&close);
  a.activate();
  pump();
  e.log.clear();
  // The box at the caption's left opens the menu under the caption.
  host::headless::mouseDown(105, 90);
  host::headless::mouseUp(105, 90);
  pump();
  ASSERT_EQ(VXWindow::systemMenuOwner(), &a);
  EXPECT_EQ(a.systemMenuRect(), VXRect(0, 0, 170, 120));
  EXPECT_EQ(shownAt(250, 110), (host::display::Rgb{192, 192, 192}));  // drawn over the frame beside a
  // Items from client y 2, 18 high (the separator 8): Move, greyed, does nothing.
  host::headless::mouseDown(130, 100 + 2 + 18 + 5);
  host::headless::mouseUp(130, 100 + 2 + 18 + 5);
  pump();
  EXPECT_EQ(VXWindow::systemMenuOwner(), &a);
  EXPECT_TRUE(e.log.empty());
  // Close, the last item: the close operation; the menu is gone.
  host::headless::mouseDown(130, 100 + 2 + 5 * 18 + 8 + 5);
  host::headless::mouseUp(130, 100 + 2 + 5 * 18 + 8 + 5);
  pump();
  EXPECT_EQ(VXWindow::systemMenuOwner(), nullptr);
  EXPECT_EQ(e.log, (std::vector<std::string>{"close"}));
  EXPECT_NE(shownAt(250, 110), (host::display::Rgb{192, 192, 192}));
  // The keyboard's '-' opens it too; a press outside closes it.
  host::sendMessage(a.handle(), host::kMsgSysCommand, host::kScKeyMenu, '-');
  EXPECT_EQ(VXWindow::systemMenuOwner(), &a);
  host::headless::mouseDown(500, 400);
  pump();
  EXPECT_EQ(VXWindow::systemMenuOwner(), nullptr);
  host::sendMessage(plain.handle(), host::kMsgSysCommand, host::kScKeyMenu, '-');
  EXPECT_EQ(VXWindow::systemMenuOwner(), nullptr);
  host::headless::mouseUp(500, 400);
  pump();
  EXPECT_TRUE(VXWindow::engineHoldsCapture() == false);
}

class DisplayModeTest : public ::testing::Test {
 protected:
  void SetUp() override { host::init(host::BackendKind::Headless); }
  void TearDown() override {
    host::headless::refuseExclusiveMode(false);
    host::headless::setScreenSize(640, 480);
    stopHeadless();
  }
};

TEST_F(DisplayModeTest, ModeFallbacks) {
  struct Row {
    int32_t mode;
    bool requested, refuse;
    int32_t wantMode;
    bool active, declined;
  } rows[] = {
      {5, false, false, 3, false, true},   // exclusive without the request
      {5, true, true, 3, false, false},    // the switch fails
      {5, true, false, 5, true, false},    // exclusive works
      {0, true, false, 3, false, true},    // the request with another mode
      {9, false, false, 3, false, true},   // outside 0-5
  };
  host::headless::setScreenSize(1024, 768);
  host::headless::setDisplayModes({host::Size{640, 480}, host::Size{1024, 768}});
  for (const Row& r : rows) {
    ASSERT_TRUE(probeDirectDraw(640, 480, 8));
    gDirectDrawRequested = r.requested;
    gDirectDrawDeclined = !r.requested;
    host::headless::refuseExclusiveMode(r.refuse);
    int switches = host::headless::modeSwitches();
    {
      VXApp app(r.mode, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
      EXPECT_EQ(app.displayMode(), r.wantMode) << r.mode;
      EXPECT_EQ(gDirectDrawActive, r.active) << r.mode;
      EXPECT_EQ(gDirectDrawDeclined, r.declined) << r.mode;
      EXPECT_EQ(gOffscreenUsesPlatformBitmaps, !r.active) << r.mode;
      // Mode 3 covers the screen so the centred stage is never cut off.
      if (r.wantMode == 3) {
        EXPECT_EQ(app.frameRect(), VXRect(0, 0, 1024, 768)) << r.mode;
      }
      EXPECT_EQ(host::headless::modeSwitches(), switches + (r.active ? 1 : 0));
    }
  }
}

TEST_F(DisplayModeTest, ProbeNeverChangesTheDisplay) {
  host::headless::setDisplayModes({host::Size{800, 600}});
  int switches = host::headless::modeSwitches();
  EXPECT_FALSE(probeDirectDraw(640, 480, 8));
  EXPECT_TRUE(probeDirectDraw(800, 600, 8));
  EXPECT_FALSE(probeDirectDraw(800, 600, 12));
  EXPECT_EQ(host::headless::modeSwitches(), switches);
  host::headless::setDisplayModes({host::Size{640, 480}});
}

// Presents after small changes, marked dirty in boxes far larger than the
// change (a whole dirty frame among them), convert only the columns of the
// groups of 16 x 4 pixels that changed, and the picture shown stays equal to a whole conversion of the
// buffer after every present: pixels written with the value they had,
// pixels changed and changed back, single pixels at the edges, and a box of
// the whole frame over a few moved squares.
TEST_F(WindowTest, PresentsOfChangedPartsShowTheSameAsAWholeConversion) {
  host::display::Rgb pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = {static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i)};
  host::display::setPalette(0, 256, pal);
  host::display::Frame f;
  ASSERT_TRUE(host::display::frame(f));
  auto rgb = [&](uint8_t v) { return (uint32_t(pal[v].r) << 16) | (uint32_t(pal[v].g) << 8) | pal[v].b; };
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) f.pixels[y * f.pitch + x] = static_cast<uint8_t>((x / 9 + y / 5) % 7 + 1);
  host::display::markAllDirty();
  host::present();
  ASSERT_TRUE(host::headless::lastPresentWasFull());
  auto set = [&](int x, int y, uint8_t v) { f.pixels[y * f.pitch + x] = v; };
  // Pixels the last present shows other than a whole conversion would.
  auto wrongPixels = [&] {
    const std::vector<uint32_t>& shown = host::headless::presentedPixels();
    int wrong = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) wrong += shown[y * f.width + x] != rgb(f.pixels[y * f.pitch + x]);
    return wrong;
  };
  struct Step {
    const char* name;
    host::Rect dirty;
    std::vector<host::Point> changed;  // set to 200 + k
    int untouchedWrites;               // pixels rewritten with their own value
    int expectRects;                   // -1: some
  };
  const Step steps[] = {
      {"nothing changed under a whole dirty frame", {0, 0, 640, 480}, {}, 500, 0},
      {"corners of the frame", {0, 0, 640, 480}, {{0, 0}, {639, 0}, {0, 479}, {639, 479}}, 0, 4},
      {"one pixel in a narrow box", {101, 33, 104, 70}, {{102, 69}}, 0, 1},
      {"scattered pixels", {0, 0, 640, 480}, {{17, 3}, {18, 3}, {333, 250}, {334, 251}, {631, 241}, {5, 478}}, 200, -1},
      {"last row of a box not a multiple of four", {10, 10, 300, 13}, {{299, 12}, {10, 10}}, 0, -1},
  };
  uint8_t next = 200;
  for (const Step& st : steps) {
    for (int k = 0; k < st.untouchedWrites; ++k) {
      const int x = (k * 37) % 640, y = (k * 53) % 480;
      set(x, y, f.pixels[y * f.pitch + x]);
    }
    for (const host::Point& p : st.changed) set(p.x, p.y, next++);
    host::display::markDirty(st.dirty);
    host::present();
    EXPECT_FALSE(host::headless::lastPresentWasFull()) << st.name;
    const std::vector<host::Rect>& rects = host::headless::lastPresentRects();
    if (st.expectRects >= 0) {
      EXPECT_EQ(static_cast<int>(rects.size()), st.expectRects) << st.name;
    } else {
      EXPECT_FALSE(rects.empty()) << st.name;
    }
    int64_t area = 0;
    for (const host::Rect& r : rects) {
      area += int64_t{r.width()} * r.height();
      EXPECT_TRUE(r.left >= st.dirty.left && r.top >= st.dirty.top && r.right <= st.dirty.right && r.bottom <= st.dirty.bottom)
          << st.name;
    }
    // Each changed pixel costs at most its column of one group row.
    EXPECT_LE(area, static_cast<int64_t>(st.changed.size()) * 4) << st.name;
    EXPECT_EQ(wrongPixels(), 0) << st.name;
  }
  // Changes scattered over the whole frame, a pixel in every other group,
  // no two above each other: the present takes the dirty box itself rather
  // than 2400 slivers.
  for (int y = 0; y < 480; y += 4)
    for (int x = (y / 4) % 7; x < 640; x += 32) set(x, y, static_cast<uint8_t>(f.pixels[y * f.pitch + x] ^ 0x80));
  host::display::markDirty({0, 0, 640, 480});
  host::present();
  ASSERT_EQ(host::headless::lastPresentRects().size(), 1u);
  EXPECT_EQ(host::headless::lastPresentRects()[0].right, 640);
  EXPECT_EQ(host::headless::lastPresentRects()[0].bottom, 480);
  EXPECT_EQ(wrongPixels(), 0) << "scattered";
  // Squares moved by a few pixels under a whole dirty frame, and a change
  // undone before the present: the picture still matches a whole conversion.
  for (int frame = 0; frame < 6; ++frame) {
    for (int k = 0; k < 12; ++k) {
      const int x0 = 20 + k * 50 + frame * 3, y0 = 30 + k * 35;
      for (int y = y0; y < y0 + 24; ++y)
        for (int x = x0; x < x0 + 24 && x < 640; ++x) set(x, y, static_cast<uint8_t>(150 + k));
    }
    const uint8_t keep = f.pixels[400 * f.pitch + 400];
    set(400, 400, 9);
    set(400, 400, keep);
    host::display::markDirty({0, 0, 640, 480});
    host::present();
    EXPECT_EQ(wrongPixels(), 0) << "frame " << frame;
  }
  // A palette change converts everything again.
  pal[7] = {1, 2, 3};
  host::display::setPalette(0, 256, pal);
  host::present();
  EXPECT_TRUE(host::headless::lastPresentWasFull());
  EXPECT_EQ(host::headless::presentedPixels()[0], rgb(f.pixels[0]));
}

}  // namespace
