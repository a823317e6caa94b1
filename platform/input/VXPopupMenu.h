// VXPopupMenu: a menu shown at the mouse inside an engine window. Its command
// reaches it through the window's command message; the popup is deleted on
// the idle pass after it was tracked.
#pragma once

#include <cstdint>

#include "platform/core/VXGeometry.h"
#include "platform/input/VXMenu.h"

class VXWindow;
class VXIdleTask;

class VXPopupMenu : public VXMenu {
 public:
  VXPopupMenu();
  // From a platform menu and its sub-menus; item texts keep 64 characters.
  explicit VXPopupMenu(const VXMenuSpec& spec);
  ~VXPopupMenu() override;

  // Records the popup as the one tracked last, shows it at the point (window
  // client coordinates) and hands its deletion to the next idle pass (at once
  // when there is no application). The caller must not use it afterwards.
  void track(VXWindow* window, const VXPoint& point, bool rightButton);

  // Offers a menu command that came to a window to the popup tracked last.
  static bool dispatchTracked(int32_t commandId);
  static VXPopupMenu* trackedLast();

  // Where the platform shows a popup and lets the user choose: the model has
  // no native popup, so this hook (tests) may answer with a command id, which
  // is posted to the window as a menu command; -1 chooses nothing.
  using TrackHook = int32_t (*)(VXPopupMenu* popup, const VXPoint& screenPoint, bool rightButton);
  static void setTrackHook(TrackHook hook);

 private:
  static int32_t reap(VXWord popup);

  VXIdleTask* reaper_ = nullptr;  // the pending deletion, cancelled when deleted earlier
};

// Installs the hook that hands engine windows' menu commands to the popup
// tracked last (static initialisation does it when this unit is linked).
bool vxInstallPopupMenus();
