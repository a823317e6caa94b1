// The seam between the window model and a backend. A backend overrides only
// what differs from these defaults (the headless one overrides little).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/types.h"
#include "host/windows.h"

namespace host::detail {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual uint64_t nowMs() = 0;
  virtual void sleepMs(uint32_t ms) = 0;
  // Feeds pending raw input through feedInput; with wait, first blocks until
  // something arrives (headless: counts the wait and returns).
  virtual void pump(bool wait) = 0;
  virtual bool openFrame(const std::string& /*title*/, const Rect& /*r*/, FrameKind /*kind*/) { return true; }
  virtual void closeFrame() {}
  virtual void setFrameTitle(const std::string&) {}
  // The open frame's icon (argb as host::setFrameIcon takes it, never null).
  virtual void setFrameIcon(const uint32_t* /*argb*/, int32_t /*w*/, int32_t /*h*/) {}
  virtual void moveFrame(const Rect&) {}
  virtual void showFrame(Show) {}
  virtual void raiseFrame() {}
  virtual Size screenSize() { return {640, 480}; }
  virtual int32_t screenBitsPerPixel() { return 8; }
  // Returns the pressed button's index, or -1 when no box could be shown.
  virtual int32_t showBox(const std::string& /*text*/, const std::string& /*caption*/, uint32_t /*flags*/,
                          const std::string* /*buttons*/, int /*count\*/, int /*defaultIndex*/, int /*escapeIndex*/) { return -1; }
  // Called after each dispatched message and idle pass: show what was drawn.
  virtual void present();
  // The end of an idle pass: the real backend sleeps until input arrives or
  // ms milliseconds have passed (at least about a millisecond).
  virtual void idleWait(uint32_t /*ms*/) {}
};

Backend* backend();            // never null after host::init
void setBackend(std::unique_ptr<Backend> b);
void resetWindows();           // forget every window and queued message
// Services with state of their own (cursors) register a reset that
// resetWindows runs first, while the old backend still exists.
void addServiceReset(void (*reset)());
std::unique_ptr<Backend> makeHeadlessBackend();

// The display service (host/display.h) installs these when first used: how
// a backend shows the frame buffer and maps its window's points back to
// frame pixels. Unset, present shows nothing and points map unchanged.
struct DisplayHooks {
  void (*present)(bool outputChanged) = nullptr;
  Point (*windowToFrame)(Point windowPoint) = nullptr;
  void (*frameClosed)() = nullptr;   // the backend's window is about to go
};
DisplayHooks& displayHooks();

// Window-manager hooks the translator uses.
void setCursorPos(Point screen);
void setAsyncKey(uint32_t vk, bool down);
void setMouseButton(int button, bool down);
void setForegroundState(bool fg);
void setMinimizedState(bool minimized);

}  // namespace host::detail
