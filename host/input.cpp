// The input translator: raw backend (or test) input becomes queued messages.
#include <cstdlib>

#include "host/detail/backend.h"
#include "host/clock.h"
#include "host/detail/cp1252.h"
#include "host/ending.h"
#include "host/input.h"
#include "host/instance.h"
#include "host/messages.h"
#include "host/windows.h"

namespace host {
namespace {

constexpr uint64_t kDoubleClickMs = 500;
constexpr int32_t kDoubleClickSlop = 4;

struct TranslatorState {
  uint32_t lastScan = 0;      // scan code of the last key press, for its characters
  uint64_t lastDownMs = 0;
  Point lastDownPos;
  int lastDownButton = -1;
  WindowId lastDownWindow = 0;
  bool lastWasDouble = false;
  WindowId pointerIn = 0;     // the frame the pointer is over; 0 while it is outside
};

TranslatorState& ts() {
  static TranslatorState s;
  return s;
}

WindowId keyTarget() {
  WindowId f = focusWindow();
  return f ? f : frameWindow();
}

void postChar(uint32_t msg, uint32_t ch, uint32_t scan) {
  WindowId t = keyTarget();
  if (t) postMessage(t, msg, ch, keyLParam(scan, false, false));
}

void syncModifiers(uint32_t mods) {
  detail::setAsyncKey(kVkShift, mods & kModShift);
  detail::setAsyncKey(kVkControl, mods & kModCtrl);
  detail::setAsyncKey(kVkMenu, mods & kModAlt);
}

// The character a key makes with Alt held (letters lower case unless Shift).
uint32_t altChar(uint32_t vk, uint32_t mods) {
  if (vk >= kVkA && vk <= kVkA + 25) return (mods & kModShift) ? vk : vk + 32;
  if (vk >= kVk0 && vk <= kVk0 + 9) return vk;
  if (vk == kVkOemMinus) return '-';
  if (vk == kVkSpace) return ' ';
  return 0;
}

void keyDown(const InputEvent& e) {
  syncModifiers(e.mods);
  detail::setAsyncKey(e.vk, true);
  ts().lastScan = e.scan;
  WindowId t = keyTarget();
  if (!t) return;
  bool alt = (e.mods & kModAlt) || e.vk == kVkMenu || e.vk == 0x79 /* F10 */;
  postMessage(t, alt ? kMsgSysKeyDown : kMsgKeyDown, e.vk, keyLParam(e.scan, e.repeat, false));
  if (e.mods & kModAlt) {
    if (uint32_t c = altChar(e.vk, e.mods)) postChar(kMsgSysChar, c, e.scan);
    return;
  }
  // Characters that text input never carries.
  switch (e.vk) {
    case kVkBack: postChar(kMsgChar, 8, e.scan); return;
    case kVkTab: postChar(kMsgChar, 9, e.scan); return;
    case kVkReturn: postChar(kMsgChar, 13, e.scan); return;
    case kVkEscape: postChar(kMsgChar, 27, e.scan); return;
    default: break;
  }
  if ((e.mods & kModCtrl) && e.vk >= kVkA && e.vk <= kVkA + 25) postChar(kMsgChar, e.vk - kVkA + 1, e.scan);
}

void keyUp(const InputEvent& e) {
  syncModifiers(e.mods);
  detail::setAsyncKey(e.vk, false);
  WindowId t = keyTarget();
  if (!t) return;
  bool alt = (e.mods & kModAlt) || e.vk == kVkMenu || e.vk == 0x79;
  postMessage(t, alt ? kMsgSysKeyUp : kMsgKeyUp, e.vk, keyLParam(e.scan, true, true));
}

void text(const InputEvent& e) {
  if (e.mods & (kModAlt | kModCtrl)) return;  // those keys make their characters above
  for (unsigned char c : utf8ToCp1252(e.text)) postChar(kMsgChar, c, ts().lastScan);
}

// The mouse message for the window under the pointer (or holding the capture).
void post(const InputEvent& e, WindowId target, Point screen) {
  Point c = screenToClient(target, screen);
  // On a child's border or caption (and not captured): the non-client
  // message, with the screen point.
  const bool nonClient = !captureWindow() && parentOf(target) != 0 && !inClientArea(target, screen);
  uint32_t msg = kMsgMouseMove;
  if (e.kind != InputEvent::Kind::MouseMove) {
    static const uint32_t downs[3] = {kMsgLButtonDown, kMsgRButtonDown, kMsgMButtonDown};
    int b = (e.button >= 0 && e.button <= 2) ? e.button : 0;
    if (e.kind == InputEvent::Kind::MouseUp) {
      msg = downs[b] + 1;
    } else {
      msg = downs[b];
      TranslatorState& s = ts();
      uint64_t now = nowMs();
      bool dbl = !s.lastWasDouble && s.lastDownButton == b && s.lastDownWindow == target &&
                 now - s.lastDownMs <= kDoubleClickMs && std::abs(screen.x - s.lastDownPos.x) <= kDoubleClickSlop &&
                 std::abs(screen.y - s.lastDownPos.y) <= kDoubleClickSlop;
      if (dbl) msg = downs[b] + 2;
      s.lastWasDouble = dbl;
      s.lastDownMs = now;
      s.lastDownPos = screen;
      s.lastDownButton = b;
      s.lastDownWindow = target;
    }
  }
  uintptr_t keys = ((mouseButtons() & 1) ? 0x1 : 0) | ((mouseButtons() & 2) ? 0x2 : 0) | ((mouseButtons() & 4) ? 0x10 : 0);
  if (nonClient) {
    // 0x200-0x209 become 0xA0-0xA9.
    postMessage(target, msg - kMsgMouseMove + kMsgNcMouseMove, 0, pointLParam(screen.x, screen.y));
    return;
  }
  postMessage(target, msg, keys, pointLParam(c.x, c.y));
}

// The frame hears once that the pointer has gone (until it comes back), so
// that a picture drawn where the pointer was can go too.
void pointerAt(WindowId frame, bool inside) {
  TranslatorState& s = ts();
  if (inside) {
    s.pointerIn = frame;
  } else if (s.pointerIn == frame) {
    s.pointerIn = 0;
    postMessage(frame, kMsgMouseLeave, 0, 0);
  }
}

void mouse(const InputEvent& e) {
  WindowId frame = frameWindow();
  if (!frame) return;
  Point screen = clientToScreen(frame, {e.x, e.y});
  detail::setCursorPos(screen);
  if (e.kind == InputEvent::Kind::MouseDown) detail::setMouseButton(e.button, true);
  if (e.kind == InputEvent::Kind::MouseUp) detail::setMouseButton(e.button, false);
  // Points on the bars beside the scaled picture lie outside the frame.
  WindowId under = windowFromPoint(screen);
  WindowId target = captureWindow();
  if (!target) target = under;
  if (target) post(e, target, screen);
  pointerAt(frame, under != 0);
}

}  // namespace

void feedInput(const InputEvent& e) {
  using K = InputEvent::Kind;
  WindowId frame = frameWindow();
  switch (e.kind) {
    case K::KeyDown: keyDown(e); break;
    case K::KeyUp: keyUp(e); break;
    case K::Text: text(e); break;
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp: mouse(e); break;
    case K::MouseLeave:
      if (frame) pointerAt(frame, false);
      break;
    case K::FocusGained:
      detail::setForegroundState(true);
      if (frame) postMessage(frame, kMsgActivateApp, 1, 0);
      break;
    case K::FocusLost:
      detail::setForegroundState(false);
      for (uint32_t vk = 0; vk < 256; ++vk) detail::setAsyncKey(vk, false);
      for (int button = 0; button < 3; ++button) detail::setMouseButton(button, false);
      if (frame) postMessage(frame, kMsgActivateApp, 0, 0);
      break;
    case K::CloseRequest:
      // The window's close box asks the application (the game opens its pause box).
      if (frame) postMessage(frame, kMsgClose, 0, 0);
      break;
    case K::QuitRequest:
      // The system's request to end: no question asked, every loop ends.
      detail::noteEnd(EndCause::Signal);
      if (frame) postMessage(frame, kMsgEndSession, 1, 0);
      break;
    case K::Minimized:
      detail::setMinimizedState(true);
      if (frame) postMessage(frame, kMsgSysCommand, kScMinimize, 0);
      break;
    case K::Restored:
      detail::setMinimizedState(false);
      if (frame) postMessage(frame, kMsgSysCommand, kScRestore, 0);
      break;
    case K::Exposed:
      if (frame) invalidate(frame, nullptr);
      break;
    case K::RaiseRequest:
      if (frame) {
        if (isMinimized(frame)) postMessage(frame, kMsgSysCommand, kScRestore, 0);
        detail::backend()->showFrame(Show::Restore);
        setForeground();
      }
      break;
  }
}

std::string utf8ToCp1252(const std::string& s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    size_t len = 1;
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { ++i; continue; }  // stray continuation byte
    if (i + len > s.size()) break;
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += ok ? len : 1;
    if (!ok) continue;
    if (cp >= 0x20 && cp < 0x7F) out.push_back(static_cast<char>(cp));
    else if (cp >= 0xA0 && cp <= 0xFF) out.push_back(static_cast<char>(cp));
    else if (cp > 0xFF)  // the extras in 0x80-0x9F; C1 controls are dropped
      for (int k = 0x80; k < 0xA0; ++k)
        if (cp1252ToUnicode(static_cast<uint8_t>(k)) == cp) { out.push_back(static_cast<char>(k)); break; }
  }
  return out;
}

}  // namespace host
