// VXApp: the one application object (frame window, main loop, idle tasks,
// application handlers) and VXIdleTask, the unit of scheduled work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/messages.h"
#include "platform/draw/VXColor.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXGeometry.h"
#include "platform/core/VXList.h"

class VXApp;
class VXMenuBar;

// What a due functor returns for a task with no timed work: it has work
// again only after input or after another task's work.
constexpr int32_t kVXIdleNotTimed = INT32_MAX;
// A due time on the host clock that never comes.
constexpr uint64_t kVXIdleNever = UINT64_MAX;

// A due functor's answer for work due at the host time `due`.
inline int32_t vxIdleDueIn(uint64_t due, uint64_t now) {
  if (due == kVXIdleNever) return kVXIdleNotTimed;
  if (due <= now) return 0;
  return due - now < uint64_t{kVXIdleNotTimed} ? static_cast<int32_t>(due - now) : kVXIdleNotTimed - 1;
}

class VXIdleTask {
 public:
  VXIdleTask(const VXFunctor* callback, uint32_t priority);
  virtual ~VXIdleTask();
  virtual void run() { functor_.invokeBound(); }

  void setFunctor(const VXFunctor* f) { functor_.set(f); }
  VXFunctor* functor() const { return functor_.get(); }
  void setPriority(uint32_t p);
  uint32_t priority() const { return priority_; }

  // When the task next has work, asked at the end of an idle pass: the due
  // functor returns the milliseconds from now (0: at once, kVXIdleNotTimed:
  // nothing timed) and changes nothing. The loop sleeps until the earliest
  // answer or until input. A task without one is due at once, every pass.
  void setDueFunctor(const VXFunctor* f) { due_.set(f); }
  int32_t dueInMs() const { return due_.get() ? due_.get()->invokeBound() : 0; }

  bool suspended = false;

 private:
  friend class VXApp;
  uint32_t priority_ = 0;
  VXFunctorHolder functor_, due_;
  VXApp* app_ = nullptr;  // the application whose list holds the task
};

// The fourteen application handlers, in slot order.
enum class VXAppHandler : int {
  About, Activate, Deactivate, Close, Idle, Maximize, Minimize, BeforeMessage, AfterMessage, Move, ModalEnd,
  Restore, Size, ModalBegin, Count
};

class VXApp {
 public:
  VXApp(int32_t displayMode, const VXRect& frameRect, const VXColor& background, int32_t bitsPerPixel);
  virtual ~VXApp();

  virtual void onAbout();
  virtual void onActivate() { invoke(VXAppHandler::Activate); }
  virtual void onClose();
  virtual void onDeactivate() { invoke(VXAppHandler::Deactivate); }
  virtual void onIdle() { invoke(VXAppHandler::Idle); }
  virtual void onMaximize() { invoke(VXAppHandler::Maximize); }
  virtual void onMinimize() { invoke(VXAppHandler::Minimize); }
  virtual void onBeforeMessage() { invoke(VXAppHandler::BeforeMessage); }
  virtual void onAfterMessage() { invoke(VXAppHandler::AfterMessage); }
  virtual void onMove() { invoke(VXAppHandler::Move); }
  virtual void onModalEnd() { invoke(VXAppHandler::ModalEnd); }
  virtual void onRestore() { invoke(VXAppHandler::Restore); }
  virtual void onSize() { invoke(VXAppHandler::Size); }
  virtual void onModalBegin() { invoke(VXAppHandler::ModalBegin); }

  void run();
  // The loop ends after the pass in progress. A non-zero status says the run
  // failed; the first one given stays.
  void quit(int32_t status = 0) {
    running_ = false;
    if (exitStatus_ == 0) exitStatus_ = status;
  }
  int32_t exitStatus() const { return exitStatus_; }
  // One pass of the loop: at most one message, then the idle pass while active
  // and, when no message was taken, a wait for input until the next task is
  // due (idleWaitMs). Returns whether a message was taken.
  bool runPass();
  // How long the loop may sleep after this idle pass: until the earliest due
  // time of its tasks, at most kMaxIdleWaitMs; 0 while a message or an end
  // waits, while an idle handler is set, or when a task is due at once.
  uint32_t idleWaitMs();
  // The longest sleep: a raise request or a terminate signal is seen when it ends.
  static constexpr int32_t kMaxIdleWaitMs = 100;
  bool isRunning() const { return running_; }

  // Handlers: the setter stores a clone (null removes), the getter the held one.
  void setHandler(VXAppHandler h, const VXFunctor* f) { handlers_[static_cast<int>(h)].set(f); }
  VXFunctor* handler(VXAppHandler h) const { return handlers_[static_cast<int>(h)].get(); }
  void setAboutHandler(const VXFunctor* f) { setHandler(VXAppHandler::About, f); }
  void setActivateHandler(const VXFunctor* f) { setHandler(VXAppHandler::Activate, f); }
  void setDeactivateHandler(const VXFunctor* f) { setHandler(VXAppHandler::Deactivate, f); }
  void setCloseHandler(const VXFunctor* f) { setHandler(VXAppHandler::Close, f); }
  void setIdleHandler(const VXFunctor* f) { setHandler(VXAppHandler::Idle, f); }
  void setMaximizeHandler(const VXFunctor* f) { setHandler(VXAppHandler::Maximize, f); }
  void setMinimizeHandler(const VXFunctor* f) { setHandler(VXAppHandler::Minimize, f); }
  void setBeforeMessageHandler(const VXFunctor* f) { setHandler(VXAppHandler::BeforeMessage, f); }
  void setAfterMessageHandler(const VXFunctor* f) { setHandler(VXAppHandler::AfterMessage, f); }
  void setMoveHandler(const VXFunctor* f) { setHandler(VXAppHandler::Move, f); }
  void setModalEndHandler(const VXFunctor* f) { setHandler(VXAppHandler::ModalEnd, f); }
  void setRestoreHandler(const VXFunctor* f) { setHandler(VXAppHandler::Restore, f); }
  void setSizeHandler(const VXFunctor* f) { setHandler(VXAppHandler::Size, f); }
  void setModalBeginHandler(const VXFunctor* f) { setHandler(VXAppHandler::ModalBegin, f); }
  VXFunctor* aboutHandler() const { return handler(VXAppHandler::About); }
  VXFunctor* activateHandler() const { return handler(VXAppHandler::Activate); }
  VXFunctor* deactivateHandler() const { return handler(VXAppHandler::Deactivate); }
  VXFunctor* closeHandler() const { return handler(VXAppHandler::Close); }
  VXFunctor* idleHandler() const { return handler(VXAppHandler::Idle); }
  VXFunctor* maximizeHandler() const { return handler(VXAppHandler::Maximize); }
  VXFunctor* minimizeHandler() const { return handler(VXAppHandler::Minimize); }
  VXFunctor* beforeMessageHandler() const { return handler(VXAppHandler::BeforeMessage); }
  VXFunctor* afterMessageHandler() const { return handler(VXAppHandler::AfterMessage); }
  VXFunctor* moveHandler() const { return handler(VXAppHandler::Move); }
  VXFunctor* modalEndHandler() const { return handler(VXAppHandler::ModalEnd); }
  VXFunctor* restoreHandler() const { return handler(VXAppHandler::Restore); }
  VXFunctor* sizeHandler() const { return handler(VXAppHandler::Size); }
  VXFunctor* modalBeginHandler() const { return handler(VXAppHandler::ModalBegin); }

  // Idle tasks: added in ascending priority, equal priorities in creation order.
  void addIdleTask(VXIdleTask* task);
  void removeIdleTask(VXIdleTask* task);
  VXList<VXIdleTask>& idleList() { return idleList_; }

  // Activation steps the frame procedure calls, and the system modal bracket.
  void activated();
  void deactivated();
  void beginSystemModal();
  void endSystemModal();
  bool isActive() const { return active_; }
  bool isWaiting() const { return waiting_; }
  bool inSystemModal() const { return inSystemModal_; }

  void setMenuBar(VXMenuBar* bar);
  void resetMenuBar();
  VXMenuBar* menuBar() const { return menuBar_; }
  void buildSystemMenu(bool minimized);
  void setFrameRect(const VXRect& r) { frameRect_ = r; }
  const VXRect& frameRect() const { return frameRect_; }
  void setBackgroundColour(const VXColor& c);
  const VXColor& backgroundColour() const { return background_; }
  void setTitle(const std::string& t);
  const std::string& title() const { return title_; }
  VXRect frameInsets() const;

  int32_t displayMode() const { return displayMode_; }
  int32_t bitsPerPixel() const { return bitsPerPixel_; }
  void setBitsPerPixel(int32_t b) { bitsPerPixel_ = b; }
  // Display following: the frame's response to a display change message.
  void displayChanged(int32_t depth, int32_t width, int32_t height);
  // Only in mode 5: switches the display and moves the frame over the screen
  // (platform_draw, VXDisplayMode.cpp).
  bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel);
  host::WindowId frameWindow() const { return frame_; }
  const std::string& productName() const { return productName_; }
  const std::string& productVersion() const { return productVersion_; }

  // How often the loop blocked or ran an idle pass (for tests).
  uint64_t idlePasses() const { return idlePasses_; }

 private:
  void invoke(VXAppHandler h) { handlers_[static_cast<int>(h)].invokeBound(); }

  std::string productName_, productVersion_;
  bool running_ = false;
  int32_t exitStatus_ = 0;
  bool looping_ = false;  // inside run()
  VXMenuBar* menuBar_ = nullptr;
  VXColor background_;
  VXRect frameRect_;
  std::string title_;
  int32_t displayMode_ = 3;
  int32_t bitsPerPixel_ = 8;
  VXList<VXIdleTask> idleList_;
  VXFunctorHolder handlers_[static_cast<int>(VXAppHandler::Count)];
  bool active_ = false;
  bool inSystemModal_ = false;
  bool waiting_ = false;
  host::WindowId frame_ = 0;
  uint64_t idlePasses_ = 0;
};

// The one application object, or null.
extern VXApp* gApp;

// Display flags the game sets before creating the application.
extern bool gDirectDrawRequested;
extern bool gDirectDrawDeclined;
extern bool gDirectDrawActive;
extern bool gOffscreenUsesPlatformBitmaps;

// Hooks later modules install: the cursor object's track and refresh around
// activation and modal loops, and the frame's paint.
struct VXAppHooks {
  void (*cursorTrack)() = nullptr;
  void (*cursorRefresh)() = nullptr;
  void (*cursorHiddenByEngine)(bool showSystemCursor) = nullptr;
  // The display service's exclusive full screen at w x h (installed by
  // loadDirectDraw); unset or false: the frame falls back to mode 3.
  bool (*setExclusiveMode)(int32_t w, int32_t h) = nullptr;
  // The menu module: the bar to use in place of `old` (a new empty bar when
  // old is null, the application's own bar, or a bar being destroyed), a
  // bar's installation (renumbered, refreshed), the frame's system menu, and
  // the end of the application's own bar with the application.
  VXMenuBar* (*replaceMenuBar)(VXMenuBar* old) = nullptr;
  void (*installMenuBar)(VXMenuBar* bar) = nullptr;
  void (*buildSystemMenu)(int32_t displayMode, bool minimized, const std::string& productName) = nullptr;
  void (*destroyOwnMenuBar)() = nullptr;
  // The program's icon for the frame (0xAARRGGBB, row by row); unset or
  // false: the frame has the system's own icon.
  bool (*frameIcon)(std::vector<uint32_t>& argb, int32_t& w, int32_t& h) = nullptr;
};
extern VXAppHooks gAppHooks;
