// VXTrinket: a rectangular display object in the z-ordered display list of
// one stage (VXTrinketWindow). It draws itself into the stage's off-screen
// canvas, keeps its own dirty region, answers the mouse through hook functors
// and script events, can be dragged inside a corral and snapped to a grid, and
// is a script object with properties, methods and events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/RObject.h"
#include "platform/core/VXFunctor.h"
#include "platform/core/VXGeometry.h"

class VXTrinketWindow;
class VXMemCanvas;
class VXCursor;

// Event-mask bits.
namespace VXEventMask {
constexpr uint32_t kMouseDown = 0x01;  // also transparent to hit and hover tests
constexpr uint32_t kMouseUp = 0x02;
constexpr uint32_t kMove = 0x04;
constexpr uint32_t kDoubleClick = 0x08;
constexpr uint32_t kKey = 0x20;
constexpr uint32_t kFlyOn = 0x80;
constexpr uint32_t kFlyOff = 0x100;
constexpr uint32_t kTick = 0x200;
}  // namespace VXEventMask

// Tracking states.
enum VXTracking : int32_t { kTrackPressed = 0, kTrackIdle = 1, kTrackCarried = 2, kTrackHover = 3 };

// Positions and sizes given by scripts are kept within this many pixels of
// the stage's origin: far beyond any stage, and far enough from the limits of
// 32-bit numbers that positions and sizes can be added without overflow.
inline constexpr int32_t kVXPositionLimit = 1 << 24;
inline int32_t vxPosition(int64_t v) {
  return v < -kVXPositionLimit ? -kVXPositionLimit : v > kVXPositionLimit ? kVXPositionLimit : static_cast<int32_t>(v);
}

class VXTrinket : public RObject {
 public:
  VXTrinket(VXTrinketWindow* window, int32_t dirtyPrecision);
  VXTrinket(const VXTrinket& other);
  ~VXTrinket() override;

  void describe(std::string& out) const override;
  void registerBindings() override;

  virtual int32_t updateRate() { return 1; }
  virtual int32_t reservedFlag() { return 0; }
  virtual void invalidateRect(const VXRegion& region);
  virtual void invalidate();
  virtual void showDragCursor();
  virtual void showCursor();
  virtual void setAttribute(int32_t code, int32_t a, int32_t b = 0);
  virtual VXRegion& region();
  virtual bool hitTest(const VXPoint& p);
  virtual bool intersects(const VXTrinket& other);
  virtual bool intersectsAlso(const VXTrinket& other) { return intersects(other); }
  virtual bool intersectsRegion(const VXRegion& r);
  virtual bool intersectsRect(const VXRect& r);
  virtual VXRect& bounds() { return bounds_; }
  virtual void reorder();
  virtual void onFlyOn() { flyOnHook.invokeBound(); }
  virtual void onFlyOff() { flyOffHook.invokeBound(); }
  virtual void onKey() { keyHook.invokeBound(); }
  virtual void onMouseDown() { mouseDownHook.invokeBound(); }
  virtual void onMouseUp() { mouseUpHook.invokeBound(); }
  virtual void onMouseMove() { mouseMoveHook.invokeBound(); }
  virtual void onDoubleClick() { doubleClickHook.invokeBound(); }
  virtual void snapToGrid();
  virtual void offset(int32_t& dx, int32_t& dy);
  void offsetOwn(int32_t& dx, int32_t& dy);
  virtual void invalidateAll();
  virtual void setDirtyRegion(const VXRegion& r);
  virtual void addDirtyRegion(const VXRegion& r);
  virtual void refreshHover();
  virtual void setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual void setBoundsRect(const VXRect& r) { setBounds(r.left, r.top, r.right, r.bottom); }
  virtual void setRegions(const VXRegion& r);
  virtual void addRegions(const VXRegion& r);
  virtual void markDirty(int32_t kind);
  virtual void tick() {}
  // When tick next has work, on the host clock (kVXIdleNever: only after an
  // event): the stage's loop sleeps until then. A class whose tick does
  // timed work says when; one whose tick only follows events keeps this.
  virtual uint64_t tickDueAt(uint64_t now);
  virtual void draw() = 0;
  virtual void updateDirtyRegion();
  virtual void clampToCorral(int32_t& dx, int32_t& dy);
  // Shortens a move so that the top left corner stays within kVXPositionLimit.
  void keepWithinLimits(int32_t& dx, int32_t& dy);
  virtual void showDefaultCursor();
  virtual void stamp() { setAttribute(6, 1); }
  virtual void unstamp() { setAttribute(6, 0); }

  // Shortcuts through setAttribute.
  void setX(int32_t x) { setAttribute(0, x); }
  void setY(int32_t y) { setAttribute(1, y); }
  int32_t x() { return bounds().left; }
  int32_t y() { return bounds().top; }
  void moveTo(int32_t x, int32_t y) { setAttribute(2, x, y); }
  void position(int32_t& px, int32_t& py) { px = x(), py = y(); }
  void setZ(int32_t z) { setAttribute(3, z); }
  int32_t z() const { return z_; }
  void toFront();
  void toBack();
  void setVisible(int32_t v) { setAttribute(4, v); }
  int32_t isVisible() const { return visible_; }
  void setMovable(int32_t v) { setAttribute(5, v); }
  int32_t isMovable() const { return movable_; }
  void setStamped(int32_t v) { setAttribute(6, v); }
  int32_t isStamped() const { return stamped_; }
  void setTouchy(int32_t v) { setAttribute(7, v); }
  int32_t isTouchy() const { return touchy_; }
  void show() { setAttribute(4, 1); }
  void hide() { setAttribute(4, 0); }
  void enableMove() { setAttribute(5, 1); }
  void disableMove() { setAttribute(5, 0); }

  // Mouse acceptance of hit and hover tests.
  bool acceptsMouseAt(const VXPoint& p);
  void capture();
  void releaseCapture();
  static VXTrinket* capturedTrinket();
  bool isCaptured() const { return capturedTrinket() == this; }
  void setTracking(int32_t flag, int32_t hover);
  void setReservedLayer(int32_t layer);
  int32_t displayIndex() const;
  VXMemCanvas* offscreenCanvas() const;
  VXTrinketWindow* window() const { return window_; }

  // Dirty state of one display buffer (the update pass reads the one it prepares).
  int32_t dirtyKind(int32_t buffer) const { return dirtyKind_[buffer & 1]; }
  const VXRegion& dirtyRegion(int32_t buffer) const { return dirtyRegion_[buffer & 1]; }

  // A token that expires when the trinket is destroyed: code that invokes
  // hooks or events on a trinket checks it before touching the trinket again.
  std::weak_ptr<int> lifeToken() const { return life_; }

  // Class-wide state.
  static int32_t initialVisible;
  static VXCursor* defaultCursor;
  static VXCursor* defaultDragCursor;
  static bool corralNormalization;

  // Hooks of the program, invoked without argument (invokeBound).
  VXFunctorHolder mouseDownHook, mouseUpHook, mouseMoveHook, doubleClickHook, keyHook, lostCaptureHook, flyOnHook,
      flyOffHook;

  // Fields the engine reads and derived classes and the game write.
  int32_t dirtyPrecision = 1;  // 0 whole bounds, 1 a bounding rectangle, 2 the exact region
  int32_t tracking = kTrackIdle;
  uint32_t eventMask = 0;
  int32_t corralled = 1;
  VXRect snapArea;
  int32_t tag = 0;
  VXRect corral;
  int32_t clipToCorral = 0;
  int32_t gridX = 0, gridY = 0, gridOriginX = 0, gridOriginY = 0;
  int32_t virtualX = 0, virtualY = 0;
  int32_t outsideX = 0, outsideY = 0;
  VXCursor* cursor = nullptr;
  VXCursor* dragCursor = nullptr;

 protected:
  // Script members.
  int32_t placeMethod();
  int32_t offsetMethod();
  int32_t propX(VXWord w);
  int32_t propY(VXWord w);
  int32_t propVisible(VXWord w);
  int32_t propMovable(VXWord w);
  int32_t propZ(VXWord w);
  int32_t propTouchy(VXWord w);
  int32_t propTag(VXWord w);
  int32_t getX(VXWord w);
  int32_t getY(VXWord w);
  int32_t getVisible(VXWord w);
  int32_t getMovable(VXWord w);
  int32_t getZ(VXWord w);
  int32_t getTouchy(VXWord w);
  int32_t getTag(VXWord w);
  int32_t getWidth(VXWord w);
  int32_t getHeight(VXWord w);

  VXTrinketWindow* window_ = nullptr;
  VXRect bounds_;
  int32_t z_ = 0;
  int32_t visible_ = 1;
  int32_t movable_ = 1;
  int32_t stamped_ = 0;
  int32_t touchy_ = 1;
  int32_t dirtyKind_[2] = {0, 0};
  VXRegion dirtyRegion_[2];

 private:
  void insertIntoWindow();
  bool flipMode() const;
  std::shared_ptr<int> life_ = std::make_shared<int>(1);
};
