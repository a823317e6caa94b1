// The frame window procedure: application messages to VXApp operations.
#pragma once

#include <cstdint>

#include "host/messages.h"

intptr_t vxFrameWindowProc(host::WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam);

// Steps the child windows add around activation (none until they exist).
void vxFrameAfterActivation();
void vxFrameBeforeDeactivation();
void flushCaptureOnDeactivate();

// The child-window layer installs these to take part in activation.
struct VXFrameHooks {
  void (*afterActivation)() = nullptr;
  void (*beforeDeactivation)() = nullptr;
  void (*releaseEngineCapture)() = nullptr;
  // The input module sees every frame message first (keys, mouse routing to
  // the active engine window, focus, menu commands): true when it handled the
  // message, with its result.
  bool (*message)(host::WindowId w, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) = nullptr;
};
extern VXFrameHooks gFrameHooks;
