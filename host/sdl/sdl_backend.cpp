// The SDL backend: the real window, the clock, input and message boxes.
#include "host/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "host/detail/backend.h"
#include "host/input.h"
#include "host/instance.h"
#include "host/sdl/sdl_frame.h"
#include "host/sdl/sdl_wake.h"
#include "host/ending.h"
#include "host/report.h"
#include "host/sdl/x11_connection.h"

namespace host {
namespace {

uint32_t sdlMods(uint16_t m) {
  return ((m & KMOD_SHIFT) ? kModShift : 0) | ((m & KMOD_CTRL) ? kModCtrl : 0) | ((m & KMOD_ALT) ? kModAlt : 0);
}

uint32_t vkFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return kVkA + static_cast<uint32_t>(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return kVk0 + static_cast<uint32_t>(k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return kVkF1 + static_cast<uint32_t>(k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kVkNumpad0 + 1 + static_cast<uint32_t>(k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return kVkBack;
    case SDLK_TAB: return kVkTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return kVkReturn;
    case SDLK_PAUSE: return kVkPause;
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_SPACE: return kVkSpace;
    case SDLK_PAGEUP: return kVkPrior;
    case SDLK_PAGEDOWN: return kVkNext;
    case SDLK_END: return kVkEnd;
    case SDLK_HOME: return kVkHome;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_UP: return kVkUp;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_DOWN: return kVkDown;
    case SDLK_INSERT: return kVkInsert;
    case SDLK_DELETE: return kVkDelete;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kVkControl;
    case SDLK_LALT: case SDLK_RALT: return kVkMenu;
    case SDLK_CAPSLOCK: return kVkCapital;
    case SDLK_KP_0: return kVkNumpad0;
    case SDLK_SEMICOLON: return kVkOem1;
    case SDLK_EQUALS: return kVkOemPlus;
    case SDLK_COMMA: return kVkOemComma;
    case SDLK_MINUS: return kVkOemMinus;
    case SDLK_PERIOD: return kVkOemPeriod;
    case SDLK_SLASH: return kVkOem2;
    case SDLK_BACKQUOTE: return kVkOem3;
    case SDLK_LEFTBRACKET: return kVkOem4;
    case SDLK_BACKSLASH: return kVkOem5;
    case SDLK_RIGHTBRACKET: return kVkOem6;
    case SDLK_QUOTE: return kVkOem7;
    default: return 0;
  }
}

class SdlBackend;
SdlBackend* g_sdl = nullptr;  // the running SDL backend, for the display service

// The wake-up event (0 while no backend runs) and whether one is on its way.
std::atomic<Uint32> g_wakeEvent{0};
std::atomic<bool> g_wakePending{false};

bool isDriver(const char* name, const char* want) { return name && SDL_strcasecmp(name, want) == 0; }

// SDL falls back to these when it finds no display: the game would then run
// unseen, holding the single-instance lock.
bool isNoDisplayDriver(const char* name) {
  return isDriver(name, "offscreen") || isDriver(name, "dummy") || isDriver(name, "evdev");
}

std::string displayVariable(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v ? std::string(name) + "=" + v : std::string(name) + " is not set";
}

class SdlBackend final : public detail::Backend {
 public:
  SdlBackend() {
    g_sdl = this;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Terminate signals take the normal shutdown, not SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    detail::installEndSignals();
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ok_) std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (ok_ && (!wanted || !*wanted) && isNoDisplayDriver(SDL_GetCurrentVideoDriver())) {
      reportProblem("no display found (" + displayVariable("DISPLAY") + ", " + displayVariable("WAYLAND_DISPLAY") + ")");
      SDL_Quit();
      ok_ = false;
    }
    start_ = SDL_GetTicks64();
    if (ok_) {
      static const Uint32 wake = SDL_RegisterEvents(1);  // once a process: the numbers run out
      if (wake != static_cast<Uint32>(-1)) g_wakeEvent = wake;
      g_wakePending = false;
    }
  }
  ~SdlBackend() override {
    g_wakeEvent = 0;
    closeFrame();
    // With the display gone SDL's teardown would wait for window events
    // forever; the process is ending anyway.
    if (ok_ && !lost_) SDL_Quit();
    detail::restoreEndSignals();
    if (g_sdl == this) g_sdl = nullptr;
  }
  // Null once the display is lost: nothing may talk to it any more.
  SDL_Window* window() const { return lost_ ? nullptr : window_; }
  SDL_Renderer* renderer() const { return lost_ ? nullptr : renderer_; }
  bool ok() const { return ok_; }

  uint64_t nowMs() override { return SDL_GetTicks64() - start_; }
  void sleepMs(uint32_t ms) override { SDL_Delay(ms); }

  void pump(bool wait) override {
    SDL_Event e;
    if (wait && !lost_) {
      // Wake now and then to answer a raise request from another copy and
      // to see a terminate signal.
      while (!SDL_WaitEventTimeout(&e, 250)) {
        if (checkEnd()) return;
        if (takeRaiseRequest()) {
          feedInput(InputEvent(InputEvent::Kind::RaiseRequest));
          return;
        }
      }
      handle(e);
    }
    if (!lost_)
      while (SDL_PollEvent(&e)) handle(e);
    if (checkEnd()) return;
    if (takeRaiseRequest()) feedInput(InputEvent(InputEvent::Kind::RaiseRequest));
    else if (wait && lost_) SDL_Delay(50);  // no events can come: rest instead of spinning
  }

  bool openFrame(const std::string& title, const Rect& r, FrameKind kind) override {
    if (!ok_) return false;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (kind == FrameKind::Borderless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (kind == FrameKind::Exclusive) flags |= SDL_WINDOW_FULLSCREEN;
    int w = r.width() > 0 ? r.width() : 640, h = r.height() > 0 ? r.height() : 480;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect desk{};
    if (kind == FrameKind::Borderless && SDL_GetDisplayBounds(0, &desk) == 0 && desk.w > 0 && desk.h > 0) {
      // Made at the desktop's size, so it covers the screen even where no
      // window manager carries out the full-screen request.
      x = desk.x;
      y = desk.y;
      w = desk.w;
      h = desk.h;
    } else if (kind == FrameKind::Decorated && SDL_GetDisplayUsableBounds(0, &desk) == 0) {
      // The largest whole scale that fits the desktop, with room for the frame.
      int scale = std::min((desk.w - 64) / w, (desk.h - 96) / h);
      if (scale > 1) {
        w *= scale;
        h *= scale;
      }
    }
    window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!window_) {
      std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_StartTextInput();
    detail::watchX11Connection(window_);
    return true;
  }
  void closeFrame() override {
    if ((renderer_ || window_) && detail::displayHooks().frameClosed) detail::displayHooks().frameClosed();
    if (renderer_ && !lost_) SDL_DestroyRenderer(renderer_);
    if (window_ && !lost_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
  }
  void setFrameTitle(const std::string& t) override {
    if (window()) SDL_SetWindowTitle(window_, t.c_str());
  }
  void setFrameIcon(const uint32_t* argb, int32_t w, int32_t h) override {
    if (!window_) return;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  void showFrame(Show how) override {
    if (!window()) return;
    switch (how) {
      case Show::Hide: SDL_HideWindow(window_); break;
      case Show::Minimize: SDL_MinimizeWindow(window_); break;
      case Show::Restore: SDL_ShowWindow(window_); SDL_RestoreWindow(window_); break;
      case Show::Maximize: SDL_ShowWindow(window_); SDL_MaximizeWindow(window_); break;
      default: SDL_ShowWindow(window_); break;
    }
    // Nothing is presented here: the loop's next pass shows the first frame
    // that has something drawn in it.
  }
  void raiseFrame() override {
    if (!window()) return;
    SDL_RaiseWindow(window_);
  }
  // The logical screen: 640x480 (QV_SCREEN=WxH overrides); the picture is
  // scaled to the real window or display.
  Size screenSize() override {
    Size s{640, 480};
    if (const char* v = SDL_getenv("QV_SCREEN")) {
      int w = 0, h = 0;
      if (SDL_sscanf(v, "%dx%d", &w, &h) == 2 && w >= 320 && h >= 200 && w <= 8192 && h <= 8192) s = {w, h};
    }
    return s;
  }
  // Sleeps until input (or a wake-up from another thread) arrives or ms
  // have passed; input is handled at once and taken by the next pass. A
  // raise request or a terminate signal is seen when the wait ends.
  void idleWait(uint32_t ms) override {
    if (lost_ || ms <= 1) {
      if (lost_ || !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) SDL_Delay(1);
      return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) handle(e);
  }

  int32_t showBox(const std::string& text, const std::string& caption, uint32_t flags, const std::string* buttons,
                  int count, int defaultIndex, int escapeIndex) override {
    if (const char* mode = SDL_getenv("QV_MESSAGEBOX"); lost_ || (mode && SDL_strcmp(mode, "stderr") == 0)) return -1;
    SDL_MessageBoxButtonData data[8];
    if (count > 8) count = 8;
    for (int i = 0; i < count; ++i) {
      data[i].flags = (i == defaultIndex ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                      (i == escapeIndex ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
      data[i].buttonid = i;
      data[i].text = buttons[i].c_str();
    }
    SDL_MessageBoxData box{};
    uint32_t icon = flags & 0xF0;
    box.flags = icon == 0x10 ? SDL_MESSAGEBOX_ERROR : icon == 0x30 ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    box.window = window();
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = count;
    box.buttons = data;
    int pressed = -1;
    detail::beginForkedBox();
    int shown = SDL_ShowMessageBox(&box, &pressed);
    detail::endForkedBox();
    if (shown != 0) {
      reportProblem(std::string("no message box can be shown: ") + SDL_GetError());
      return -1;
    }
    return pressed < 0 ? escapeIndex : pressed;  // the close box counts as Escape
  }

  void present() override {
    if (lost_) return;
    if (renderer_ && detail::displayHooks().present) {
      detail::displayHooks().present(dirty_);
      dirty_ = false;
      return;
    }
    if (!renderer_ || !dirty_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    dirty_ = false;
  }

 private:
  // Window points to frame pixels through the display's scaling.
  static void mapMouse(int32_t x, int32_t y, InputEvent& in) {
    Point p{x, y};
    if (detail::displayHooks().windowToFrame) p = detail::displayHooks().windowToFrame(p);
    in.x = p.x;
    in.y = p.y;
  }

  // The display connection lost: said once, then the normal shutdown.
  void displayLost(const std::string& which) {
    if (lost_) return;
    lost_ = true;
    reportProblem("lost the connection to the display (" + which + "); ending");
    detail::requestEnd(EndCause::DisplayLost);
  }

  // Hands on a pending end request (after noting a lost X connection);
  // true when it did.
  bool checkEnd() {
    if (!lost_ && detail::x11ConnectionLost()) displayLost("DISPLAY=" + detail::x11DisplayName());
    if (detail::takePendingEnd() == EndCause::None) return false;
    feedInput(InputEvent(InputEvent::Kind::QuitRequest));
    return true;
  }

  void handle(const SDL_Event& e) {
    if (e.type == g_wakeEvent && e.type != 0) {
      g_wakePending = false;
      return;
    }
    InputEvent in;
    switch (e.type) {
      case SDL_QUIT:
        // With SDL's signal handlers off and the last window's close kept,
        // SDL quits only when the Wayland connection ends.
        if (isDriver(SDL_GetCurrentVideoDriver(), "wayland")) displayLost(displayVariable("WAYLAND_DISPLAY"));
        else detail::requestEnd(EndCause::Signal);
        return;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        in.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        in.vk = vkFromSdl(e.key.keysym.sym);
        in.scan = static_cast<uint32_t>(e.key.keysym.scancode) & 0xFF;
        in.repeat = e.key.repeat != 0;
        in.mods = sdlMods(e.key.keysym.mod);
        if (in.vk == 0) return;
        break;
      case SDL_TEXTINPUT:
        in.kind = InputEvent::Kind::Text;
        in.text = e.text.text;
        in.mods = sdlMods(SDL_GetModState());
        break;
      case SDL_MOUSEMOTION:
        in.kind = InputEvent::Kind::MouseMove;
        mapMouse(e.motion.x, e.motion.y, in);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        mapMouse(e.button.x, e.button.y, in);
        in.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: in.kind = InputEvent::Kind::FocusGained; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: in.kind = InputEvent::Kind::FocusLost; break;
          case SDL_WINDOWEVENT_CLOSE: in.kind = InputEvent::Kind::CloseRequest; break;
          case SDL_WINDOWEVENT_LEAVE: in.kind = InputEvent::Kind::MouseLeave; break;
          case SDL_WINDOWEVENT_MINIMIZED: in.kind = InputEvent::Kind::Minimized; break;
          case SDL_WINDOWEVENT_RESTORED: in.kind = InputEvent::Kind::Restored; break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            dirty_ = true;
            in.kind = InputEvent::Kind::Exposed;
            break;
          default: return;
        }
        break;
      default: return;
    }
    feedInput(in);
  }

  bool ok_ = false;
  bool lost_ = false;
  uint64_t start_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool dirty_ = true;
};

}  // namespace

namespace detail {
void sdlWakeLoop() {
  Uint32 type = g_wakeEvent;
  if (type == 0 || g_wakePending.exchange(true)) return;
  SDL_Event e{};
  e.type = type;
  if (SDL_PushEvent(&e) != 1) g_wakePending = false;
}
SDL_Window* sdlFrameWindow() { return g_sdl ? g_sdl->window() : nullptr; }
SDL_Renderer* sdlFrameRenderer() { return g_sdl ? g_sdl->renderer() : nullptr; }
std::unique_ptr<Backend> makeSdlBackend() {
  auto b = std::make_unique<SdlBackend>();
  if (!b->ok()) return nullptr;
  return b;
}
}  // namespace detail
}  // namespace host
