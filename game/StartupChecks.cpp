// Gathering the machine's facts and running the checks with real messages.
#include "game/StartupChecks.h"

#include "game/CheckDialogs.h"
#include "game/Settings.h"
#include "platform/core/VXApp.h"
#include "platform/draw/VXDisplayMode.h"
#include "platform/core/VXSystem.h"
#include "platform/sound/VXWaveSound.h"

// Collects the facts from the sound probe, the screen and the settings, and hands them to the
// check table together with the real dialogs. Only when the table allows the start do the display
// mode and the two DirectDraw flags, which are opposites of each other, get new values.
SystemFacts gatherSystemFacts() {
  SystemFacts f;
  f.processorIs386 = false;
  f.availableVirtualBytes = UINT64_MAX;
  f.soundDeviceOpens = VXWaveSound::probeDevice(true);
  VXRect screen;
  screenRect(screen, 0);
  f.screenWidth = screen.width();
  f.screenHeight = screen.height();
  f.bitsPerPixel = screenBitsPerPixel();
  f.useDirectDraw = readSettingInt("UseDirectDraw");
  f.directDrawPresent = true;
  // The mode is probed only when the setting asks for DirectDraw; otherwise the fact is false
  // without a probe.
  f.directDrawModeOffered = f.useDirectDraw != 0 && probeDirectDraw(640, 480, 8);
  f.displayFullScreen = readSettingInt("DisplayFullScreen");
  return f;
}

bool runSystemChecks(const SystemFacts& facts, int32_t& displayMode) {
  CheckDialogs dialogs{showFatalMessage, askToContinue};
  CheckResult r = runSystemChecks(facts, dialogs);
  if (!r.mayStart) return false;
  displayMode = r.displayMode;
  gDirectDrawRequested = r.directDraw;
  gDirectDrawDeclined = !r.directDraw;
  return true;
}

bool runSystemChecks(int32_t& displayMode) { return runSystemChecks(gatherSystemFacts(), displayMode); }
