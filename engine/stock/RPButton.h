// RPButton: the stock push button, an animation whose first three frames are
// its looks (1 up, 2 pressed, 3 disabled). It follows the mouse while
// pressed, plays an optional click sound, and reports a release inside it
// through a handler (game code) or the script event "hit".
#pragma once

#include <cstdint>
#include <string>

#include "engine/stage/VXAnimation.h"
#include "engine/stock/VXStockSupport.h"

class VXCursor;
class VXIStream;
class VXWaveSound;

class RPButton : public VXAnimation {
 public:
  static constexpr uint16_t kNoClick = 0xFFFF;
  // Copied into every new button (the game's cursor installation sets them).
  static VXCursor* defaultCursor;
  static VXCursor* defaultDragCursor;
  // Plays a sound by id instead of the button's own click sound (the
  // result, the player's handle of the sound, is not kept).
  static int32_t (*clickSoundHook)(int32_t id);

  // From the animation loader hook; without a position the button takes its
  // registration point.
  RPButton(int32_t id, const VXPoint* position, VXTrinketWindow* window);
  RPButton(int32_t id, VXTrinketWindow* window);
  // From a stream (owned by the button).
  RPButton(VXIStream* stream, const VXPoint* position, VXTrinketWindow* window);
  RPButton(VXIStream* stream, VXTrinketWindow* window);
  RPButton(const RPButton& other);
  ~RPButton() override;

  RObject* clone() const override;
  void describe(std::string& out) const override;
  void registerBindings() override;
  void showDragCursor() override { showCursor(); }
  void onMouseDown() override;
  void onMouseUp() override;
  void onMouseMove() override;
  void onDoubleClick() override { onMouseDown(); }
  void offset(int32_t& dx, int32_t& dy) override { dx = dy = 0; }  // a button does not move by offset
  void tick() override;
  uint64_t tickDueAt(uint64_t now) override;  // the beat, or the end of a press

  void playClickSound();
  void setClickSoundID(uint16_t id);
  uint16_t clickSoundID() const { return clickSoundID_; }
  int32_t press();  // the default method: shows "pressed" for playDelay ms, no "hit"
  // Run instead of the event "hit" when set (a clone is stored).
  void setHitHandler(const VXFunctor* f) { hitHandler_.set(f); }

  int32_t playDelay = 250;

 private:
  void setUpButton();
  bool mouseInside();
  int32_t propEnabled(VXWord w);
  int32_t getEnabled(VXWord w);
  int32_t propClickSoundID(VXWord w);
  int32_t getClickSoundID(VXWord w);
  int32_t propPlayDelay(VXWord w);
  int32_t getPlayDelay(VXWord w);

  uint16_t clickSoundID_ = kNoClick;
  VXClickSound clickSound_;
  uint64_t pressTime_ = 0;
  bool pressPending_ = false;
  VXFunctorHolder hitHandler_;
};
