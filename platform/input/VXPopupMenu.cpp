// The popup menu: tracking at a point, the command of the popup tracked last,
// and its deletion on the next idle pass.
#include "platform/input/VXPopupMenu.h"

#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXWindow.h"

namespace {

constexpr size_t kPopupTextLimit = 64;

VXPopupMenu* g_trackedLast = nullptr;
VXPopupMenu::TrackHook g_trackHook = nullptr;

}  // namespace

VXPopupMenu::VXPopupMenu() : VXMenu("", "") {}

VXPopupMenu::VXPopupMenu(const VXMenuSpec& spec) : VXMenu(spec, kPopupTextLimit) {}

VXPopupMenu::~VXPopupMenu() {
  // Neither the tracked-last pointer nor a pending deletion may outlive it.
  if (g_trackedLast == this) g_trackedLast = nullptr;
  delete reaper_;
}

VXPopupMenu* VXPopupMenu::trackedLast() { return g_trackedLast; }
void VXPopupMenu::setTrackHook(TrackHook hook) { g_trackHook = hook; }

bool VXPopupMenu::dispatchTracked(int32_t commandId) {
  return g_trackedLast && g_trackedLast->dispatchCommand(commandId);
}

int32_t VXPopupMenu::reap(VXWord popup) {
  auto* p = reinterpret_cast<VXPopupMenu*>(popup);
  delete p;  // its destructor deletes the running task, which touches nothing afterwards
  return 0;
}

void VXPopupMenu::track(VXWindow* window, const VXPoint& point, bool rightButton) {
  g_trackedLast = this;
  host::WindowId w = window ? window->handle() : 0;
  host::Point screen = host::clientToScreen(w, {point.x, point.y});
  int32_t chosen = g_trackHook ? g_trackHook(this, VXPoint(screen.x, screen.y), rightButton) : -1;
  if (chosen >= 0 && w) host::postMessage(w, host::kMsgCommand, static_cast<uint32_t>(chosen), 0);
  if (!gApp) {
    delete this;
    return;
  }
  if (reaper_) return;
  VXStaticFunctor f(reap, reinterpret_cast<VXWord>(this));
  reaper_ = new VXIdleTask(&f, 0);
  gApp->addIdleTask(reaper_);
}

namespace {

// A menu command (no control) that reaches an engine window goes to the popup
// tracked last; the system builds no native controls, so nothing else comes here.
bool windowCommand(VXWindow*, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) {
  if (msg != host::kMsgCommand || lparam != 0) return false;
  VXPopupMenu::dispatchTracked(static_cast<int32_t>(wparam));
  result = 0;
  return true;
}

bool installPopupHook() {
  gWindowHooks.controlMessage = windowCommand;
  return true;
}
[[maybe_unused]] const bool g_popupHookInstalled = installPopupHook();

}  // namespace

bool vxInstallPopupMenus() { return installPopupHook(); }
