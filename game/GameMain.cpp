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
#include "game/RWorldPort.h"
#include "game/Settings.h"
#include "game/ShellSeams.h"
#include "game/StartupChecks.h"
#include "host/clock.h"
#include "host/paths.h"
#include "platform/core/VXEntry.h"
#include "platform/files/VXAppIcon.h"
#include "platform/input/VXFrameInput.h"
#include "platform/font/VXTextDraw.h"

namespace {

std::vector<std::string>& steps() {
  static std::vector<std::string> s;
  return s;
}

void step(const char* name) { steps().push_back(name); }

// Steps 12 to 16: what the run started, stopped again.
void stopServices() {
  step("shutdownCommands");
  shutdownCommands();
  step("FontCache::shutdown");
  FontCache::shutdown();
  step("RScenePort::shutDown");
  step("stopAllSounds");
  if (shellSeams().stopAllSounds) shellSeams().stopAllSounds();
  step("shutdownContent");
  shutdownContent();
  step("teardownShell");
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
  step("seedRandom");
  VXRandom::seed(static_cast<uint32_t>(host::nowMs()));
  step("discoverContent");
  discoverContent();
  int status = 1;
  step("buildShell");
  // Keys, cursors, menus and text drawing reach the frame through hooks.
  vxInstallInput();
  vxInstallFontHooks();
  vxInstallAppIcon();
  if (buildShell(displayMode)) {
    step("installSoundHooks");
    step("registerGlobalCommands");
    bool started = registerGlobalCommands();
    step("installTimerTask");
    if (started) {
      step("run");
      runShell();
      status = 0;
    }
  }
  stopServices();
  return status;
}

}  // namespace

const std::vector<std::string>& gameMainSteps() { return steps(); }

int gameMain() {
  steps().clear();
  // The device screens take the palette highlight when they join the build.
  step("installPaletteHighlight");
  VXTransitionWindow::setPaletteHighlightHook(highlightPalette);
  RSmackerMovie::paletteHighlightHook = highlightPalette;
  step("setDataFilePath");
  RWorldPort::setDataFilePath(dataFilePath());
  step("RWorldPort::startUp");
  RWorldPort::startUp();
  step("runSystemChecks");
  int32_t displayMode = 3;
  int status = runSystemChecks(displayMode) ? runGame(displayMode) : 1;
  step("ActionRegistry::clear");
  step("RWorldPort::shutDown");
  RWorldPort::shutDown();
  return status;
}
