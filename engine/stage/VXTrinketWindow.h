// VXTrinketWindow: the stage. A child window that owns the z-ordered display
// list of trinkets, the off-screen canvas they are composed on and the
// background; each main-loop pass its update ticks every trinket, recomposes
// the pending region, lets the trinkets redraw what is dirty and copies the
// changed area to the window. It routes the mouse and keys to trinkets and
// sends "flyOn"/"flyOff" as the mouse moves over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/VXColor.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXGeometry.h"
#include "platform/core/VXList.h"
#include "platform/draw/VXWindow.h"

class VXTrinket;
class VXBackground;
class VXMemCanvas;
class VXIdleTask;
class VXCursor;

// What the event hook is invoked with (a pointer to it, as the argument word).
struct VXStageEvent {
  int32_t code = 0;  // 0 key, 1 button down, 2 button up, 3 move, 4 double click
  int32_t x = 0, y = 0;
};

class VXTrinketWindow : public VXWindow {
 public:
  // A canvas width or height below 0 takes the frame's. flip asks for page flipping.
  VXTrinketWindow(const VXRect& frame, VXBackground* background, int32_t mode, int32_t canvasWidth,
                  int32_t canvasHeight, bool flip);
  ~VXTrinketWindow() override;

  void onKey() override;
  void onDoubleClick() override;
  void onMouseDown() override;
  void onMouseMove() override;
  void onMouseUp() override;
  void update() override;

  virtual void paintBackground();
  virtual void blitToWindow();
  virtual void dispatchMouseDown(const VXPoint& p);
  virtual void dispatchMouseUp(const VXPoint& p);
  virtual void dispatchMouseMove(const VXPoint& p);
  virtual void dispatchDoubleClick(const VXPoint& p);
  virtual void setBackground(VXBackground* background);
  virtual void invalidateAll();
  virtual void addDirtyRegion(const VXRegion& r);
  virtual void tickAll();
  virtual void collectDirty();
  virtual void composeDirty();
  virtual void composeRegion(const VXRegion& r);
  virtual void blitDirty();
  virtual void scrollTo(int32_t x, int32_t y);
  virtual void hoverTest(const VXPoint& p, int32_t force);
  // The forced hover test at the mouse's present position (after cursors change).
  void hoverTestAtMouse() {
    VXPoint p;
    mousePosition(p);
    hoverTest(p, 1);
  }

  void setPalette(const VXColor colours[256], bool blackout);
  static bool paletteDiffers(const VXColor current[256], const VXColor next[256]);
  // Stores z (at most 32764; below -32766 stores -32767) and redraws the stage.
  void setZFloor(int32_t z);
  int32_t zFloor() const { return zFloor_; }
  VXTrinket* findTrinketAt(const VXPoint& p);
  void addEventMask(uint32_t bits, const char* className);
  void removeEventMask(uint32_t bits, const char* className);
  void clearDirtyRegions();
  static void scrollPointHook(VXPoint& p);
  int32_t addPauseTime(VXWord ms);
  int32_t runUpdate();
  // When update next has work, on the host clock: at once while something
  // waits to be drawn or hook 1 or 6 is set (they run on every pass), else
  // the earliest due tick of its trinkets (kVXIdleNever: only after an event).
  virtual uint64_t updateDueAt(uint64_t now);
  int32_t updateDueMs();  // the update task's due functor
  static int32_t compareZ(VXTrinket* existing, VXTrinket* added);

  // Update hooks 1-6 (index 0-5): the setter stores a clone. Hooks 2 and 3
  // frame the trinkets' tick (the game's animation beat) and do no timed
  // work of their own.
  void setUpdateHook(int32_t n, const VXFunctor* f);
  void setEventHook(const VXFunctor* f) { eventHook_.set(f); }
  void setMoveHook(const VXFunctor* f) { moveHook_.set(f); }

  // The update task leaves the idle list and comes back (a playing movie).
  void stopUpdates();
  void resumeUpdates();
  VXIdleTask* updateTask() const { return updateTask_; }

  // Accessors.
  uint32_t clock() const { return clock_; }
  uint32_t pausedTime() const { return pausedTime_; }
  VXMemCanvas* offscreenCanvas() const { return offscreen_; }
  VXBackground* background() const { return background_; }
  int32_t scrollX() const { return scrollX_; }
  int32_t scrollY() const { return scrollY_; }
  int32_t lowestZ() const { return lowestZ_; }
  int32_t highestZ() const { return highestZ_; }
  void widenZRange(int32_t z);
  VXTrinket* targetTrinket() const { return target_; }
  void setTargetTrinket(VXTrinket* t) { target_ = t; }
  VXList<VXTrinket>& displayList() { return list_; }
  int32_t bufferIndex() const { return bufferIndex_; }
  bool flipMode() const { return flip_; }
  int32_t highestUpdateRate() const { return highestRate_; }
  const VXRegion& blitRegion(int32_t buffer) const { return blit_[buffer & 1]; }
  const VXRegion& pendingRegion(int32_t buffer) const;
  void addPendingRegion(const VXRegion& r);
  void addPendingRect(const VXRect& r);
  void setDirtyFlag() { dirty_ = true; }
  bool dirtyFlag() const { return dirty_; }

  // Switches the game writes.
  bool manageCursors = true;
  bool composePending = true;
  bool blittingEnabled = true;
  bool blittingForced = false;
  uint32_t defaultEventMask = 0;

  // Class-wide state.
  static VXTrinketWindow* defaultWindow;
  static VXTrinket* hoveredTrinket;
  static VXCursor* backgroundCursor;
  static VXStageEvent eventRecord;
  static VXPoint lastMousePoint;
  static uint64_t nextMoveTime;
  static VXTrinket* flyInProgress;

 private:
  void mousePoint(VXPoint& p) const;
  bool backgroundTakes(VXFunctor* handler, uint32_t bit, const VXPoint& p) const;
  void invokeUpdateHook(int32_t n) { updateHooks_[n - 1].invokeBound(); }
  void invokeEventHook(int32_t code, const VXPoint* p);
  void sendFly(VXTrinket* t, bool on);

  bool flip_ = false;
  int32_t bufferIndex_ = 0;
  int32_t highestRate_ = 1;
  bool dirty_ = true;
  VXList<VXTrinket> list_;
  int32_t scrollX_ = 0, scrollY_ = 0;
  int32_t zFloor_ = -32767;
  VXFunctor* clockListener_ = nullptr;
  uint32_t clock_ = 0, pausedTime_ = 0;
  uint64_t updateStoppedAt_ = 0;
  VXIdleTask* updateTask_ = nullptr;
  VXRegion blit_[2];
  // The pending region, with rectangles added since it was last needed kept
  // aside and merged in one step (many moving trinkets add one each).
  mutable VXRegion pending_[2];
  mutable std::vector<VXRect> pendingRects_[2];
  void flushPending(int32_t buffer) const;
  VXBackground* background_ = nullptr;
  VXMemCanvas* offscreen_ = nullptr;
  int32_t lowestZ_ = 0, highestZ_ = 0;
  VXTrinket* target_ = nullptr;
  VXFunctorHolder eventHook_, moveHook_;
  VXFunctorHolder updateHooks_[6];
};
