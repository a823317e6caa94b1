// Current message, mouse point hook, modifier keys and input flushing.
#include "platform/core/VXInput.h"

#include "host/windows.h"

namespace {
// One stored message answers the queries for point, parameters and modifier keys, so they describe
// the message last set, not the live device state. Two optional function pointers let other code
// adjust the mouse point and take over the release of capture.
VXMessage g_current;
VXMousePointHook g_hook = nullptr;
void (*g_releaseCapture)() = nullptr;
}  // namespace

void currentMessage(VXMessage& out) { out = g_current; }
const VXMessage& currentMessage() { return g_current; }
void setCurrentMessage(const VXMessage& m) { g_current = m; }
uintptr_t currentMessageWParam() { return g_current.wparam; }

void currentMousePoint(VXPoint& out) {
  if (g_current.id >= host::kMsgMouseMove && g_current.id <= host::kMsgMButtonDblClk)
    out = VXPoint(host::lparamX(g_current.lparam), host::lparamY(g_current.lparam));
  else
    out = VXPoint(0, 0);
  // Runs for the (0, 0) fallback too, so a hook cannot assume a mouse message is current.
  if (g_hook) g_hook(out);
}

// Returning the old hook lets a caller restore it later; null removes the hook.
VXMousePointHook setMousePointHook(VXMousePointHook hook) {
  VXMousePointHook old = g_hook;
  g_hook = hook;
  return old;
}
VXMousePointHook mousePointHook() { return g_hook; }

bool isAltDown() { return g_current.mods & host::kModAlt; }
bool isShiftDown() { return g_current.mods & host::kModShift; }
bool isCtrlDown() { return g_current.mods & host::kModCtrl; }

void flushInput() {
  host::removeMessages(host::kMsgMouseMove, host::kMsgMButtonDblClk);
  host::removeMessages(host::kMsgNcMouseMove, host::kMsgNcLast);
  host::removeMessages(host::kMsgKeyDown, host::kMsgKeyLast);
  // An installed releaser replaces the host call; it does not run in addition to it.
  if (g_releaseCapture) g_releaseCapture();
  else host::releaseCapture();
}

void setCaptureReleaser(void (*release)()) { g_releaseCapture = release; }
