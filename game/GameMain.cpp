// gameMain: every game service started in a fixed order, the shell built
// and run, then the services torn down in a fixed order with the player
// data file written last (also after a failed check).
#include "game/GameMain.h"

#include "engine/movie/RSmackerMovie.h"
#include "engine/object/RClass.h"
#include "engine/stock/RPreData.h"
#include "engine/transition/VXMultiTrinket.h"
#include "engine/script/VXRandom.h"
#include "engine/stock/VXStockClasses.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/ContentDiscovery.h"
#include "game/FontCache.h"
#include "game/GameShell.h"
#include "game/GlobalCommands.h"
#include "game/RScenePort.h"
#include "game/RWorldPort.h"
#include "game/Settings.h"
#include "game/ShellSeams.h"
#include "game/SoundCommands.h"
#include "game/actions/ActionRegistry.h"
#include "game/actions/Retire.h"
#include "game/StartupChecks.h"
#include "host/clock.h"
#include "host/paths.h"
#include "platform/core/VXEntry.h"

namespace {

// Steps 12 to 16: what the run started, stopped again.
void stopServices() {
  shutdownCommands();
  FontCache::shutdown();
  RScenePort::shutDown();
  if (shellSeams().stopAllSounds) shellSeams().stopAllSounds();
  shutdownContent();
  teardownShell();
}

// Steps 5 to 16; the exit status of the run.
int runGame(int32_t displayMode) {
  // Classes that scripts create only by name stay in the program; class
  // libraries load from the current directory only, area-level files live in
  // the data directory.
  vxLinkStockClasses();
  vxLinkMultiTrinketClass();
  RClass::setLibraryDirectory(host::currentDirectory());
  RPreData::setDataDirectory(dataDirectory());
  VXRandom::seed(static_cast<uint32_t>(host::nowMs()));
  discoverContent();
  int status = 1;

  if (buildShell(displayMode)) {
    installSoundHooks();
    bool started = registerGlobalCommands();
    RScenePort::installTimerTask();
    if (started) {
      status = runShell();
    }
  }
  stopServices();
  return status;
}

}  // namespace

int gameMain() {
  registerLeafActions();
  // The device screens take the palette highlight when they join the build.
  VXTransitionWindow::setPaletteHighlightHook(highlightPalette);
  RSmackerMovie::paletteHighlightHook = highlightPalette;
  RWorldPort::setDataFilePath(dataFilePath());
  RWorldPort::startUp();
  int32_t displayMode = 3;
  int status = runSystemChecks(displayMode) ? runGame(displayMode) : 1;
  freeRetired();
  ActionRegistry::clear();
  RWorldPort::shutDown();
  return status;
}
