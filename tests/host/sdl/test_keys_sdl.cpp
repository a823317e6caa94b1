// Typed text and Escape through the real SDL backend (offscreen or under
// Xvfb): SDL events pushed into SDL's queue reach the active engine window as
// CP-1252 characters and engine key codes. The close box, SDL's quit event
// and the terminate signals; cursors; the current cursor hears when the
// pointer leaves the window or moves onto the bars beside the picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/sdl.h"
#include "host/ending.h"
#include "host/host.h"
#include "host/msgbox.h"
#include "host/cursor.h"
#include "platform/core/VXApp.h"
#include "platform/input/VXCursor.h"
#include "platform/input/VXFrameInput.h"
#include "platform/core/VXInput.h"
#include "platform/input/VXKeyboard.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWndCanvas.h"
#include "host/sdl/sdl_frame.h"

namespace {

struct Seen {
  std::vector<uintptr_t> presses, releases;
  int32_t press() {
    presses.push_back(currentMessageWParam());
    return 0;
  }
  int32_t release() {
    releases.push_back(currentMessageWParam());
    return 0;
  }
};

void pushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scan) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scan;
  SDL_PushEvent(&e);
}

// The SDL backend with the application and an engine window over its whole
// frame, the program active and the window activated.
class SdlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    host::sdl::install();
    ASSERT_TRUE(host::init(host::BackendKind::Sdl)) << SDL_GetError();
    vxInstallInput();
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    window = new VXWindow(VXRect(0, 0, 640, 480), 0, 0);
    for (int i = 0; i < 50 && !app->isActive(); ++i) app->runPass();
    ASSERT_TRUE(app->isActive());
    window->activate();
  }
  void TearDown() override {
    delete window;
    delete app;
    host::shutdown();
  }
  VXApp* app = nullptr;
  VXWindow* window = nullptr;
};

TEST_F(SdlWindowTest, TypedTextAndEscapeReachTheEngine) {
  Seen seen;
  VXMemberFunctor<Seen> press(&seen, &Seen::press), release(&seen, &Seen::release);
  window->setKeyHandler(&press);
  window->setKeyUpHandler(&release);

  pushKey(SDL_KEYDOWN, SDLK_h, SDL_SCANCODE_H);
  pushText("Hi \xC3\xA9\xE2\x82\xAC\xE4\xB8\x80");  // "Hi é€" and a character CP-1252 lacks
  pushKey(SDL_KEYUP, SDLK_h, SDL_SCANCODE_H);
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  pushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 200 && seen.releases.size() < 2; ++i) app->runPass();

  EXPECT_EQ(seen.presses, (std::vector<uintptr_t>{'H', 'i', ' ', 0xE9, 0x80, kVXKeyEscape}));
  EXPECT_EQ(seen.releases, (std::vector<uintptr_t>{'H', kVXKeyEscape}));
}

}  // namespace

namespace {

// The window's close box asks the application; SDL's quit event and the
// terminate signals end the loop without asking. One backend for all cases
// (a fresh X connection each time would race the server's reset).
TEST(SdlEnding, TheCloseBoxAsksWhileQuitAndSignalsEndWithoutAsking) {
  host::sdl::install();
  ASSERT_TRUE(host::init(host::BackendKind::Sdl)) << SDL_GetError();
  auto* app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  struct Closes {
    int count = 0;
    int32_t close() { ++count; return 0; }
  } closes;
  VXMemberFunctor<Closes> onClose(&closes, &Closes::close);
  app->setCloseHandler(&onClose);
  struct Case {
    const char* name;
    int signal;  // 0: SDL's quit event
  } cases[] = {{"SDL_QUIT", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closes.count = 0;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    for (int i = 0; i < 100 && closes.count == 0; ++i) app->runPass();
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(host::endRequested(), host::EndCause::None);
    if (c.signal) {
      raise(c.signal);
    } else {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    app->run();  // ends by itself
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(host::endRequested(), host::EndCause::Signal);
    host::detail::resetEnd();  // as the next start would have it
  }
  delete app;
  host::shutdown();
}

// A terminate signal while a message box waits for an answer (SDL shows it
// from a forked child) ends the box: it returns with its default button and
// the shutdown can run. X11 only: the offscreen driver shows no boxes.
TEST(SdlEnding, ASignalEndsAMessageBoxThatWaitsForAnAnswer) {
  host::sdl::install();
  ASSERT_TRUE(host::init(host::BackendKind::Sdl)) << SDL_GetError();
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
    host::shutdown();
    GTEST_SKIP() << "message boxes show under X11 only";
  }
  std::string mode = SDL_getenv("QV_MESSAGEBOX") ? SDL_getenv("QV_MESSAGEBOX") : "";
  unsetenv("QV_MESSAGEBOX");
  std::atomic<bool> sent{false};
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    sent.store(true);
    kill(getpid(), SIGTERM);
  });
  static const std::string buttons[2] = {"Quit", "Continue"};
  int32_t pressed = host::choiceBox("Quorvane is paused.", "Quorvane", buttons, 2, 1);
  bool shownUntilTheSignal = sent.load();  // else no box showed at all
  signaller.join();
  EXPECT_TRUE(shownUntilTheSignal);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(host::endRequested(), host::EndCause::Signal);
  if (!mode.empty()) setenv("QV_MESSAGEBOX", mode.c_str(), 1);
  host::shutdown();
}

bool picture(int32_t, VXResLibrary*, host::cursor::Image& out) {
  out.width = out.height = 8;
  out.hotX = out.hotY = 1;
  out.argb.assign(64, 0xFF00FF00u);
  return true;
}

// Image and system cursors and the display count through SDL's cursor calls.
TEST(SdlCursors, ShowHideAndFreeThroughSdl) {
  host::sdl::install();
  ASSERT_TRUE(host::init(host::BackendKind::Sdl)) << SDL_GetError();
  auto* app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  auto* window = new VXWindow(VXRect(0, 0, 640, 480), 0, 0);
  window->activate();
  VXCursor::setImageLoader(picture);
  {
    VXCursor green(3, nullptr), wait(-2, nullptr);
    ASSERT_TRUE(green.isFromResource());
    VXCursor::setCurrentFor(&green, window->canvas());
    EXPECT_TRUE(host::cursor::shown().isImage);
    EXPECT_GE(host::cursor::scaleOfShown(), 1);
    VXCursor::hideAll();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    VXCursor::showAll();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    VXCursor::setCurrentFor(&wait, window->canvas());
    EXPECT_EQ(host::cursor::shown().system, host::cursor::System::Wait);
  }
  EXPECT_EQ(host::cursor::liveCursors(), 0);
  VXCursor::setImageLoader(nullptr);
  delete window;
  delete app;
  host::shutdown();
}

}  // namespace

namespace {

class LeaveCounter : public VXCursor {
 public:
  void pointerLeft() override { ++leaves; }
  int leaves = 0;
};

void pushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void pushLeave() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&e);
}

TEST_F(SdlWindowTest, LeavingTheWindowOrEnteringTheBarsTellsTheCursor) {
  LeaveCounter cursor;
  VXCursor::setCurrentFor(&cursor, window->canvas());
  int w = 0, h = 0;
  SDL_GetWindowSize(host::detail::sdlFrameWindow(), &w, &h);
  // The desktop-size window shows the 640 x 480 picture scaled and centred:
  // its corner lies on a bar (the screen is not 640 x 480 here).
  ASSERT_TRUE(w != 640 || h != 480) << w << "x" << h;
  auto settle = [&] {
    for (int i = 0; i < 20; ++i) app->runPass();
  };
  pushMotion(w / 2, h / 2);
  settle();
  EXPECT_EQ(cursor.leaves, 0);
  pushMotion(1, 1);
  pushMotion(2, 1);  // still on the bar: told once
  settle();
  EXPECT_EQ(cursor.leaves, 1);
  pushMotion(w / 2, h / 2);
  pushLeave();
  settle();
  EXPECT_EQ(cursor.leaves, 2);
  VXCursor::makeCurrent(nullptr);
}

}  // namespace
