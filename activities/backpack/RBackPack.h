// RBackPack: the player's inventory on the stage. It opens with an animation
// onto one of four pages (levels), shows there the items the active player
// holds (read from the world port on opening) with a count beside those
// held more than once, lets the player pull an item out and drop it
// anywhere, switch pages by their tabs and close it, and tells the world
// port of every item added or removed. Each operation ends with its script
// event ("opened", "closed", "itemAdded") or, when one was given, a
// continuation in its place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/transition/VXMultiTrinket.h"

class RHotSpot;
class RText;
class RWorldPort;
class VXAnimation;
class VXCursor;

class RBackPack : public VXMultiTrinket {
 public:
  static constexpr int32_t kItems = 6, kLevels = 4;

  RBackPack();  // on the default trinket window, kept inside the visible stage
  ~RBackPack() override;

  RObject* clone() const override { return nullptr; }
  void registerBindings() override;
  // The item objects and the close hot spot move with the composite.
  void offset(int32_t& dx, int32_t& dy) override;

  // Each first completes a running animation silently, then keeps a clone
  // of the continuation (null: the event is sent instead).
  void open(int32_t x, int32_t y, int32_t z, int32_t level, const VXFunctor* continuation);
  void close(const VXFunctor* continuation);
  // Item numbers outside 1 to 6 are told to the world port and change no
  // count; the operation completes at once.
  void addItem(int32_t item, int32_t level, int32_t animate, const VXFunctor* continuation);
  void removeItem(int32_t item);
  // Completes a running open, close or add animation at once, without its
  // continuation or event.
  void finishAnimation();
  void pauseAnimation();
  void resumeAnimation();

  int32_t level() const { return level_; }
  int32_t count(int32_t item) const { return item >= 1 && item <= kItems ? items_[item - 1].count : 0; }
  bool animating() const { return running_ != nullptr; }
  RHotSpot* closeHotSpot() const { return closeHotSpot_; }
  VXAnimation* itemGraphic(int32_t item) const;
  RText* countLabel(int32_t item) const;

  static void setCursorLookup(VXCursor* (*lookup)(int32_t id)) { cursorLookup_ = lookup; }
  static void setPlaySoundHook(int32_t (*play)(int32_t id, const VXFunctor* completion, int32_t loop)) {
    playSound_ = play;
  }
  static void setStopSoundHook(void (*stop)(int32_t handle)) { stopSound_ = stop; }

 private:
  enum class Running { None, Open, Close, Add };
  struct Item {
    VXAnimation* stackGraphic = nullptr;
    VXAnimation* itemGraphic = nullptr;
    int32_t count = 0;
    VXAnimation* addAnimation = nullptr;
    RText* countLabel = nullptr;
    // The objects that stand for the item, made or not.
    std::array<VXTrinket*, 4> parts() const;
  };

  void build();
  void buildItem(int32_t index);
  VXAnimation* child(int32_t tag) { return reinterpret_cast<VXAnimation*>(getTrinket(tag)); }
  void keepContinuation(const VXFunctor* continuation);
  // The continuation, or the event. Nothing of the backpack is touched after.
  void report(const char* event);
  void play(VXAnimation* animation, int32_t sound, Running kind);
  void stopRunning();  // pauses, hides and forgets the running animation
  void setTouchyParts(int32_t touchy);
  void refreshCounts();
  void layout();
  void openingDone();
  void closingDone();
  void addingDone();
  int32_t onAnimationEnd(VXWord animation);
  int32_t onClosePress(VXWord);
  int32_t onPagePress(VXWord level);
  int32_t onPageRelease(VXWord level);
  int32_t onItemPress(VXWord item);
  int32_t onItemDrop(VXWord item);
  void sound(int32_t id, bool keep);
  void giveCursors(VXTrinket* t, int32_t cursorId, int32_t dragId);
  int32_t worldCount(int32_t item);
  void tellWorld(const char* method, int32_t item);

  int32_t setClosedHSEnabled(VXWord w);
  int32_t getClosedHSEnabled(VXWord w);
  int32_t openMethod();
  int32_t closeMethod();
  int32_t addItemMethod();
  int32_t removeItemMethod();

  int32_t built_ = 0;
  int32_t closedHSEnabled_ = 1;
  int32_t currentItem_ = 0;
  int32_t soundHandle_ = 0;
  int32_t droppedItemX_ = 0, droppedItemY_ = 0, droppedItemW_ = 0, droppedItemH_ = 0;
  Item items_[kItems];
  VXAnimation* running_ = nullptr;
  Running runningKind_ = Running::None;
  VXFunctorHolder continuation_;
  int32_t level_ = 0;
  RHotSpot* closeHotSpot_ = nullptr;
  int32_t droppedItemID_ = 0;
  std::unique_ptr<RWorldPort> port_;

  static VXCursor* (*cursorLookup_)(int32_t id);
  static int32_t (*playSound_)(int32_t id, const VXFunctor* completion, int32_t loop);
  static void (*stopSound_)(int32_t handle);
  static VXPoint carriedHome_;
};
