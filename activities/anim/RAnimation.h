// RAnimation: the script animation. An "ASEQ" animation on the stage that
// can raise "frameNotify" at each picture frame and then call a callback
// functor (how the move actions step), be carried by click-to-carry
// ("startTracking" / "endTracking"), keep a free text for scripts, take its
// cursors from class-wide defaults, and paint its picture into the stage's
// background.
#pragma once

#include <cstdint>
#include <string>

#include "engine/stage/VXAnimation.h"

class VXCursor;

class RAnimation : public VXAnimation {
 public:
  // Takes the stream; x or y 11111 stand for the resource's registration point.
  RAnimation(VXIStream* resource, int32_t x, int32_t y, VXTrinketWindow* window);
  // A copy notifies itself, not its source; its callback is a clone.
  RAnimation(const RAnimation& other);
  ~RAnimation() override = default;
  // The animation, or null (the stream deleted) when the reader refuses the resource.
  static RAnimation* create(VXIStream* resource, int32_t x, int32_t y, VXTrinketWindow* window);

  RObject* clone() const override;
  void registerBindings() override;
  void onMouseDown() override;
  void onMouseUp() override;

  // Mode 1 installs the per-frame handler ("frameNotify", then the callback
  // with this animation as its argument); any other mode removes it and is
  // kept as given. The callback is replaced by a clone (null: none).
  void setFrameNotification(int32_t mode, const VXFunctor* callback);
  int32_t frameNotificationMode() const { return frameNotification; }
  VXFunctor* frameCallback() const { return frameCallback_.get(); }

  // Over and drag cursors by id through the lookup (a drag id of 0 takes the
  // over id); nothing changes without a lookup or for id 0.
  void setAOCursor(int32_t overId, int32_t dragId);
  // The current picture into the canvas of the window's background, at
  // (x, y); false when the window has no background canvas.
  bool paint(int32_t x, int32_t y);

  int32_t trackingEnabled() const { return carry_; }
  void setTrackingEnabled(int32_t on) { carry_ = on; }
  const std::string& userData() const { return userData_; }
  int32_t watermarkCount() const { return watermarkCount_; }

  // Class-wide: InstallCursors hands out the lookup and the default cursors.
  static void setCursorLookup(VXCursor* (*lookup)(int32_t id)) { cursorLookup_ = lookup; }
  static void setDefaultDragCursor(VXCursor* cursor) { defaultDragCursor_ = cursor; }
  static void setDefaultCursor(VXCursor* cursor) { defaultCursor_ = cursor; }
  static VXCursor* defaultDragCursor() { return defaultDragCursor_; }
  static VXCursor* defaultCursor() { return defaultCursor_; }
  // At most this many watermark groups are built.
  static constexpr int32_t kMaxWatermarkGroups = 256;

 private:
  int32_t onFrameStep();
  bool carried() const { return tracking == kTrackCarried || tracking == kTrackHover; }
  void endCarry();
  // Shows the cursor of what lies under the mouse now, even when that has not
  // changed (a cursor of this animation was just replaced).
  void refreshCursor();

  // Script members.
  int32_t getFrameCount(VXWord w);
  int32_t propNotification(VXWord w);
  int32_t getNotification(VXWord w);
  int32_t propFramerate(VXWord w);
  int32_t getFramerate(VXWord w);
  int32_t getWidthProp(VXWord w);
  int32_t getHeightProp(VXWord w);
  int32_t propRepeatCount(VXWord w);
  int32_t getRepeatCount(VXWord w);
  int32_t propSoundSync(VXWord w);
  int32_t getSoundSync(VXWord w);
  int32_t propTracking(VXWord w);
  int32_t getTracking(VXWord w);
  int32_t propUserData(VXWord w);
  int32_t getUserData(VXWord w);
  int32_t attachSoundMethod();
  int32_t makeWatermarkMethod();
  int32_t paintMethod();
  int32_t replacePaletteEntryMethod();
  int32_t playMethodR();
  int32_t pauseMethod();
  int32_t suspendMethod();
  int32_t resumeMethod();
  int32_t setAOCursorMethod();

  int32_t carry_ = 0;  // click-to-carry on
  std::string userData_;
  VXFunctorHolder frameCallback_;

  static VXCursor* (*cursorLookup_)(int32_t id);
  static VXCursor* defaultDragCursor_;
  static VXCursor* defaultCursor_;
};
