// Child windows: construction, the two layers, activation, hiding, the
// modal window, restacking and the engine's mouse capture.
#include "platform/draw/VXWindow.h"

#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXFrame.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXWindowState.h"
#include "platform/draw/VXWndCanvas.h"

// Keeps every window in one of two layer lists, ordered bottom to top, and makes the platform's
// z-order follow them. The active window, the modal window and the capture holder sit in one
// shared VXWindowStatics record. activate() deactivates the previous window, moves the new one to
// the top of its layer and ends in notifyActivation, which restacks and redraws the frames. Hiding
// or destroying the active window passes activation on.
VXWindowHooks gWindowHooks;

VXWindowStatics& vxWindowStatics() {
  // Never deleted, so a window destroyed during static teardown still finds its layers.
  static VXWindowStatics* s = new VXWindowStatics;  // lives to the end of the process
  return *s;
}

namespace {

VXWindowStatics& ws() { return vxWindowStatics(); }

// A window hook replaces the application hook; the two never both run.
void cursorTrack() {
  if (gWindowHooks.cursorTrack) gWindowHooks.cursorTrack();
  else if (gAppHooks.cursorTrack) gAppHooks.cursorTrack();
}
void cursorRefresh() {
  if (gWindowHooks.cursorRefresh) gWindowHooks.cursorRefresh();
  else if (gAppHooks.cursorRefresh) gAppHooks.cursorRefresh();
}

void applyCanvasPalette(VXWindow* w) {
  if (w && w->canvas()) w->canvas()->applyPalette(w->canvas()->paletteEntries());
}

// Frame activation steps (installed with the first window).
void afterAppActivation() {
  // Runs the full activation again for the window that was active, not just a repaint.
  VXWindow* a = ws().active;
  if (!a) return;
  if (gApp && gApp->displayMode() == 5) {
    host::Size s = host::screenSize();
    if (gApp->frameWindow()) host::moveWindow(gApp->frameWindow(), host::Rect{0, 0, s.w, s.h}, false);
    a->onPaint();
    // The paint handler may have hidden or deleted the active window, so it is read again.
    a = ws().active;
    if (!a) return;
  }
  // activate() stops early while a modal window is set, so the modal pointer is put aside for the
  // call. It comes back afterwards unless a handler has made another window modal meanwhile.
  VXWindow* modal = ws().modal;
  ws().modal = nullptr;
  a->activate();
  if (!ws().modal) ws().modal = modal;
}
void beforeAppDeactivation() {
  if (ws().active) VXWindowImpl::notifyDeactivation(ws().active);
}

// Plain assignments, so running this again when a new first window follows the last one changes
// nothing.
void installFrameHooks() {
  gFrameHooks.afterActivation = afterAppActivation;
  gFrameHooks.beforeDeactivation = beforeAppDeactivation;
  gFrameHooks.releaseEngineCapture = VXWindow::releaseMouse;
  setCaptureReleaser(VXWindow::releaseMouse);
}

// The topmost window of a layer that is shown.
VXWindow* topmostShown(const VXList<VXWindow>& layer) {
  // The last node is the top one, hence the backward walk. A window counts only if both its own
  // flag and the platform say it is shown.
  for (VXListNode<VXWindow>* n = layer.lastNode(); n; n = n->prev)
    if (!n->item->isHidden() && host::isVisible(n->item->handle())) return n->item;
  return nullptr;
}

}  // namespace

void VXWindowImpl::notifyActivation(VXWindow* w) {
  applyCanvasPalette(w);
  // activated_ pairs onActivate with onDeactivate: activating an already activated window only
  // applies the palette and restacks. A window that is not visible yet keeps the flag clear and
  // gets no event.
  if (!w->activated_ && host::isVisible(w->handle_)) {
    // While a minimised frame is being restored or maximised the flag still changes, but handlers
    // and cursor hooks stay silent.
    if (!ws().restoringFromMinimised && !ws().maximisingFromMinimised) {
      cursorTrack();
      w->onActivate();
    }
    w->activated_ = true;
  }
  restack();
}

void VXWindowImpl::notifyDeactivation(VXWindow* w) {
  if (w->canvas_) w->canvas_->releasePalette();
  // A window that never got as far as activated_ receives no onDeactivate.
  if (w->activated_) {
    if (!ws().restoringFromMinimised && !ws().maximisingFromMinimised) {
      w->onDeactivate();
      cursorRefresh();
    }
    w->activated_ = false;
  }
  restack();
}

// Platform z-order from the layers: normal below modal, the last node on top.
void VXWindowImpl::restack() {
  std::vector<host::WindowId> want;
  for (const VXList<VXWindow>* layer : {&ws().normal, &ws().modal_layer})
    for (VXListNode<VXWindow>* n = layer->firstNode(); n; n = n->next)
      if (n->item->handle_) want.push_back(n->item->handle_);
  std::vector<host::WindowId> have;
  // Children of the frame that are not engine windows are left out, so they cannot make the two
  // orders differ.
  for (host::WindowId k : host::childrenOf(host::frameWindow()))
    if (VXWindow::fromHandle(k)) have.push_back(k);
  // Raising each window in turn leaves the last on top: with A and B normal and M modal, the calls
  // raise A, B, M.
  if (have != want)
    for (host::WindowId id : want) host::bringToTop(id);
  // Captions show which window is active: every one is drawn again.
  for (const VXList<VXWindow>* layer : {&ws().normal, &ws().modal_layer})
    for (VXListNode<VXWindow>* n = layer->firstNode(); n; n = n->next) n->item->drawFrame();
}

VXWindow::VXWindow(const VXRect& rect, int32_t mode, int32_t adjust) {
  VXWindowStatics& s = ws();
  // True for the first window, and again for one created after all others are gone.
  if (s.modal_layer.count() == 0 && s.normal.count() == 0) {
    s.classRegistered = true;
    ++s.classRegistrations;
    installFrameHooks();
  }
  // A mode outside 0 to 3 becomes 0.
  mode_ = gDirectDrawActive ? 0 : (mode < 0 || mode > 3 ? 0 : mode);
  const VXInsets in = insetsFor(mode_);
  VXRect r = rect;
  host::WindowId frame = host::frameWindow();
  // Under DirectDraw the given rectangle is ignored and the window fills the frame's client area.
  // Otherwise adjust 1 grows it: in mode 3 a client area of 10, 30, 110, 130 becomes 6, 8, 114,
  // 134.
  if (gDirectDrawActive && frame) r = VXRect::fromHost(host::clientRect(frame));
  else if (adjust == 1) r = in.around(r);
  if (mode_ >= 2) {
    // Mode 2 has the same entries, but Move, Size and Maximize are disabled.
    const bool sizing = mode_ == 3;
    systemMenu_ = {{"&Restore", host::kScRestore, false},     {"&Move", host::kScMove, sizing},
                   {"&Size", host::kScSize, sizing},           {"Mi&nimize", host::kScMinimize, true},
                   {"Ma&ximize", host::kScMaximize, sizing},   {"", 0, true},
                   {"&Close           Ctrl-F4", host::kScClose, true}};
  }
  // Without a frame handle_ stays 0; the window still gets a canvas and a place in its layer,
  // which is why other methods test handle_.
  if (frame) {
    host::WindowDesc d;
    d.parent = frame;
    d.rect = r.toHost();
    d.nonClient = host::Insets{in.horizontal, in.vertical + in.caption, in.horizontal, in.vertical};
    d.proc = &VXWindow::windowProc;
    handle_ = host::createWindow(d);
    // The pointer goes in before the tag, because fromHandle reads word 0 as soon as word 1
    // matches.
    host::setWindowWord(handle_, 0, reinterpret_cast<uintptr_t>(this));
    host::setWindowWord(handle_, 1, kVXWindowTag);
  }
  canvas_ = new VXWndCanvas(this);
  s.normal.append(this);
}

VXWindow::~VXWindow() {
  VXWindowStatics& s = ws();
  // Needs handle_ to tell whether this window holds the menu's capture, so it comes before the
  // handle is destroyed.
  closeSystemMenu();
  if (gWindowHooks.deleteControl)
    controls_.forEach([](VXControl* c) { gWindowHooks.deleteControl(c); });
  while (controls_.count() > 0) controls_.remove(controls_.firstItem());
  // Every pointer to this window goes before its canvas does.
  s.modal_layer.remove(this);
  s.normal.remove(this);
  if (s.modal == this) s.modal = nullptr;
  bool wasActive = s.active == this;
  if (wasActive) s.active = nullptr;
  if (s.captureHolder == this) releaseMouse();
  delete canvas_;
  canvas_ = nullptr;
  if (handle_) {
    // With the tag cleared first, fromHandle returns null for messages sent during destruction.
    host::setWindowWord(handle_, 1, 0);
    host::destroyWindow(handle_);
    handle_ = 0;
  }
  if (gApp) {
    // The successor is chosen only after this window has left the layers and the platform, so it
    // cannot pick itself.
    if (wasActive) {
      if (VXWindow* next = topmostVisible()) next->activate();
    } else {
      VXWindowImpl::restack();
    }
  }
  for (auto& h : handlers_) h.set(nullptr);
  if (s.modal_layer.count() == 0 && s.normal.count() == 0) s.classRegistered = false;
}

void VXWindow::activate() {
  VXWindowStatics& s = ws();
  // Cleared even when a modal window stops the rest.
  hidden_ = false;
  if (s.modal) return;
  if (s.active && s.active != this) VXWindowImpl::notifyDeactivation(s.active);
  // Set before notifyActivation, whose restack draws captions by comparing with the active window.
  s.active = this;
  applyCanvasPalette(this);
  if (handle_) host::showWindow(handle_, host::Show::ShowNoActivate);
  // The window rises only within its own layer, so a normal window never passes a modal one.
  VXList<VXWindow>& layer = s.modal_layer.contains(this) ? s.modal_layer : s.normal;
  if (layer.lastItem() != this) {
    layer.remove(this);
    layer.append(this);
  }
  VXWindowImpl::notifyActivation(this);
}

void VXWindow::showInactive() {
  VXWindow* a = ws().active;
  if (a && a != this) {
    applyCanvasPalette(this);
    // The active window's palette is applied last, so it has the final say.
    applyCanvasPalette(a);
    if (handle_) host::showWindow(handle_, host::Show::ShowNoActivate);
    hidden_ = false;
    return;
  }
  activate();
}

void VXWindow::hide() {
  VXWindowStatics& s = ws();
  closeSystemMenu();
  hidden_ = true;
  if (s.captureHolder == this) releaseMouse();
  if (handle_) host::showWindow(handle_, host::Show::Hide);
  if (s.active != this) return;
  // Cleared before next->activate(), which would otherwise return at once.
  if (s.modal == this) s.modal = nullptr;
  VXWindowImpl::notifyDeactivation(this);
  // Cleared so that the next window's activate() does not deactivate this one a second time.
  s.active = nullptr;
  VXWindow* next = topmostShown(s.modal_layer);
  if (!next) next = topmostShown(s.normal);
  if (next) next->activate();
}

void VXWindow::setModal() {
  VXWindowStatics& s = ws();
  if (s.modal) return;
  if (!s.modal_layer.contains(this)) {
    s.normal.remove(this);
    s.modal_layer.append(this);
  }
  // Activation comes first: once s.modal is set, activate() returns early even for the modal
  // window itself.
  activate();
  s.modal = this;
}

bool VXWindow::isMinimized() const { return handle_ && host::isMinimized(handle_); }
bool VXWindow::isMaximized() const { return handle_ && host::isMaximized(handle_); }

VXWindow* VXWindow::fromHandle(host::WindowId w) {
  // The words are read only after the handle proves to be a window; a foreign child fails the tag
  // test.
  if (!w || !host::isWindow(w) || host::windowWord(w, 1) != kVXWindowTag) return nullptr;
  return reinterpret_cast<VXWindow*>(host::windowWord(w, 0));
}

VXWindow* VXWindow::topmostVisible() {
  std::vector<host::WindowId> kids = host::childrenOf(host::frameWindow());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (host::isVisible(*it)) return fromHandle(*it);
  return nullptr;
}

VXWindow* VXWindow::activeWindow() { return ws().active; }
VXWindow* VXWindow::modalWindow() { return ws().modal; }
const VXList<VXWindow>& VXWindow::modalLayer() { return ws().modal_layer; }
const VXList<VXWindow>& VXWindow::normalLayer() { return ws().normal; }
bool VXWindow::classRegistered() { return ws().classRegistered; }

void VXWindow::forgetCursor(VXCursor* cursor) {
  for (const VXList<VXWindow>* layer : {&ws().normal, &ws().modal_layer})
    for (VXListNode<VXWindow>* n = layer->firstNode(); n; n = n->next)
      if (n->item->canvas_ && n->item->canvas_->cursor() == cursor) n->item->canvas_->forgetCursor();
}

void VXWindow::captureMouse(VXWindow* window) {
  if (!window) return;
  // Marks the capture as the engine's own. The system menu captures without this flag, so
  // releaseMouse leaves its capture alone.
  ws().engineCapture = true;
  ws().captureHolder = window;
  if (window->handle_) host::setCapture(window->handle_);
}

void VXWindow::releaseMouse() {
  if (!ws().engineCapture) return;
  // The state is cleared before the platform call, so whatever the release sets off already sees
  // no holder.
  ws().engineCapture = false;
  ws().captureHolder = nullptr;
  host::releaseCapture();
}

VXWindow* VXWindow::captureHolder() { return ws().captureHolder; }
bool VXWindow::engineHoldsCapture() { return ws().engineCapture; }
