// System services.
#include "platform/core/VXSystem.h"

#include "host/clock.h"
#include "host/msgbox.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"

int32_t alert(const std::string& text, uint32_t flags, const char* caption) {
  // A message box is a system modal loop for the application.
  VXApp* app = gApp;
  if (app) app->beginSystemModal();
  int32_t r = host::messageBox(text, caption ? caption : "Alert", flags);
  if (gApp && gApp == app) app->endSystemModal();
  return r;
}

uint64_t ticks() { return host::nowMs() * 6 / 100; }

void screenRect(VXRect& out, int32_t index) {
  if (index >= 1) {
    out = VXRect::empty();
    return;
  }
  host::Size s = host::screenSize();
  out.set(0, 0, s.w, s.h);
}

// The host converts an indexed frame for the display, so the screen is 8 bits.
int32_t screenBitsPerPixel() { return host::screenBitsPerPixel(); }
bool isEightBitScreen() { return screenBitsPerPixel() == 8; }
bool capabilityCheck() { return true; }
const char* engineVersionText() { return "4.0 - 00/00/00 12:00"; }

void mouseState(VXPoint& out, int32_t* buttons) {
  host::Point p = host::cursorPos();
  out = VXPoint(p.x, p.y);
  if (!buttons) return;
  uint32_t down = host::mouseButtons();  // bit 0 left, 1 right, 2 middle
  *buttons = ((down & 2) ? 1 : 0) | ((down & 4) ? 2 : 0) | ((down & 1) ? 4 : 0);
}
