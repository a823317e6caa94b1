// The input side of the frame window procedure: keys become engine key
// events for the active engine window, frame mouse messages go to that window
// in its own coordinates, the current cursor hears when the pointer leaves the
// picture, and focus, set-cursor and menu messages are served.
#pragma once

#include <cstdint>

#include "host/messages.h"

// Handles one frame message; false leaves it to the frame's own handling.
bool vxFrameInputMessage(host::WindowId frame, uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result);

// Installs the frame input, cursor, menu and popup menu hooks. Static
// initialisation of each unit does the same when it is linked; a program
// calls this once at start-up to be sure all of them are.
void vxInstallInput();
