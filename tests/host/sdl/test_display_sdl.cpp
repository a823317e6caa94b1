// The SDL display end to end: a pattern drawn through the canvases, shown in
// a resized window at a whole scale with black bars, read back from the
// renderer, and mouse points mapped back to frame pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "host/sdl/sdl.h"
#include "host/host.h"
#include "host/sdl/sdl_frame.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

uint32_t readPixel(SDL_Renderer* r, int x, int y) {
  SDL_Rect one{x, y, 1, 1};
  uint32_t v = 0;
  EXPECT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0) << SDL_GetError();
  return v & 0xFFFFFFu;
}

TEST(SdlDisplay, PatternIsShownAtAWholeScaleAndTheMouseMapsBack) {
  host::sdl::install();
  if (!host::init(host::BackendKind::Sdl)) GTEST_SKIP() << "no SDL video";
  {
    VXApp app(0, VXRect(0, 0, 320, 240), VXColor::rgb(0, 0, 0), 8);
    SDL_Window* win = host::detail::sdlFrameWindow();
    ASSERT_NE(win, nullptr);
    VXWindow stage(VXRect(0, 0, 320, 240), 0, 0);
    stage.activate();
    VXWndCanvas* c = stage.canvas();
    c->fillBackground(VXColor::paletteIndex(0));
    c->fillColor = VXColor::paletteIndex(249);  // red
    c->frameColor = VXColor::paletteIndex(249);
    c->drawRect(VXRect(10, 10, 20, 20));
    c->frameColor = VXColor::paletteIndex(252);  // blue
    c->drawLine(100, 0, 100, 239);

    SDL_SetWindowSize(win, 700, 500);
    for (int i = 0; i < 20; ++i) {
      app.runPass();
      SDL_Delay(5);
    }
    SDL_Renderer* r = host::detail::sdlFrameRenderer();
    ASSERT_NE(r, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    ASSERT_EQ(ow, 700);
    ASSERT_EQ(oh, 500);
    // Scale 2: the 640x480 picture starts at (30, 10).
    struct Probe {
      int x, y;
      uint32_t rgb;
    } probes[] = {
        {5, 5, 0x000000},                 // bar
        {30 + 2 * 10, 10 + 2 * 10, 0xFF0000},
        {30 + 2 * 10 - 1, 10 + 2 * 10, 0x000000},
        {30 + 2 * 20 - 1, 10 + 2 * 20 - 1, 0xFF0000},
        {30 + 2 * 20, 10 + 2 * 15, 0x000000},
        {30 + 2 * 100, 300, 0x0000FF},
        {30 + 2 * 100 + 1, 300, 0x0000FF},
        {30 + 2 * 100 + 2, 300, 0x000000},
        {690, 250, 0x000000},             // bar
    };
    for (const Probe& p : probes) EXPECT_EQ(readPixel(r, p.x, p.y), p.rgb) << p.x << "," << p.y;

    // A motion at window point (231, 111) is frame pixel (100, 50).
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(win);
    e.motion.x = 30 + 2 * 100 + 1;
    e.motion.y = 10 + 2 * 50 + 1;
    SDL_PushEvent(&e);
    app.runPass();
    host::Point p = host::cursorPos();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    VXPoint q;
    stage.mousePosition(q);
    EXPECT_EQ(q, VXPoint(100, 50));
  }
  host::shutdown();
}

// The frame takes the program's icon from the application's hook; SDL
// copies the pixels during the call.
TEST(SdlDisplay, TheFrameTakesTheIcon) {
  if (!host::init(host::BackendKind::Sdl)) GTEST_SKIP() << "no SDL video";
  gAppHooks.frameIcon = [](std::vector<uint32_t>& argb, int32_t& w, int32_t& h) {
    w = 16;
    h = 12;
    argb.assign(16 * 12, 0xFF3070A0u);
    return true;
  };
  {
    VXApp app(0, VXRect(0, 0, 320, 240), VXColor::rgb(0, 0, 0), 8);
    EXPECT_NE(host::detail::sdlFrameWindow(), nullptr);
    std::vector<uint32_t> other(8 * 8, 0x80FFFFFFu);
    host::setFrameIcon(other.data(), 8, 8);  // a change while the frame is open
    app.runPass();
  }
  gAppHooks.frameIcon = nullptr;
  host::shutdown();
}

}  // namespace
