// The window model: one top-level frame (the real window) and child windows
// as rectangles inside it, with z-order, visibility, focus, capture, one
// message queue, invalidation and paint, and key state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/messages.h"
#include "host/types.h"

namespace host {

using WindowProc = intptr_t (*)(WindowId, uint32_t msg, uintptr_t wparam, intptr_t lparam);

// Frame styles the backend realises (child windows ignore them).
enum class FrameKind : uint8_t {
  Decorated,     // an ordinary window with a caption
  Borderless,    // covers the desktop, stage centred
  Exclusive,     // exclusive full screen
};

// A child's border and caption: the sides of its window rectangle that lie
// outside its client area.
struct Insets {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowDesc {
  WindowId parent = 0;          // 0: the top-level frame
  Rect rect;                    // frame: screen coordinates; child: the window rectangle in parent client coordinates
  Insets nonClient;             // child only: the client area lies this far inside rect
  WindowProc proc = nullptr;
  std::string title;
  FrameKind frameKind = FrameKind::Decorated;
};

// Creating and destroying windows. destroyWindow sends kMsgDestroy and
// destroys the children first.
WindowId createWindow(const WindowDesc& desc);
void destroyWindow(WindowId w);
bool isWindow(WindowId w);
WindowId frameWindow();                        // the top-level window or 0
WindowId parentOf(WindowId w);

// Per-window words for the owner (engine object pointer and tag).
void setWindowWord(WindowId w, int index, uintptr_t value);  // index 0 or 1
uintptr_t windowWord(WindowId w, int index);

// Visibility, position and z-order.
enum class Show : uint8_t { Hide, Show, ShowNoActivate, Minimize, Restore, Maximize };
void showWindow(WindowId w, Show how);
bool isVisible(WindowId w);                    // visible itself and every parent
bool isMinimized(WindowId w);
bool isMaximized(WindowId w);
void moveWindow(WindowId w, const Rect& r, bool repaint);  // r as in WindowDesc
Rect windowRect(WindowId w);                   // screen coordinates, border and caption included
Rect clientRect(WindowId w);                   // (0, 0, width, height) of the client area
Point clientToScreen(WindowId w, Point p);
Point screenToClient(WindowId w, Point p);
void bringToTop(WindowId w);                   // topmost among its siblings
WindowId windowFromPoint(Point screen);        // deepest visible window, 0 when none
bool inClientArea(WindowId w, Point screen);   // false on a child's border or caption
std::vector<WindowId> childrenOf(WindowId w);  // bottom to top
void setTitle(WindowId w, const std::string& title);
// The frame's icon: w x h pixels 0xAARRGGBB, row by row (alpha 0 is clear).
// It is kept for frames made later; null (or an empty size) gives the
// system's own icon back to frames made from then on.
void setFrameIcon(const uint32_t* argb, int32_t w, int32_t h);

// Focus, foreground and capture.
void setFocus(WindowId w);
WindowId focusWindow();
void setCapture(WindowId w);
void releaseCapture();
WindowId captureWindow();
bool isForeground();                           // the program is the active application
void setForeground();                          // raise the frame and take the input focus

// The queue. get blocks until a message arrives (headless: returns at once);
// a result of false is the quit message. peek with remove takes the first
// message in the id range (0, 0: any).
void postMessage(WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
void postQuitMessage(int code);
intptr_t sendMessage(WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
bool getMessage(Message& out);
bool peekMessage(Message& out, bool remove, uint32_t minId = 0, uint32_t maxId = 0);
void removeMessages(uint32_t minId, uint32_t maxId);   // drop queued messages in the range
// A message, the quit message or a paint is there for the next get or peek.
bool messageWaiting();
intptr_t dispatchMessage(const Message& m);
void translateMessage(const Message& m);       // characters are made at input time
intptr_t defWindowProc(WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
size_t queuedMessageCount();

// Invalidation and paint. A paint message is handed out when the queue is
// empty and a window has an invalid area; dispatching it validates.
void invalidate(WindowId w, const Rect* r);    // null: the whole client area
void validate(WindowId w);
bool updateRect(WindowId w, Rect& out);        // the invalid area's bounds
void updateWindow(WindowId w);                 // paint now when invalid

// Key and mouse state.
bool asyncKeyDown(uint32_t vk);                // down now
bool keyDownAtMessage(uint32_t vk);            // down when the last taken message was made
Point cursorPos();                             // screen coordinates
uint32_t mouseButtons();                       // bit 0 left, 1 right, 2 middle

// Shows what was drawn since the last call (the end of each loop pass).
void present();

// The screen the frame lives on, as the program sees it.
Size screenSize();
int32_t screenBitsPerPixel();

// The current time stamp for messages.
uint32_t messageTime();

}  // namespace host
