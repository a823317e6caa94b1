// RAnswer: the base of the puzzle kit's draggable answers, a composite
// display object that the player picks up, carries and drops onto a
// container. It keeps what containers and the puzzle compare and place (the
// attribute text and value, home and home z, a hot point, four insets of the
// part that counts), turns the mouse into "pickedUp" and "dropped" and the
// puzzle's two handlers, and plays its pick-up, snap and go-home sounds
// through a class-wide hook. Scripts create the concrete answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/transition/VXMultiTrinket.h"

class RContainer;
class VXCursor;

// Plays a sound resource (completion may be null; loop non-zero repeats it)
// and gives its handle; stops a sound by its handle.
using VXPlaySoundHook = int32_t (*)(int32_t id, const VXFunctor* completion, int32_t loop);
using VXStopSoundHook = void (*)(int32_t handle);

class RAnswer : public VXMultiTrinket {
 public:
  // On the stage, at z; the concrete answer makes its children at home.
  RAnswer(const VXPoint& home, int32_t z);
  // Handlers and container start empty; the mouse hooks are made anew.
  RAnswer(const RAnswer& other);
  ~RAnswer() override;

  RObject* clone() const override { return nullptr; }  // only concrete answers copy
  void registerBindings() override;

  virtual void disable();
  // Back to home and home z (not while carried), with the go-home sound.
  virtual void goHome();
  // Centres the inner rectangle in the given one, with the snap sound.
  virtual void snapToRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual void enable();

  // The mouse hooks.
  int32_t pickUp();
  int32_t answerDropped();

  VXRect innerRect();
  VXPoint hotPoint() { return VXPoint(x() + hotPoint_.x, y() + hotPoint_.y); }
  // Sends "removedFromContainer" (when there was one) and "addedToContainer"
  // (when the new one is not null), then stores the new container; nothing
  // when it is unchanged. False when the answer was deleted meanwhile.
  bool setContainer(RContainer* container);
  // Forgets the container without an event (the container is going).
  void dropContainer(RContainer* container);
  RContainer* container() const;
  int32_t isUsed() const { return container() ? 1 : 0; }

  const std::string& attribute() const { return attribute_; }
  void setAttributeText(const char* text) { attribute_ = text ? text : ""; }
  int32_t value() const { return value_; }
  void setValue(int32_t v) { value_ = v; }
  // Store a clone (null clears); a handler replaced while it runs is freed
  // once it returns.
  void setDropHandler(const VXFunctor* f);
  void setPickUpHandler(const VXFunctor* f);
  VXFunctor* dropHandler() const { return dropHandler_.get(); }
  VXFunctor* pickUpHandler() const { return pickUpHandler_.get(); }
  const VXPoint& home() const { return home_; }
  void setHome(const VXPoint& p);
  int32_t homeZ() const { return homeZ_; }
  void setHomeZ(int32_t z) { homeZ_ = z; }
  void setHotPoint(const VXPoint& offset) { hotPoint_ = offset; }
  const VXPoint& hotPointOffset() const { return hotPoint_; }
  int32_t isCarried() const { return carried_; }
  int32_t isUsingHotPoint() const { return usingHotPoint_; }
  void setUsingHotPoint(int32_t flag) { usingHotPoint_ = flag; }
  int32_t extraLeft = 0, extraTop = 0, extraRight = 0, extraBottom = 0;
  uint16_t goHomeSound = 0, pickUpSound = 0, snapSound = 0;
  void playSnapSound() { playSound(snapSound); }

  // Class-wide state.
  static void setPlaySoundHook(VXPlaySoundHook hook) { playSoundHook_ = hook; }
  static void setStopSoundHook(VXStopSoundHook hook) { stopSoundHook_ = hook; }
  static VXPlaySoundHook playSoundHook() { return playSoundHook_; }
  static VXStopSoundHook stopSoundHook() { return stopSoundHook_; }
  static void setDefaultCursor(VXCursor* c) { defaultCursor_ = c; }
  static void setDefaultDragCursor(VXCursor* c) { defaultDragCursor_ = c; }
  static VXCursor* defaultCursor() { return defaultCursor_; }
  static VXCursor* defaultDragCursor() { return defaultDragCursor_; }
  // The commands SetAnswerGoHomeSound, SetAnswerPickUpSound and SetAnswerSnapSound.
  static void registerGlobalCommands();
  static uint16_t defaultGoHomeSound, defaultPickUpSound, defaultSnapSound;

 private:
  void installMouseHooks();
  void playSound(uint16_t id);
  // Sends the event, then (the answer still alive) runs the handler with it.
  void deliver(const char* event, const std::shared_ptr<VXFunctor>& handler);

  // Script members.
  int32_t setHomeXProp(VXWord w);
  int32_t getHomeXProp(VXWord w);
  int32_t setHomeYProp(VXWord w);
  int32_t getHomeYProp(VXWord w);
  int32_t setHotPointXProp(VXWord w);
  int32_t getHotPointXProp(VXWord w);
  int32_t setHotPointYProp(VXWord w);
  int32_t getHotPointYProp(VXWord w);
  int32_t getIsUsedProp(VXWord w);
  int32_t setUsingHotPointProp(VXWord w);
  int32_t getUsingHotPointProp(VXWord w);
  int32_t setValueProp(VXWord w);
  int32_t getValueProp(VXWord w);

  VXPoint home_;
  int32_t carried_ = 0;
  int32_t usingHotPoint_ = 0;
  std::string attribute_;
  int32_t homeZ_ = 0;
  int32_t value_ = 0;
  std::shared_ptr<VXFunctor> dropHandler_, pickUpHandler_;
  VXPoint hotPoint_;
  RContainer* container_ = nullptr;
  std::weak_ptr<int> containerLife_;

  static VXPlaySoundHook playSoundHook_;
  static VXStopSoundHook stopSoundHook_;
  static VXCursor* defaultCursor_;
  static VXCursor* defaultDragCursor_;
};
