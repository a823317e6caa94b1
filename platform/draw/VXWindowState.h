// The child windows' shared state and internal steps (not for other modules).
#pragma once

#include "host/messages.h"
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
};
VXWindowStatics& vxWindowStatics();

struct VXWindowImpl {
  static void notifyActivation(VXWindow* w);
  static void notifyDeactivation(VXWindow* w);
  static void restack();
  static void afterMinimise(VXWindow* w);
  static void routeMouse(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
  static intptr_t sysCommand(VXWindow* w, uint32_t msg, uintptr_t wparam, intptr_t lparam);
};
