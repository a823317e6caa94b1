// The frame's keyboard, mouse, focus, set-cursor and menu messages.
#include "platform/input/VXFrameInput.h"

#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/input/VXCursor.h"
#include "platform/core/VXFrame.h"
#include "platform/core/VXInput.h"
#include "platform/input/VXKeyboard.h"
#include "platform/input/VXMenu.h"
#include "platform/input/VXPopupMenu.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// Sorts the frame window's messages into keys, client mouse, non-client mouse and the rest, and
// hands them to the active window, the menu bar, the cursor or the default handling. The return
// value of vxFrameInputMessage says whether a message was consumed, and result carries the reply.
// Key handling runs through the shared current message: makeCurrent fills it first, then keyDown,
// dispatchKey and vxDeliverKeyRelease read and rewrite it. The helpers use gApp unchecked because
// the entry function turns every message away while it is null.
constexpr uint32_t kVkF4 = 0x73, kVkF10 = 0x79;
constexpr uint32_t kHitClient = 1;

// Set by a non-client double click and cleared by the next non-client left release, which then
// goes to the default handling instead of the active window.
bool g_ncDoubleClick = false;

VXWindow* active() { return VXWindow::activeWindow(); }
bool modalExists() { return VXWindow::modalWindow() != nullptr; }
intptr_t byDefault(host::WindowId w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  return host::defWindowProc(w, msg, wp, lp);
}

// The message being handled becomes the current one (the loop already made it
// so; a message sent from elsewhere keeps the modifiers of the current one).
void makeCurrent(host::WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXMessage m;
  currentMessage(m);
  m.window = w;
  m.id = msg;
  m.wparam = wparam;
  m.lparam = lparam;
  setCurrentMessage(m);
}

// Serves the keys that have no character message. For others, such as letters or Backspace, the
// table lookup gives 0 and nothing happens here; they are delivered when kMsgChar arrives.
void keyDown(uint32_t vk) {
  VXWindow* w = active();
  if (vk == kVkF4 && isCtrlDown()) {
    // Every display mode's frame style has a system menu, so Ctrl+F4 closes.
    if (w) w->onClose();
    // Runs even without an active window, and w is not touched again after onClose.
    gApp->endSystemModal();
    return;
  }
  uint32_t code = vxEngineCodeForVirtualKey(vk);
  if (!code || !w || !w->isActivated()) return;  // other keys are swallowed
  VXMessage m;
  currentMessage(m);
  // The message is rewritten as a character message carrying the engine code. Its lparam stays, so
  // dispatchKey still finds the scan code that the later release is matched by.
  m.id = host::kMsgChar;
  m.wparam = code;
  setCurrentMessage(m);
  dispatchKey(w, true);
}

// Alt+minus goes to the default handling of the active window rather than the frame. In display
// modes 3 and 5 the character is delivered as a key press as well as given to the frame's default
// handling, unless the window's own mode is 0 or 1.
intptr_t sysChar(host::WindowId frame, uintptr_t wparam, intptr_t lparam) {
  VXWindow* w = active();
  if (w && wparam == '-') return byDefault(w->handle(), host::kMsgSysChar, wparam, lparam);
  if (w && (w->mode() == 0 || w->mode() == 1)) return byDefault(frame, host::kMsgSysChar, wparam, lparam);
  int32_t mode = gApp->displayMode();
  if (mode == 3 || mode == 5) dispatchKey(w, false);
  return byDefault(frame, host::kMsgSysChar, wparam, lparam);
}

// Letting go of Alt ends the system modal state that Alt+Tab began in keyMessage. The release is
// passed on even when no window is active, because the held-key record has to go in any case.
intptr_t keyUp(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (wparam == host::kVkMenu) gApp->endSystemModal();
  vxDeliverKeyRelease(active());
  return byDefault(frame, msg, wparam, lparam);
}

bool keyMessage(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) {
  makeCurrent(frame, msg, wparam, lparam);
  uint32_t vk = static_cast<uint32_t>(wparam);
  switch (msg) {
    case host::kMsgKeyDown: keyDown(vk); return true;
    case host::kMsgChar: dispatchKey(active(), false); return true;
    case host::kMsgKeyUp:
    case host::kMsgSysKeyUp: result = keyUp(frame, msg, wparam, lparam); return true;
    case host::kMsgSysChar: result = sysChar(frame, wparam, lparam); return true;
    case host::kMsgSysKeyDown:
      // F10 comes as a system key; without Alt it is the special key it is.
      if (vk == kVkF10 && !isAltDown()) {
        keyDown(vk);
        return true;
      }
      if (vk == host::kVkTab) gApp->beginSystemModal();
      result = byDefault(frame, msg, wparam, lparam);
      return true;
    default: return false;
  }
}

// Client mouse messages of the frame go to the active window, converted.
void clientMouse(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXWindow* w = active();
  if (!gApp->isActive() || !w) return;  // swallowed
  // Converts by way of screen coordinates. With the frame's client area at (100, 50) and the
  // window's at (110, 70), point (30, 40) becomes (130, 90) on the screen and (20, 20) in the
  // window.
  host::Point screen = host::clientToScreen(frame, {host::lparamX(lparam), host::lparamY(lparam)});
  host::Point p = host::screenToClient(w->handle(), screen);
  host::postMessage(w->handle(), msg, wparam, host::pointLParam(p.x, p.y));
}

intptr_t nonClientMouse(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXWindow* w = active();
  bool toWindow = gApp->isActive() && w;
  switch (msg) {
    case host::kMsgNcMouseMove:
      // Posted with lparam unchanged, since non-client mouse messages carry screen coordinates.
      if (toWindow) host::postMessage(w->handle(), msg, wparam, lparam);
      return 0;
    case host::kMsgNcLButtonDown: {
      if (modalExists()) return 0;
      // The default handling of a press on a border or caption can run its own loop and return
      // only when the drag or menu is over, so the modal state brackets the call.
      gApp->beginSystemModal();
      intptr_t r = byDefault(frame, msg, wparam, lparam);
      gApp->endSystemModal();
      return r;
    }
    case host::kMsgNcLButtonUp: {
      intptr_t r = 0;
      if (g_ncDoubleClick) r = byDefault(frame, msg, wparam, lparam);
      else if (toWindow) host::postMessage(w->handle(), msg, wparam, lparam);
      g_ncDoubleClick = false;
      return r;
    }
    case host::kMsgNcLButtonDblClk:
      g_ncDoubleClick = true;
      return byDefault(frame, msg, wparam, lparam);
    default: return 0;  // right and middle buttons are swallowed
  }
}

intptr_t size(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  // Consumed without touching the stored frame rectangle or calling onSize.
  if (gApp->displayMode() == 5) return 0;
  gApp->setFrameRect(VXRect::fromHost(host::windowRect(frame)));
  intptr_t r = byDefault(frame, msg, wparam, lparam);
  gApp->onSize();
  VXWindow* w = active();
  if (w && host::isMaximized(w->handle())) {
    // A maximised window keeps covering the client area (its border outside).
    host::Rect at = host::windowRect(w->handle());
    // The window's outer corner in its own client coordinates, so it is negative by the border's
    // size. A 4-pixel border gives (-4, -4), and an 800 by 600 client area then makes the window
    // 808 by 608.
    host::Point corner = host::screenToClient(w->handle(), {at.left, at.top});
    host::Rect client = host::clientRect(frame);
    // The same corner in frame coordinates: the window keeps its position and only its size
    // changes.
    host::Point origin = host::screenToClient(frame, {at.left, at.top});
    host::moveWindow(w->handle(),
                     {origin.x, origin.y, origin.x + client.width() - 2 * corner.x,
                      origin.y + client.height() - 2 * corner.y},
                     true);
  }
  return r;
}

intptr_t setCursor(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  // The low word of lparam is the hit-test code. Returning 1 below tells the host that the cursor
  // is set, so it does not put its own over it.
  if (!host::isMinimized(frame) && (static_cast<uint32_t>(lparam) & 0xFFFF) == kHitClient) {
    VXWindow* w = active();
    VXCursor* c = (w && w->canvas()) ? w->canvas()->cursor() : nullptr;
    (c ? c : VXCursor::defaultCursor())->showOnHost();
    return 1;
  }
  // Outside the client area a modal window brings the arrow; otherwise the default handling may
  // show its sizing cursors.
  if (modalExists()) {
    VXCursor::defaultCursor()->showOnHost();
    return 1;
  }
  return byDefault(frame, msg, wparam, lparam);
}

bool focusOrMenu(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) {
  switch (msg) {
    case host::kMsgKillFocus:
      // The window is told only if one is active, but the message counts as consumed either way,
      // with result 0.
      if (active()) vxFrameBeforeDeactivation();
      return true;
    case host::kMsgSetFocus:
      if (!active()) return true;
      vxFrameAfterActivation();
      gApp->endSystemModal();
      return true;
    case host::kMsgCancelMode:
      gApp->beginSystemModal();
      return true;
    case host::kMsgActivate:
    case host::kMsgNcActivate:
      // Taking the focus on activation leads to kMsgSetFocus, where vxFrameAfterActivation runs.
      if (wparam) host::setFocus(frame);
      result = byDefault(frame, msg, wparam, lparam);
      return true;
    case host::kMsgCommand:
      // An id that no menu item owns falls through to the default handling.
      if (VXMenuBar* bar = gApp->menuBar(); bar && bar->dispatchCommand(static_cast<int32_t>(wparam))) return true;
      result = byDefault(frame, msg, wparam, lparam);
      return true;
    case host::kMsgInitMenu:
      // Brings the items up to date before the host opens the menu.
      if (VXMenuBar* bar = gApp->menuBar()) bar->refresh();
      return true;
    default: return false;
  }
}

}  // namespace

bool vxFrameInputMessage(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) {
  if (!gApp) return false;
  // Handlers that return true without setting result therefore answer 0.
  result = 0;
  if (msg >= host::kMsgKeyDown && msg <= host::kMsgKeyLast) return keyMessage(frame, msg, wparam, lparam, result);
  if (msg >= host::kMsgMouseMove && msg <= host::kMsgMButtonDblClk) {
    clientMouse(frame, msg, wparam, lparam);
    return true;
  }
  if (msg >= host::kMsgNcMouseMove && msg <= host::kMsgNcLast) {
    result = nonClientMouse(frame, msg, wparam, lparam);
    return true;
  }
  switch (msg) {
    case host::kMsgActivateApp:
      // A release that comes while another program is active never arrives here.
      if (!(wparam & 0xFFFF)) vxClearHeldKeys();
      return false;
    case host::kMsgSize: result = size(frame, msg, wparam, lparam); return true;
    case host::kMsgSetCursor: result = setCursor(frame, msg, wparam, lparam); return true;
    case host::kMsgMouseLeave:
      if (VXCursor* c = VXCursor::current()) c->pointerLeft();
      return true;
    case host::kMsgSysCommand: {
      // The system uses the low four bits of a system command for itself, so they are masked
      // before comparing: 0xF012 counts as 0xF010.
      uint32_t cmd = static_cast<uint32_t>(wparam) & 0xFFF0;
      bool switching = cmd == host::kScTaskList || cmd == host::kScNextWindow || cmd == host::kScPrevWindow;
      return modalExists() && !switching;  // swallowed while a modal window exists
    }
    default: return focusOrMenu(frame, msg, wparam, lparam, result);
  }
}

namespace {
// Only stores a function pointer, so running it both at static initialisation and from
// vxInstallInput does no harm.
bool installFrameInput() {
  gFrameHooks.message = vxFrameInputMessage;
  return true;
}
[[maybe_unused]] const bool g_frameInputInstalled = installFrameInput();
}  // namespace

void vxInstallInput() {
  installFrameInput();
  vxInstallCursors();
  vxInstallMenus();
  vxInstallPopupMenus();
}
