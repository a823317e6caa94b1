// The pause dialog as the shell sees it: a dialog made with a background, a
// z and a callback on the default trinket window, given a screen cursor, a
// graphic and two buttons. The dialog class of the game's script classes
// makes it through the maker slot; until it is installed, a recording
// stand-in (RDialogStub) answers, which shows nothing and so can never show
// its buttons: the shell then asks through a host box instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VXFunctor;

class PauseDialog {
 public:
  virtual ~PauseDialog() = default;
  virtual void setScreenCursor(int32_t id) = 0;
  virtual void addGraphic(int32_t id) = 0;
  // False when the button's picture cannot be shown.
  virtual bool addButton(int32_t id, int32_t value) = 0;
};

using PauseDialogMaker = PauseDialog* (*)(int32_t background, int32_t z, const VXFunctor* callback);
void setPauseDialogMaker(PauseDialogMaker maker);   // null: the stand-in
PauseDialog* makePauseDialog(int32_t background, int32_t z, const VXFunctor* callback);

// The stand-in records every call, one text a call ("make 4122 20000",
// "cursor 4061", "graphic 4111", "button 4113 4113", "delete").
class RDialogStub final : public PauseDialog {
 public:
  RDialogStub(int32_t background, int32_t z);
  ~RDialogStub() override;
  void setScreenCursor(int32_t id) override;
  void addGraphic(int32_t id) override;
  bool addButton(int32_t id, int32_t value) override;

  static std::vector<std::string>& calls();
};
