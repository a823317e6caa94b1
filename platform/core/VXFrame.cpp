// The frame window procedure.
#include "platform/core/VXFrame.h"

#include "host/windows.h"
#include "platform/core/VXApp.h"

// Turns the messages of the frame window into calls on the application object and lets other
// layers join in through one shared table of hooks. A message goes first to the installed message
// hook, then to the switch, and to the host's default procedure when neither settles it. The three
// small functions forward the activation steps to their hooks and do nothing while these are
// unset.
VXFrameHooks gFrameHooks;

void vxFrameAfterActivation() {
  if (gFrameHooks.afterActivation) gFrameHooks.afterActivation();
}
void vxFrameBeforeDeactivation() {
  if (gFrameHooks.beforeDeactivation) gFrameHooks.beforeDeactivation();
}
void flushCaptureOnDeactivate() {
  if (gFrameHooks.releaseEngineCapture) gFrameHooks.releaseEngineCapture();
}

intptr_t vxFrameWindowProc(host::WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  VXApp* app = gApp;
  // Without an application object not even the message hook is asked; the default procedure takes
  // everything.
  if (!app) return host::defWindowProc(w, msg, wparam, lparam);
  intptr_t handled = 0;
  if (gFrameHooks.message && gFrameHooks.message(w, msg, wparam, lparam, handled)) return handled;
  switch (msg) {
    case host::kMsgActivateApp:
      // Only the low 16 bits decide: non-zero means the application becomes active.
      if (wparam & 0xFFFF) app->activated();
      else app->deactivated();
      return 0;
    case host::kMsgClose:
      app->onClose();
      return 0;
    case host::kMsgEndSession:
      // The system ends the program: the loop ends without asking.
      if (wparam) app->quit();
      return 0;
    case host::kMsgQueryEndSession:
      app->onClose();
      // onClose may or may not end the loop, and the answer follows from that: 1 lets the session
      // end once the loop has been told to stop, 0 refuses while it still runs.
      return app->isRunning() ? 0 : 1;
    case host::kMsgSize:
      // In mode 5 the stored frame rectangle stays as it was and no size handler runs; moves are
      // treated alike.
      if (app->displayMode() == 5) return 0;
      app->setFrameRect(VXRect::fromHost(host::windowRect(w)));
      app->onSize();
      return 0;
    case host::kMsgMove:
      if (app->displayMode() == 5) return 0;
      app->setFrameRect(VXRect::fromHost(host::windowRect(w)));
      app->onMove();
      return 0;
    case host::kMsgDisplayChange:
      // The masks keep width and height in 0 to 65535, even if the 16-bit halves were read as
      // signed.
      app->displayChanged(static_cast<int32_t>(wparam), host::lparamX(lparam) & 0xFFFF, host::lparamY(lparam) & 0xFFFF);
      return 0;
    case host::kMsgSysCommand: {
      // The system uses the low four bits of a system command itself, so they are cleared before
      // comparing: 0xF023 becomes 0xF020.
      uint32_t cmd = static_cast<uint32_t>(wparam) & 0xFFF0;
      bool bracket = cmd != host::kScTaskList && cmd != host::kScNextWindow && cmd != host::kScPrevWindow;
      // Returns before beginSystemModal, so a swallowed menu key leaves no bracket open.
      if (cmd == host::kScKeyMenu && (app->displayMode() == 3 || app->displayMode() == 5)) return 0;
      if (bracket) app->beginSystemModal();
      if (cmd == 0x200) {
        app->onAbout();
        app->endSystemModal();
        return 0;
      }
      // The system menu and the handler come before defWindowProc, which carries out the actual
      // change of state.
      if (cmd == host::kScMinimize) { app->buildSystemMenu(true); app->onMinimize(); }
      if (cmd == host::kScMaximize) { app->buildSystemMenu(false); app->onMaximize(); }
      if (cmd == host::kScRestore) { app->buildSystemMenu(false); app->onRestore(); }
      intptr_t r = host::defWindowProc(w, msg, wparam, lparam);
      app->endSystemModal();
      return r;
    }
    case host::kMsgKeyDown:
    case host::kMsgChar:
    case host::kMsgSysChar:
      return 0;  // keys reach the active engine window once one exists
    default:
      return host::defWindowProc(w, msg, wparam, lparam);
  }
}
