// The exclusive display through the host display service.
#include "platform/draw/VXDisplayMode.h"

#include "host/display.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXSystem.h"

// Connects the application to the host's exclusive display; probing a mode installs the hook
// first, and an already installed hook is kept.
void loadDirectDraw() {
  if (gAppHooks.setExclusiveMode) return;
  gAppHooks.setExclusiveMode = [](int32_t w, int32_t h) { return host::display::setExclusiveMode(w, h); };
}

bool probeDirectDraw(int32_t width, int32_t height, int32_t bitsPerPixel) {
  loadDirectDraw();
  if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  return host::display::modeAvailable(width, height);
}

bool VXApp::setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
  if (displayMode_ != 5 || !gDirectDrawActive) return false;
  if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  // The frame fields change only after the host accepts the mode, so a refusal leaves them as they
  // were. screenRect is read afterwards so that the frame follows the new screen.
  if (!host::display::setExclusiveMode(width, height)) return false;
  VXRect screen;
  screenRect(screen, 0);
  frameRect_ = screen;
  if (frame_) host::moveWindow(frame_, screen.toHost(), false);
  return true;
}
