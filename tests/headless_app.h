// Start and end of a headless run in the game's ordinary display: the display
// flags as the game sets them without the exclusive mode, and the game's
// application object (display mode 3, 640x480, black, 8 bits).
#pragma once

#include <memory>

#include "host/host.h"
#include "platform/core/VXApp.h"

inline void startHeadless() {
  host::init(host::BackendKind::Headless);
  gDirectDrawRequested = false;
  gDirectDrawDeclined = true;
}

inline std::unique_ptr<VXApp> makeGameApp() {
  return std::make_unique<VXApp>(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
}

inline void stopHeadless() {
  host::shutdown();
  gDirectDrawRequested = false;
  gDirectDrawDeclined = true;
}
