// The input state event handlers read: the current message, its mouse point
// (through an optional correction hook), modifier keys, and input flushing.
#pragma once

#include <cstdint>

#include "host/messages.h"
#include "platform/core/VXGeometry.h"

using VXMessage = host::Message;
using VXMousePointHook = void (*)(VXPoint&);

void currentMessage(VXMessage& out);
const VXMessage& currentMessage();
void setCurrentMessage(const VXMessage& m);
uintptr_t currentMessageWParam();
void currentMousePoint(VXPoint& out);   // mouse messages: the point, else (0, 0); then the hook

VXMousePointHook setMousePointHook(VXMousePointHook hook);  // returns the previous hook
VXMousePointHook mousePointHook();

// Modifier state stored with the current message.
bool isAltDown();
bool isShiftDown();
bool isCtrlDown();

// Drops queued mouse and key messages and releases the engine's mouse capture.
void flushInput();

// The engine's mouse-capture release, installed by the child windows.
void setCaptureReleaser(void (*release)());
