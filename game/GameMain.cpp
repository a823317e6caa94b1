// The game's start-up: creates the application, runs the loop until the
// window closes, Escape is pressed or a script quits, then tears down.
#include "host/messages.h"
#include "platform/VXApp.h"
#include "platform/VXEntry.h"
#include "platform/VXFrameInput.h"
#include "platform/VXInput.h"
#include "platform/VXTextDraw.h"

namespace {

// Escape ends the program until the pause dialog exists.
int32_t quitOnEscape(VXWord) {
  const VXMessage& m = currentMessage();
  bool esc = (m.id == host::kMsgKeyDown && m.wparam == host::kVkEscape);
  if (esc && gApp) gApp->quit();
  return 0;
}

}  // namespace

int gameMain() {
  // Keys, cursors, menus and text drawing reach the frame through hooks.
  vxInstallInput();
  vxInstallFontHooks();
  VXApp* app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  if (!app->frameWindow()) {
    delete app;
    return 1;
  }
  VXStaticFunctor onMessage(quitOnEscape);
  app->setBeforeMessageHandler(&onMessage);
  app->run();
  delete app;
  return 0;
}
