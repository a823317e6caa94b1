// The script class RDialog and the shell's pause dialog as an RDialog.
#include "activities/dialog/Dialogs.h"

#include <string>

#include "activities/dialog/RDialog.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/GameCursors.h"
#include "game/PauseDialog.h"

namespace {

// backgroundResourceID z (decimal; "" gives 0).
RObject* makeDialog() {
  if (!VXTrinketWindow::defaultWindow) return nullptr;
  const std::string background = RArgList::next(), z = RArgList::next();
  return new RDialog(vxTextInt(background.c_str()), vxTextInt(z.c_str()), nullptr, VXTrinketWindow::defaultWindow);
}

RClass gDialogClass("RDialog", makeDialog);

// The shell's view of the dialog; deleting it deletes the dialog, which the
// shell does from inside the dialog's callback.
class PictureDialog final : public PauseDialog {
 public:
  PictureDialog(int32_t background, int32_t z, const VXFunctor* callback)
      : dialog_(new RDialog(background, z, callback, VXTrinketWindow::defaultWindow)) {}
  ~PictureDialog() override { delete dialog_; }
  void setScreenCursor(int32_t id) override { dialog_->setScreenCursor(id); }
  void addGraphic(int32_t id) override { dialog_->addGraphic(id); }
  bool addButton(int32_t id, int32_t value) override { return dialog_->addButton(id, value); }

 private:
  RDialog* dialog_;
};

PauseDialog* makePictureDialog(int32_t background, int32_t z, const VXFunctor* callback) {
  // Without a stage there is nothing to show it on: the recording stand-in
  // answers, and the shell asks through its box.
  if (!VXTrinketWindow::defaultWindow) return new RDialogStub(background, z);
  return new PictureDialog(background, z, callback);
}

}  // namespace

void installDialogs() {
  static const void* volatile keep = &gDialogClass;
  (void)keep;
  RDialog::setCursorLookup(cursorById);
  setPauseDialogMaker(makePictureDialog);
}
