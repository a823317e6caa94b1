// The script class RBackPack and the backpack's hooks and actions.
#include "activities/backpack/Backpack.h"

#include "activities/backpack/BackPackActions.h"
#include "activities/backpack/RBackPack.h"
#include "engine/object/RClass.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/GameCursors.h"
#include "game/SoundCommands.h"
#include "game/actions/ActionRegistry.h"

namespace {

// No arguments: the backpack on the stage.
RObject* makeBackPack() { return VXTrinketWindow::defaultWindow ? new RBackPack : nullptr; }

RClass gBackPackClass("RBackPack", makeBackPack);

}  // namespace

void installBackpack() {
  static const void* volatile keep = &gBackPackClass;
  (void)keep;
  RBackPack::setCursorLookup(cursorById);
  RBackPack::setPlaySoundHook(playSoundResource);
  RBackPack::setStopSoundHook(killSoundResource);
  registerBackPackActions();
}
