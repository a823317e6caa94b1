// The device screens' place in the program: the script class RTollbeck, and
// the hooks that tie the device and its widgets to the game shell (sounds,
// palettes, the pause dialog, the cursors InstallCursors hands out).
#pragma once

#include <cstdint>

// Called by installActivities, once before the game starts. The pause
// handler is taken back when the shell is torn down.
void installDevice();

class VXFunctor;
class VXTrinket;
// The level panels' confirmation: a dialog over the background given, with
// the screen cursor 4061, the graphic 4111 and the buttons 4113 (yes) and
// 4114 (no), calling back with the pressed one's value. Null without a stage.
VXTrinket* makeLevelDialog(int32_t background, const VXFunctor* callback);
