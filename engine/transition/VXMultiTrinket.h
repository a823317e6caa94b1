// VXMultiTrinket: a trinket made of tagged child trinkets. It takes its
// children off the stage's display list and stands for them there: it ticks
// them, lets them redraw, moves them with it, passes its flags on, routes the
// mouse to the child under it, tracks the hovered child and can carry itself
// by click-to-carry ("startTracking"/"endTracking"). A child deleted
// elsewhere (a script deleting its object) is skipped and its entry dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/script/VXScriptValue.h"
#include "engine/stage/VXTrinket.h"
#include "platform/core/VXList.h"

// One child of a composite, held by pointer or by the script object
// identifier of the variable that holds it.
struct VXTrinketEntry {
  VXTrinketEntry() = default;
  VXTrinketEntry(const VXTrinketEntry&) = delete;
  VXTrinketEntry& operator=(const VXTrinketEntry&) = delete;
  virtual ~VXTrinketEntry() = default;

  // The child: the pointer, or the object its variable holds; null once the
  // child was destroyed or the variable holds some other object.
  VXTrinket* trinket() const;

  int32_t zOffset = 0;
  int32_t tag = 0;
  VXObjectID id = -1;            // -1 when held by pointer
  VXTrinket* child = nullptr;    // null when held by identifier
  int32_t ticked = 0;            // used by the tick pass
  VXTrinket* adopted = nullptr;  // the child as it was added
  std::weak_ptr<int> life;       // expires with that child
};

class VXMultiTrinket : public VXTrinket {
 public:
  VXMultiTrinket(VXTrinketWindow* window, int32_t dirtyPrecision);
  // Every child is cloned; the copy owns its clones.
  VXMultiTrinket(const VXMultiTrinket& other);
  ~VXMultiTrinket() override;

  RObject* clone() const override;
  void registerBindings() override;

  void setAttribute(int32_t code, int32_t a, int32_t b = 0) override;
  VXRegion& region() override;
  bool hitTest(const VXPoint& p) override;
  void onFlyOn() override;
  void onFlyOff() override;
  void onKey() override;
  void onMouseDown() override;
  void onMouseUp() override;
  void onMouseMove() override;
  void onDoubleClick() override;
  void offset(int32_t& dx, int32_t& dy) override;
  void tick() override;
  uint64_t tickDueAt(uint64_t now) override;  // the earliest of its children
  void draw() override {}
  void updateDirtyRegion() override;
  void stamp() override;
  void unstamp() override;

  // Moves through offset, so that the corral applies and the children follow.
  void setX(int32_t x);
  void setY(int32_t y);
  void moveTo(int32_t x, int32_t y);

  // Children. An owned child is deleted when its entry goes; a borrowed one
  // goes back to the stage's display list. A trinket is refused when it is
  // the composite itself or already one of its children.
  bool addTrinket(VXTrinket* child, int32_t zOffset, int32_t tag, bool owned);
  bool addTrinketById(VXObjectID id, int32_t zOffset, int32_t tag);
  VXTrinket* getTrinket(int32_t tag);
  int32_t trinketOffsetZ(int32_t tag);
  int32_t trinketOffsetZ(VXTrinket* child);
  void setTrinketOffsetZ(int32_t tag, int32_t zOffset);
  void removeTrinket(VXTrinket* child);
  void removeTrinkets(int32_t tag);
  void removeAllTrinkets();
  void fitToChildren(bool flag);
  void setCursor(VXCursor* c);
  void setDragCursor(VXCursor* c);

  int32_t childCount() const { return children_.count(); }
  VXTrinket* hoveredChild() const { return hovered_ ? hovered_->trinket() : nullptr; }
  VXTrinket* pressedChild() const { return pressed_ ? pressed_->trinket() : nullptr; }
  bool isBorrowed(VXTrinket* child);
  bool mouseOver() const { return mouseOver_ != 0; }

  int32_t trackingMode = 0;  // a click starts or ends click-to-carry
  std::string userData;
  bool hasUserData = false;

 private:
  static int32_t compareOffset(VXTrinketEntry* existing, VXTrinketEntry* added);
  VXTrinketEntry* makeEntry(VXTrinket* child, int32_t zOffset, int32_t tag);
  bool acceptsChild(VXTrinket* child);
  void adopt(VXTrinket* child);
  // The entry's child, or null after dropping an entry whose child is gone.
  VXTrinket* childOf(VXTrinketEntry* e);
  void dropEntry(VXTrinketEntry* e);
  bool unlinkEntry(VXTrinketEntry* e);
  void giveBack(VXTrinket* child);
  void releaseEntry(VXTrinketEntry* e, bool refit);
  VXTrinketEntry* entryOf(VXTrinket* child);
  template <class F>
  void eachChild(F&& f);
  VXTrinketEntry* topmostAt(const VXPoint& p, bool fromTop, bool acceptsOnly);
  void recomputePrecision();
  void collectDirty();
  void hoverChildren();
  void refreshChildCursor();
  VXPoint messagePoint() const;
  VXPoint mouseNow(uint32_t* buttons = nullptr) const;

  int32_t ownMouseDown();
  int32_t ownMouseUp();
  int32_t ownMouseMove();
  int32_t ownDoubleClick();

  // Script members.
  int32_t getHeightProp(VXWord w);
  int32_t getWidthProp(VXWord w);
  int32_t setCorralledProp(VXWord w);
  int32_t getCorralledProp(VXWord w);
  int32_t setTrackingProp(VXWord w);
  int32_t getTrackingProp(VXWord w);
  int32_t setUserDataProp(VXWord w);
  int32_t getUserDataProp(VXWord w);
  int32_t setXProp(VXWord w);
  int32_t getXProp(VXWord w);
  int32_t setYProp(VXWord w);
  int32_t getYProp(VXWord w);
  int32_t addTrinketMethod();
  int32_t placeMethodMulti();
  int32_t offsetMethodMulti();
  int32_t removeTrinketsMethod();

  int32_t mouseOver_ = 0;
  VXList<VXTrinketEntry> borrowed_;
  VXList<VXTrinketEntry> children_;
  VXTrinketEntry* hovered_ = nullptr;
  VXTrinketEntry* pressed_ = nullptr;
  VXRegion region_;
  bool refitPending_ = false;  // an entry was dropped; refit at the next tick
};

// Calls f(entry, child) for every child from the bottom, skipping (and
// dropping) entries whose child is gone; f may add or remove children.
template <class F>
void VXMultiTrinket::eachChild(F&& f) {
  children_.forEach([&](VXTrinketEntry* e) {
    if (VXTrinket* c = childOf(e)) f(e, c);
  });
}

// Keeps the script class "VXMultiTrinket" in a program that creates it only by name.
void vxLinkMultiTrinketClass();
