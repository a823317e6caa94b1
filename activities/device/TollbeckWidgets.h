// The widgets of the device's screens: the level button and the level panel
// (four buttons for one activity), the automatic-levelling switch, the map's
// location button and the option group (mutually exclusive option buttons).
// Their frame numbers encode their look; they answer the mouse themselves
// (a press shows the pressed look and keeps the mouse until the release,
// which acts only inside) and read and write the active player through the
// device's shared world port.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/stage/VXAnimation.h"
#include "engine/stock/RPButton.h"
#include "engine/stock/VXStockSupport.h"
#include "engine/transition/VXMultiTrinket.h"

class RTollbeck;

// Shows frame n when the animation holds it; a frame it lacks keeps the look.
void tollbeckShowFrame(VXAnimation* a, int32_t n);

class TollbeckLevelButton : public VXAnimation {
 public:
  // Frame 16 x colour + 4 x level - 3 (+2 selected); the pressed look is one more.
  TollbeckLevelButton(VXIStream* stream, int32_t x, int32_t y, int32_t colour, int32_t level, int32_t selected,
                      const VXFunctor* click, VXTrinketWindow* window);
  RObject* clone() const override { return nullptr; }
  void onMouseDown() override;
  void onMouseMove() override;
  void onMouseUp() override;
  void onDoubleClick() override { onMouseDown(); }
  void setSelected(int32_t flag);
  int32_t lookFrame() const { return frame_; }

 private:
  int32_t base_ = 0;
  int32_t frame_ = 0;
  VXFunctorHolder click_;
};

class TollbeckLevelPanel : public VXMultiTrinket {
 public:
  // Level buttons 1-4 (tags 1-4) from the stream (a clone for 2-4), 24 apart.
  TollbeckLevelPanel(VXIStream* stream, const char* activityCode, int32_t x, int32_t y, RTollbeck* owner,
                     VXTrinketWindow* window);
  RObject* clone() const override { return nullptr; }
  int32_t chooseLevel(VXWord level);
  void applyLevel();
  int32_t dialogDone(VXWord value);
  int32_t changed() const { return changed_; }
  const char* activityCode() const { return activityCode_; }

  // The dialog that asks before a level changes, as the panel builds it:
  // background, callback; null when none can be made.
  using ConfirmMaker = VXTrinket* (*)(int32_t background, const VXFunctor* callback);
  static void setConfirmMaker(ConfirmMaker maker) { confirmMaker_ = maker; }

 private:
  void askConfirmation(int32_t background);
  int32_t changed_ = 0;
  const char* activityCode_ = "";
  int32_t requestedLevel_ = 0;
  RTollbeck* owner_ = nullptr;
  static ConfirmMaker confirmMaker_;
};

class TollbeckAutoLevelToggle : public VXAnimation {
 public:
  // Frame 1 on, 2 off, from the activity's isAutoLevelingEnabled.
  TollbeckAutoLevelToggle(const char* activityCode, VXIStream* stream, int32_t x, int32_t y, VXTrinketWindow* window);
  RObject* clone() const override { return nullptr; }
  void onMouseDown() override;
  void onMouseMove() override;
  void onMouseUp() override;
  void onDoubleClick() override { onMouseDown(); }
  int32_t enabled() const { return enabled_; }

 private:
  int32_t enabled_ = 0;
  const char* activityCode_ = "";
};

class TollbeckLocationButton : public RPButton {
 public:
  // Frame 3 for the device's present place, else 1; pressed one more.
  TollbeckLocationButton(int32_t resourceId, const VXFunctor* click, int32_t locationNumber, VXTrinketWindow* window);
  RObject* clone() const override { return nullptr; }
  void onMouseDown() override;
  void onMouseMove() override;
  void onMouseUp() override;
  void onDoubleClick() override { onMouseDown(); }
  int32_t lookFrame() const { return frame_; }

 private:
  VXFunctorHolder click_;
  int32_t frame_ = 1;
};

class TollbeckOptionGroup : public VXMultiTrinket {
 public:
  static constexpr uint16_t kSilent = 0xFFFF;
  TollbeckOptionGroup(int32_t z, int32_t clickSoundId, VXTrinketWindow* window);
  RObject* clone() const override { return nullptr; }
  // x = y = 11111: the resource's own position. Nothing for id 0 or a
  // resource the loader cannot give.
  void addButton(int32_t resourceId, int32_t selected, const VXFunctor* click, int32_t x, int32_t y);
  int32_t count() const { return count_; }

  int32_t press(VXWord button);
  int32_t move(VXWord button);
  int32_t release(VXWord button);

  static void setClickSoundHook(void (*hook)(int32_t id)) { clickSoundHook_ = hook; }
  static void setDefaultCursor(VXCursor* c) { defaultCursor_ = c; }
  static void setDefaultDragCursor(VXCursor* c) { defaultDragCursor_ = c; }
  static VXCursor* defaultCursor() { return defaultCursor_; }
  static VXCursor* defaultDragCursor() { return defaultDragCursor_; }

 private:
  void playClick();
  int32_t count_ = 0;
  VXClickSound clickSound_;
  uint16_t clickSoundId_ = kSilent;
  std::vector<std::unique_ptr<VXFunctor>> callbacks_;  // by tag
  static void (*clickSoundHook_)(int32_t id);
  static VXCursor* defaultCursor_;
  static VXCursor* defaultDragCursor_;
};
