// Keeps RTollbeck in the program and installs the device's hooks.
#include "activities/device/DeviceActivities.h"

#include "activities/device/RTollbeck.h"
#include "activities/dialog/RDialog.h"
#include "engine/stage/VXTrinketWindow.h"
#include "activities/device/TollbeckWidgets.h"
#include "game/GameCursors.h"
#include "game/GameShell.h"
#include "game/LoaderHooks.h"
#include "game/ShellSeams.h"
#include "game/SoundCommands.h"

namespace {

// Ties the script name to the factory, which takes its operands from RArgList and may return null.
RClass gTollbeckClass("RTollbeck", RTollbeck::create);

int32_t openPauseDialog(VXWord) {
  showPauseDialog(PauseCause::Other);
  return 0;
}

void playOptionClick(int32_t id) { playSoundById(id); }

// Needed because the shared handler outlasts the last device: the destructor leaves it set.
void clearPauseHandler() { RTollbeck::setPauseHandler(nullptr); }

}  // namespace

VXTrinket* makeLevelDialog(int32_t background, const VXFunctor* callback) {
  // Checked before anything is allocated, so a missing stage leaves nothing to free.
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!stage) return nullptr;
  auto* dialog = new RDialog(background, 0, callback, stage);
  dialog->setScreenCursor(4061);
  dialog->addGraphic(4111);
  dialog->addButton(4113, 4113);
  dialog->addButton(4114, 4114);
  return dialog;
}

void installDevice() {
  // These hooks are static and must be set before the first device exists: its constructor already
  // shows a screen and plays sound 31, and without a play hook a sound counts as finished at once.
  RTollbeck::setPlaySoundHook(playSoundResource);
  RTollbeck::setStopSoundHook(killSoundResource);
  RTollbeck::setPaletteLoader(loadPaletteById);
  RTollbeck::setPaletteHighlightHook(highlightPalette);
  VXStaticFunctor pause(openPauseDialog);
  RTollbeck::setPauseHandler(&pause);
  shellSeams().clearDevicePauseHandler = clearPauseHandler;
  TollbeckOptionGroup::setClickSoundHook(playOptionClick);
  TollbeckLevelPanel::setConfirmMaker(makeLevelDialog);
  // Until a cursor arrives, RTollbeck::defaultCursor falls back to VXTrinket's default cursor.
  setCursorInstaller("RTollbeck button cursor", &RTollbeck::setDefaultCursor);
  setCursorInstaller("device screens' option buttons, cursor", &TollbeckOptionGroup::setDefaultCursor);
  setCursorInstaller("device screens' option buttons, drag cursor", &TollbeckOptionGroup::setDefaultDragCursor);
}
