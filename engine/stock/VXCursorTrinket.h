// VXCursorTrinket and VXAnimCursor: mouse cursors drawn as top-layer display
// objects of the stage, so they can be animated and use the stage palette.
// A cursor trinket is also a VXCursor: while it is selected, the stage's move
// hook carries its picture with the mouse (hot spot on the mouse point) and
// the system cursor is hidden; off the stage canvas the picture goes and the
// system cursor comes back, as it does when the pointer leaves the window or
// moves onto the bars beside the scaled stage. VXAnimCursor shows a playing
// animation instead, from an "ASEQ" resource of "cursors.rsc" or from a
// given stream; when the animation cannot be read, the system arrow stays in
// its place.
#pragma once

#include <cstdint>

#include "engine/stage/VXTrinket.h"
#include "platform/input/VXCursor.h"

class VXAnimation;
class VXIStream;
struct VXStageEvent;

class VXCursorTrinket : public VXTrinket, public VXCursor {
 public:
  explicit VXCursorTrinket(VXTrinketWindow* window);
  // Also removes the stage's move hook when it still points at this object.
  ~VXCursorTrinket() override;

  RObject* clone() const override { return nullptr; }  // cursor trinkets are not copied

  virtual void moveToPoint(const VXPoint* point, bool force);
  virtual void followMouseEvent(const VXStageEvent* event);

  // The cursor side.
  void select(VXWndCanvas* canvas) override;
  void deselect() override;
  void track() override;
  void refresh() override;
  void hide() override;
  void show() override;
  // The picture goes at once; the next move back onto the stage brings it back.
  void pointerLeft() override;

  void setHotspot(const VXPoint* hotspot);
  const VXPoint& hotspot() const { return hotspot_; }
  void setShown(bool show);
  bool containsPoint(const VXPoint* point);

  // The picture's visibility (the animated cursor's is its animation's).
  virtual void showPicture(int32_t visible) { VXTrinket::setVisible(visible); }
  virtual int32_t pictureShown() { return VXTrinket::isVisible(); }
  // Whether there is a picture to show; without one the system arrow is
  // shown wherever the picture would be.
  virtual bool hasPicture() const { return true; }

 protected:
  // The destructor's cursor part, for a derived destructor that must run it
  // while the whole object still exists.
  void leaveAsCursor();

 private:
  void mousePosition(VXPoint& p) const;
  VXPoint hotspot_;
  bool left_ = false;
  bool pointerOut_ = false;  // the pointer left the picture: the next move decides afresh
};

class VXAnimCursor : public VXCursorTrinket {
 public:
  // Resource |id| of type "ASEQ" in "cursors.rsc".
  VXAnimCursor(int32_t id, VXTrinketWindow* window);
  VXAnimCursor(VXIStream* stream, VXTrinketWindow* window);
  ~VXAnimCursor() override;

  // The stream a cursor of that id reads (caller owns it).
  static VXIStream* openCursorStream(int32_t id);

  void attach(VXIStream* stream);
  VXAnimation* animation() const { return animation_; }

  // Forwarded to the animation.
  VXRect& bounds() override;
  void setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void setBoundsRect(const VXRect& r) override;
  void offset(int32_t& dx, int32_t& dy) override;
  void invalidate() override;
  void invalidateRect(const VXRegion& region) override;
  void invalidateAll() override;
  void showPicture(int32_t visible) override;
  int32_t pictureShown() override;
  bool hasPicture() const override;   // false when the animation was refused
  void moveTo(int32_t x, int32_t y);
  void draw() override {}  // only the animation is drawn
  void setCorralled(int32_t flag);
  int32_t isCorralled() const;

 private:
  VXAnimation* animation_ = nullptr;
};
