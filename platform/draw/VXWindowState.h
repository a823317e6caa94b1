// The child windows' shared state and internal steps (not for other modules).
#pragma once

#include <cstdint>
#include <vector>

#include "host/messages.h"
#include "host/types.h"
#include "platform/core/VXList.h"
#include "platform/draw/VXWindow.h"

struct VXWindowStatics {
  VXList<VXWindow> modal_layer, normal;  // the last node is the topmost window
  VXWindow* active = nullptr;
  VXWindow* modal = nullptr;
  VXWindow* captureHolder = nullptr;
  bool engineCapture = false;
  // Child system commands in progress.
  bool moveSizeAllowed = false, restoringFromMinimised = false, maximisingFromMinimised = false;
  bool classRegistered = false;
  int classRegistrations = 0;
  // The open system menu: its window and the item under the mouse.
  VXWindow* menuOwner = nullptr;
  int32_t menuHot = -1;
  // The frame buffer under the open menu (frame coordinates), put back when it closes.
  host::Rect menuSavedRect;
  std::vector<uint8_t> menuSaved;
};
VXWindowStatics& vxWindowStatics();

struct VXWindowImpl {
  static void notifyActivation(VXWindow* w);
  static void notifyDeactivation(VXWindow* w);
  static void restack();
  static void afterMinimise(VXWindow* w);
  static void routeMouse(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
  static intptr_t sysCommand(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
  // A press on the border or caption (client coordinates): the boxes' commands
  // and the system menu; false when it was none of them.
  static bool captionPress(VXWindow* w, VXPoint p);
  // Mouse messages while the window's system menu is open.
  static void trackSystemMenu(VXWindow* w, uint32_t msg, intptr_t lparam);
};
