// RDialog: the modal picture dialog. A composite on the stage of a
// background picture (z offset 0), decorative graphics (1), a hot spot over
// the whole canvas that swallows every click missing a button (2) and picture
// buttons (3). While it exists the window has no key handler. A press
// records the button, sends "buttonPressed" and then calls the owner's
// callback with the button's value; the owner closes the dialog by deleting
// it, usually from inside that callback.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/transition/VXMultiTrinket.h"

class RPButton;
class VXCursor;
class VXTrinketWindow;

class RDialog : public VXMultiTrinket {
 public:
  // A missing background picture is left out. The callback (cloned) is
  // invoked with the pressed button's value; null: none.
  RDialog(int32_t backgroundId, int32_t z, const VXFunctor* callback, VXTrinketWindow* window);
  ~RDialog() override;  // gives the window its key handler back

  RObject* clone() const override { return nullptr; }
  // Only the dialog's own members, none of the composite's.
  void registerBindings() override;

  // False (nothing added) when the picture does not load.
  bool addButton(int32_t resourceId, int32_t value);
  void addGraphic(int32_t resourceId);
  // The cursor of the pictures and buttons shown so far, and of every button
  // added later; nothing is set without the lookup or for id 0.
  void setButtonCursor(int32_t cursorId);
  // The cursor over the rest of the canvas (the hot spot).
  void setScreenCursor(int32_t cursorId);

  // The value of the last pressed button; false before any press.
  bool selectedValue(int32_t& value) const;
  int32_t buttonCount() const { return static_cast<int32_t>(buttons_.size()); }

  static void setCursorLookup(VXCursor* (*lookup)(int32_t id)) { cursorLookup_ = lookup; }

 private:
  struct Button {
    RPButton* button;
    int32_t value;
  };
  int32_t onButton(VXWord index);
  void giveCursor(VXTrinket* t, VXCursor* c);
  int32_t getSelected(VXWord w);
  int32_t addButtonMethod();
  int32_t addGraphicMethod();
  int32_t setButtonCursorMethod();
  int32_t setScreenCursorMethod();

  int32_t nextTag_ = 0;
  VXFunctor* savedKeyHandler_ = nullptr;
  VXFunctor* callback_ = nullptr;
  int32_t selected_ = -1;  // index into buttons_
  uint16_t buttonCursorId_ = 0;
  std::vector<Button> buttons_;
  static VXCursor* (*cursorLookup_)(int32_t id);
};
