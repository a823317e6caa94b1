// The child window procedure, mouse routing to the active window, child
// system commands, and window geometry.
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXWindow.h"
#include "platform/draw/VXWindowState.h"
#include "platform/draw/VXWndCanvas.h"

namespace {

// Turns host messages for child windows into calls on VXWindow. windowProc finds the window,
// offers mouse messages to an open system menu first, passes client mouse messages to routeMouse,
// reposts some non-client ones as client messages and switches on the rest. Client mouse input is
// acted on only by the active window, since routeMouse reposts what reached another one. The state
// behind ws() (active and modal window, menu owner, layers, size flags) is shared by all child
// windows and decides these routes.
VXWindowStatics& ws() { return vxWindowStatics(); }

bool isClientMouse(uint32_t msg) { return msg >= host::kMsgMouseMove && msg <= host::kMsgMButtonDblClk; }

// Non-client moves and releases come back as the matching client message.
uint32_t clientFromNonClient(uint32_t msg) {
  switch (msg) {
    case host::kMsgNcMouseMove: return host::kMsgMouseMove;
    case host::kMsgNcLButtonUp: return host::kMsgLButtonUp;
    case 0x00A5: return host::kMsgRButtonUp;
    case 0x00A8: return host::kMsgMButtonUp;
    // Zero means no counterpart; windowProc then carries on with the message itself.
    default: return 0;
  }
}

void postClient(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  // Non-client mouse messages carry screen coordinates and client ones do not, so the point is
  // converted. With the client origin at screen (100, 50), (90, 60) becomes (-10, 10). The posted
  // message comes back through windowProc and takes the routeMouse path.
  host::Point c = host::screenToClient(w->handle(), {host::lparamX(lparam), host::lparamY(lparam)});
  host::postMessage(w->handle(), msg, wparam, host::pointLParam(c.x, c.y));
}

void eraseBackground(VXWindow* w) {
  if (w->isMinimized() || !w->canvas()) return;
  const VXColor& bg = w->canvas()->backgroundColor;
  // Index -2 means no fill. beginDraw is tested last, so a drawing that was begun always reaches
  // endDraw.
  if (bg.index == -2 || !w->canvas()->beginDraw()) return;
  w->canvas()->fillPixels(VXRect(0, 0, w->canvas()->width(), w->canvas()->height()),
                          w->canvas()->pixelOf(w->canvas()->colorRef(bg)));
  w->canvas()->endDraw();
}

}  // namespace

void VXWindowImpl::routeMouse(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXWindow* a = ws().active;
  if (!gApp || !gApp->isActive() || !a || !a->isActivated()) return;
  if (w != a) {
    // The two windows share only screen coordinates, so the point goes through them. With client
    // origins at (100, 100) and (300, 150), (10, 20) becomes screen (110, 120) and then (-190,
    // -30).
    host::Point s = host::clientToScreen(w->handle(), {host::lparamX(lparam), host::lparamY(lparam)});
    host::Point c = host::screenToClient(a->handle(), s);
    host::postMessage(a->handle(), msg, wparam, host::pointLParam(c.x, c.y));
    return;
  }
  switch (msg) {
    case host::kMsgMouseMove: w->onMouseMove(); break;
    case host::kMsgLButtonDown:
      // The capture is taken before the handler runs; the release below is acted on only while
      // that capture is held.
      VXWindow::captureMouse(w);
      w->onMouseDown();
      break;
    case host::kMsgLButtonDblClk:
      VXWindow::captureMouse(w);
      w->onDoubleClick();
      break;
    case host::kMsgLButtonUp:
      // A release without a captured press is dropped, so onMouseUp is not called for it.
      if (!VXWindow::engineHoldsCapture()) break;
      w->onMouseUp();
      VXWindow::releaseMouse();
      break;
    default: break;  // right and middle buttons call nothing
  }
}

void VXWindowImpl::afterMinimise(VXWindow* w) {
  VXWindowStatics& s = ws();
  // While a window is modal the layers keep their order and no other window is activated.
  if (s.modal) {
    restack();
    return;
  }
  VXList<VXWindow>& layer = s.modal_layer.contains(w) ? s.modal_layer : s.normal;
  // The last node is the topmost window, so prepending sends w to the bottom of its own layer.
  // Minimising C in A, B, C gives C, A, B, and B is the next candidate.
  layer.remove(w);
  layer.prepend(w);
  // The next window: the topmost that is neither hidden nor minimised, else the first minimised one.
  VXWindow* next = nullptr;
  VXWindow* firstMinimised = nullptr;
  // The modal layer is searched first, each list from its top down; once next is set, neither loop
  // looks further.
  for (const VXList<VXWindow>* l : {&s.modal_layer, &s.normal})
    for (VXListNode<VXWindow>* n = l->lastNode(); n && !next; n = n->prev) {
      VXWindow* c = n->item;
      if (c == w || c->isHidden()) continue;
      if (c->isMinimized()) {
        if (!firstMinimised) firstMinimised = c;
      } else {
        next = c;
      }
    }
  if (!next) next = firstMinimised;
  // If w was not the active window, activation stays where it is and only the stacking is redone.
  if (s.active == w && next) next->activate();
  else restack();
}

intptr_t VXWindowImpl::sysCommand(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXWindowStatics& s = ws();
  // While a window is modal, system commands for the others are swallowed.
  if (s.modal && s.modal != w) return 0;
  // The low four bits of the command belong to the host and must be masked off before comparing:
  // 0xF012 counts as 0xF010.
  uint32_t cmd = static_cast<uint32_t>(wparam) & 0xFFF0;
  gApp->beginSystemModal();
  intptr_t r = 0;
  // Read now, because the default procedure changes the state that the two "from minimised" flags
  // record.
  bool minimised = w->isMinimized();
  switch (cmd) {
    case host::kScMove:
    case host::kScSize:
      // The flag must be up while the default procedure runs and is lowered again at the end; a
      // plain minimise never raises it.
      s.moveSizeAllowed = true;
      r = host::defWindowProc(w->handle(), msg, wparam, lparam);
      break;
    case host::kScMaximize:
      s.moveSizeAllowed = true;
      s.maximisingFromMinimised = minimised;
      w->onMaximize();
      r = host::defWindowProc(w->handle(), msg, wparam, lparam);
      break;
    case host::kScRestore:
      s.moveSizeAllowed = true;
      s.restoringFromMinimised = minimised;
      w->onRestore();
      r = host::defWindowProc(w->handle(), msg, wparam, lparam);
      break;
    case host::kScKeyMenu:
      // The keyboard's '-' opens a child's system menu; windows without one ignore it.
      if (static_cast<uint32_t>(lparam) == '-') {
        if (w->mode() >= 2) w->openSystemMenu();
        break;
      }
      r = host::defWindowProc(w->handle(), msg, wparam, lparam);
      break;
    default:
      r = host::defWindowProc(w->handle(), msg, wparam, lparam);
      break;
  }
  // The default branch above has already passed the command to the default procedure, so
  // onMinimize and the restacking come after it.
  if (cmd == host::kScMinimize) {
    w->onMinimize();
    afterMinimise(w);
  }
  // These flags are shared by all child windows, so they are cleared whichever command ran.
  s.moveSizeAllowed = s.restoringFromMinimised = s.maximisingFromMinimised = false;
  // Handlers ran since beginSystemModal, so gApp is tested again before use.
  if (gApp) gApp->endSystemModal();
  return r;
}

intptr_t VXWindow::windowProc(host::WindowId id, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXWindow* w = gApp ? fromHandle(id) : nullptr;
  if (!w) return host::defWindowProc(id, msg, wparam, lparam);
  // This test precedes all other mouse handling, so while the menu is open no press reaches the
  // window's own handlers or its caption.
  if (ws().menuOwner == w && (isClientMouse(msg) || (msg >= host::kMsgNcMouseMove && msg <= host::kMsgNcLast))) {
    VXWindowImpl::trackSystemMenu(w, msg, lparam);
    return 0;
  }
  if (isClientMouse(msg)) {
    VXWindowImpl::routeMouse(w, msg, wparam, lparam);
    return 0;
  }
  if (uint32_t c = clientFromNonClient(msg)) {
    postClient(w, c, wparam, lparam);
    return 0;
  }
  intptr_t handled = 0;
  // The hook may claim these messages by returning true, with its result in handled; otherwise
  // they go on to the switch.
  if (gWindowHooks.controlMessage && (msg == host::kMsgCommand || msg == 0x0114 || msg == 0x0115 ||
                                      (msg >= 0x0132 && msg <= 0x0138) || msg == 0x0210))
    if (gWindowHooks.controlMessage(w, msg, wparam, lparam, handled)) return handled;
  switch (msg) {
    case host::kMsgSetFocus:
      w->activate();
      // A child does not keep the keyboard focus: it becomes the active window and hands the focus
      // to the frame.
      if (host::WindowId f = host::frameWindow()) host::setFocus(f);
      return 0;
    case host::kMsgNcLButtonDown: {
      VXWindow* modal = ws().modal;
      if (modal && modal != w) {
        // With another window modal, the press skips captionPress and is posted as a client press,
        // which routeMouse sends on to the active window.
        postClient(w, host::kMsgLButtonDown, wparam, lparam);
        return 0;
      }
      gApp->beginSystemModal();
      if (ws().active != w) w->activate();
      host::Point c = host::screenToClient(id, {host::lparamX(lparam), host::lparamY(lparam)});
      intptr_t r = 0;
      // The default procedure sees the press only when captionPress declines it.
      if (!VXWindowImpl::captionPress(w, VXPoint(c.x, c.y))) r = host::defWindowProc(id, msg, wparam, lparam);
      if (gApp) gApp->endSystemModal();
      return r;
    }
    case host::kMsgSetCursor:
      if (w->isMinimized()) return host::defWindowProc(id, msg, wparam, lparam);
      if (gWindowHooks.showCursor) {
        // The cursor comes from the active window, whichever child the mouse is over.
        VXWindow* a = ws().active;
        gWindowHooks.showCursor(a && a->canvas() ? a->canvas()->cursor() : nullptr);
      }
      return 1;
    case host::kMsgEraseBackground:
      eraseBackground(w);
      return 1;
    case host::kMsgMove: {
      // The default procedure runs first, so onMove is called once the host has dealt with the
      // move; the size case keeps the same order.
      intptr_t r = host::defWindowProc(id, msg, wparam, lparam);
      w->onMove();
      return r;
    }
    case host::kMsgSize: {
      intptr_t r = host::defWindowProc(id, msg, wparam, lparam);
      w->onSize();
      return r;
    }
    case host::kMsgPaint:
      if (!w->isMinimized()) {
        w->drawFrame();
        w->onPaint();
      }
      // Minimised windows are validated too, or the host would keep asking for a paint.
      host::validate(id);
      return 0;
    case host::kMsgClose:
      // The default procedure is not called, so closing is left to onClose; modes below 2 ignore
      // the message.
      if (w->mode() >= 2) w->onClose();
      return 0;
    case host::kMsgSysCommand: return VXWindowImpl::sysCommand(w, msg, wparam, lparam);
    default: return host::defWindowProc(id, msg, wparam, lparam);
  }
}

void VXWindow::mousePosition(VXPoint& out, uint32_t* buttons) const {
  host::Point p = host::screenToClient(handle_, host::cursorPos());
  out = VXPoint(p.x, p.y);
  // The hook may change the point before the caller sees it.
  if (VXMousePointHook hook = mousePointHook()) hook(out);
  if (buttons) *buttons = host::mouseButtons();
}

void VXWindow::frameRect(VXRect& out) const {
  host::Rect r = host::windowRect(handle_);
  host::Point f = host::clientToScreen(host::frameWindow(), {0, 0});
  // A window at screen (250, 180) to (450, 330) in a frame with origin (200, 100) gives (50, 80,
  // 250, 230).
  out.set(r.left - f.x, r.top - f.y, r.right - f.x, r.bottom - f.y);
}

VXInsets VXWindow::insets() const { return insetsFor(mode_); }

void VXWindow::moveTo(int32_t x, int32_t y) {
  if (!handle_ || isMinimized() || isMaximized()) return;
  host::Rect c = host::windowRect(handle_);
  host::moveWindow(handle_, host::Rect{x, y, x + c.width(), y + c.height()}, true);
}

void VXWindow::moveBy(int32_t dx, int32_t dy) {
  VXRect r;
  frameRect(r);
  moveTo(r.left + dx, r.top + dy);
}

void VXWindow::setRect(const VXRect& rect, int32_t adjust) {
  if (!handle_ || isMinimized() || isMaximized() || gDirectDrawActive) return;
  // With adjust 1, rect is the wanted client area and the insets are added around it; any other
  // value takes rect as the outer rectangle.
  const VXRect r = adjust == 1 ? insets().around(rect) : rect;
  host::moveWindow(handle_, r.toHost(), true);
}

void VXWindow::setTitle(const char* text) {
  // A null title and an empty one store the same text; only hasTitle_ tells them apart.
  hasTitle_ = text != nullptr;
  title_ = text ? text : "";
  if (handle_) host::setTitle(handle_, title_);
  drawFrame();
}
