// Installs the hooks of every layer, in the order of the module table.
#include "app/Wiring.h"

#include "activities/anim/AnimActivities.h"
#include "activities/backpack/Backpack.h"
#include "activities/character/CharacterActivities.h"
#include "activities/data/DataActivities.h"
#include "activities/device/DeviceActivities.h"
#include "activities/dialog/Dialogs.h"
#include "activities/map/MapActivities.h"
#include "activities/puzzle/Activities.h"
#include "activities/puzzle/RAnswer.h"
#include "activities/puzzle/RContainer.h"
#include "game/SoundCommands.h"
#include "platform/files/VXAppIcon.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/files/VXResLibrary.h"
#include "platform/files/VXSearchPath.h"
#include "platform/files/VXSystemSound.h"
#include "platform/font/VXTextDraw.h"
#include "platform/input/VXFrameInput.h"
#include "platform/input/VXMenu.h"
#include "platform/sound/VXWaveMixer.h"

namespace app {

void installModules() {
  // The module table: Application (no hooks of its own), SystemServices,
  // WaveSound, ResourceLibraryStreams, FileStreams, SearchPath,
  // ResourceLibraries, Menus.
  vxInstallSystemServicesModule();
  vxInstallWaveSoundModule();
  vxInstallResourceLibraryStreamsModule();
  vxInstallFileStreamsModule();
  vxInstallSearchPathModule();
  vxInstallResourceLibrariesModule();
  vxInstallMenus();
  // Canvases draw text through the font layer; the frame takes keys, cursors
  // and menus through the input layer.
  vxInstallFontHooks();
  vxInstallInput();
  // The frame window takes the program's own icon.
  vxInstallAppIcon();
  // The activity classes: their commands and cursors reach the game shell.
  installActivities();
  // The picture dialog (the pause dialog too), the backpack and its actions,
  // and the in-game device with its hooks and cursors.
  installDialogs();
  installBackpack();
  installDevice();
  // Answers and containers play their sounds through the game's sound commands.
  RAnswer::setPlaySoundHook(playSoundResource);
  RAnswer::setStopSoundHook(killSoundResource);
  RContainer::setPlaySoundHook(playSoundResource);
  RContainer::setStopSoundHook(killSoundResource);
  // The data activities' classes and the dataset bank's resource loader.
  installDataActivities();
  // The map path's class and its action in the game's action registry.
  installMapActivities();
  // The script animation, its cursors, and the actions that drive animations.
  installAnimActivities();
  // The talking characters: their class, actions, cursors and speech hooks.
  installCharacterActivities();
}

}  // namespace app
