// VXWindow: the engine's child window of the frame, with fifteen event
// operations that each invoke an optional handler functor, two window layers
// (modal above normal), one active window that receives all input, and the
// engine's mouse capture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/messages.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXGeometry.h"
#include "platform/core/VXList.h"

class VXWindow;
class VXWndCanvas;
class VXCursor;
class VXControl;

// The fifteen handler slots, in slot order (slot k is index k - 1).
enum class VXWindowHandler : int {
  Activate, Close, Deactivate, Paint, Key, KeyUp, Maximize, Minimize, DoubleClick, MouseDown, MouseMove, MouseUp,
  Move, Restore, Size, Count
};

// Border and caption sizes of a window's frame: the border on each side, and
// the caption above the client area, inside the top border.
struct VXInsets {
  int32_t horizontal = 0, vertical = 0, caption = 0;
  bool operator==(const VXInsets&) const = default;
  // The window rectangle around a client rectangle.
  VXRect around(const VXRect& client) const {
    return VXRect(client.left - horizontal, client.top - vertical - caption, client.right + horizontal,
                  client.bottom + vertical);
  }
};

// One item of a child window's system menu (modes 2 and 3); command 0 is a
// separator.
struct VXSystemMenuItem {
  std::string caption;
  uint32_t command = 0;
  bool enabled = true;
};

// What other platform modules supply to the child windows; each may be null.
struct VXWindowHooks {
  // The set-cursor message over a window's client area: the cursor to show
  // (the active window's canvas cursor), null for the arrow.
  void (*showCursor)(VXCursor* cursor) = nullptr;
  // VXCursor::makeCurrent(null) and VXCursor::setCurrentFor(cursor, canvas).
  void (*makeDefaultCursorCurrent)() = nullptr;
  void (*setCursorCurrentFor)(VXCursor* cursor, VXWndCanvas* canvas) = nullptr;
  // The current cursor's track and refresh around activation (default: the application hooks).
  void (*cursorTrack)() = nullptr;
  void (*cursorRefresh)() = nullptr;
  // Native controls placed in a window: deleted with it; their messages
  // (command, scroll, control colours, parent notifications) are offered to
  // the control layer first, which returns true when it handled one.
  void (*deleteControl)(VXControl* control) = nullptr;
  bool (*controlMessage)(VXWindow* window, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) = nullptr;
};
extern VXWindowHooks gWindowHooks;

// The tag stored in window word 1 of every engine window ("VX++").
constexpr uintptr_t kVXWindowTag = 0x2B2B5856;

class VXWindow {
 public:
  // rect in frame client coordinates; mode 0-3 (0 under DirectDraw): 0 plain,
  // 1 a thin border, 2 caption with system menu and minimize box, 3 caption,
  // sizing border, minimize and maximize boxes. adjust 1 grows a client
  // rectangle by the border and caption. The window is created hidden.
  VXWindow(const VXRect& rect, int32_t mode, int32_t adjust);
  virtual ~VXWindow();
  VXWindow(const VXWindow&) = delete;
  VXWindow& operator=(const VXWindow&) = delete;

  // Event operations, slots 1-15: each invokes its handler's bound call when set.
  virtual void onActivate() { invoke(VXWindowHandler::Activate); }
  virtual void onClose() { invoke(VXWindowHandler::Close); }
  virtual void onDeactivate() { invoke(VXWindowHandler::Deactivate); }
  virtual void onPaint() { invoke(VXWindowHandler::Paint); }
  virtual void onKey() { invoke(VXWindowHandler::Key); }
  virtual void onKeyUp() { invoke(VXWindowHandler::KeyUp); }
  virtual void onMaximize() { invoke(VXWindowHandler::Maximize); }
  virtual void onMinimize() { invoke(VXWindowHandler::Minimize); }
  virtual void onDoubleClick() { invoke(VXWindowHandler::DoubleClick); }
  virtual void onMouseDown() { invoke(VXWindowHandler::MouseDown); }
  virtual void onMouseMove() { invoke(VXWindowHandler::MouseMove); }
  virtual void onMouseUp() { invoke(VXWindowHandler::MouseUp); }
  virtual void onMove() { invoke(VXWindowHandler::Move); }
  virtual void onRestore() { invoke(VXWindowHandler::Restore); }
  virtual void onSize() { invoke(VXWindowHandler::Size); }
  // Per-frame update: nothing here (the stage draws in it).
  virtual void update() {}

  // Handlers: the setter frees the old one and stores a clone (null removes).
  void setHandler(VXWindowHandler h, const VXFunctor* f) { handlers_[static_cast<int>(h)].set(f); }
  VXFunctor* handler(VXWindowHandler h) const { return handlers_[static_cast<int>(h)].get(); }
  void setActivateHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Activate, f); }
  void setCloseHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Close, f); }
  void setDeactivateHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Deactivate, f); }
  void setPaintHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Paint, f); }
  void setKeyHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Key, f); }
  void setKeyUpHandler(const VXFunctor* f) { setHandler(VXWindowHandler::KeyUp, f); }
  void setMaximizeHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Maximize, f); }
  void setMinimizeHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Minimize, f); }
  void setDoubleClickHandler(const VXFunctor* f) { setHandler(VXWindowHandler::DoubleClick, f); }
  void setMouseDownHandler(const VXFunctor* f) { setHandler(VXWindowHandler::MouseDown, f); }
  void setMouseMoveHandler(const VXFunctor* f) { setHandler(VXWindowHandler::MouseMove, f); }
  void setMouseUpHandler(const VXFunctor* f) { setHandler(VXWindowHandler::MouseUp, f); }
  void setMoveHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Move, f); }
  void setRestoreHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Restore, f); }
  void setSizeHandler(const VXFunctor* f) { setHandler(VXWindowHandler::Size, f); }
  VXFunctor* activateHandler() const { return handler(VXWindowHandler::Activate); }
  VXFunctor* closeHandler() const { return handler(VXWindowHandler::Close); }
  VXFunctor* deactivateHandler() const { return handler(VXWindowHandler::Deactivate); }
  VXFunctor* paintHandler() const { return handler(VXWindowHandler::Paint); }
  VXFunctor* keyHandler() const { return handler(VXWindowHandler::Key); }
  VXFunctor* keyUpHandler() const { return handler(VXWindowHandler::KeyUp); }
  VXFunctor* maximizeHandler() const { return handler(VXWindowHandler::Maximize); }
  VXFunctor* minimizeHandler() const { return handler(VXWindowHandler::Minimize); }
  VXFunctor* doubleClickHandler() const { return handler(VXWindowHandler::DoubleClick); }
  VXFunctor* mouseDownHandler() const { return handler(VXWindowHandler::MouseDown); }
  VXFunctor* mouseMoveHandler() const { return handler(VXWindowHandler::MouseMove); }
  VXFunctor* mouseUpHandler() const { return handler(VXWindowHandler::MouseUp); }
  VXFunctor* moveHandler() const { return handler(VXWindowHandler::Move); }
  VXFunctor* restoreHandler() const { return handler(VXWindowHandler::Restore); }
  VXFunctor* sizeHandler() const { return handler(VXWindowHandler::Size); }

  // Activation and visibility.
  void activate();        // becomes the active window (nothing more while a modal window exists)
  void showInactive();    // shows without taking activation (activates when none is active)
  void hide();            // hides; an active window hands activation to the topmost visible one
  void setModal();        // only when no modal window exists: modal layer, active, modal

  // Geometry.
  void mousePosition(VXPoint& out, uint32_t* buttons = nullptr) const;  // client coordinates, through the hook
  void frameRect(VXRect& out) const;   // the window rectangle in frame client coordinates
  VXInsets insets() const;
  static VXInsets insetsFor(int32_t mode);
  // The system menu of a mode 2 or 3 window (empty otherwise).
  const std::vector<VXSystemMenuItem>& systemMenu() const { return systemMenu_; }
  // Draws the border and caption (active when this is the active window).
  void drawFrame();
  // The system menu shown under the caption's system-menu box, and its place
  // in client coordinates (empty while closed); choosing an enabled item
  // sends its system command.
  void openSystemMenu();
  void closeSystemMenu();
  static VXWindow* systemMenuOwner();
  VXRect systemMenuRect() const;
  void moveTo(int32_t x, int32_t y);
  void moveBy(int32_t dx, int32_t dy);
  void setRect(const VXRect& rect, int32_t adjust);
  void setTitle(const char* text);
  const char* title() const { return hasTitle_ ? title_.c_str() : nullptr; }

  // State.
  host::WindowId handle() const { return handle_; }
  VXWndCanvas* canvas() const { return canvas_; }
  int32_t mode() const { return mode_; }
  bool isActivated() const { return activated_; }
  bool isHidden() const { return hidden_; }
  bool isMinimized() const;
  bool isMaximized() const;
  VXList<VXControl>& controls() { return controls_; }

  // The engine window behind a window handle (tag checked), or null.
  static VXWindow* fromHandle(host::WindowId w);
  // The first visible child of the frame in z-order when it is an engine window.
  static VXWindow* topmostVisible();
  static VXWindow* activeWindow();
  static VXWindow* modalWindow();
  static const VXList<VXWindow>& modalLayer();
  static const VXList<VXWindow>& normalLayer();
  // Every window canvas showing this cursor forgets it.
  static void forgetCursor(VXCursor* cursor);
  // Engine capture: the window that holds it is remembered; hide and the
  // destructor release a capture their window holds.
  static void captureMouse(VXWindow* window);
  static void releaseMouse();
  static VXWindow* captureHolder();
  static bool engineHoldsCapture();
  // The window class lives from the first engine window to the last.
  static bool classRegistered();

  // The child window procedure of every engine window.
  static intptr_t windowProc(host::WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam);

 protected:
  void invoke(VXWindowHandler h) { handlers_[static_cast<int>(h)].invokeBound(); }

 private:
  friend struct VXWindowImpl;

  VXList<VXControl> controls_;
  VXFunctorHolder handlers_[static_cast<int>(VXWindowHandler::Count)];
  VXWndCanvas* canvas_ = nullptr;
  std::string title_;
  bool hasTitle_ = false;
  std::vector<VXSystemMenuItem> systemMenu_;
  int32_t mode_ = 0;
  host::WindowId handle_ = 0;
  bool activated_ = false;
  bool hidden_ = true;
};
