// The device screens' place in the program: the script class RTollbeck, and
// the hooks that tie the device and its widgets to the game shell (sounds,
// palettes, the pause dialog, the cursors InstallCursors hands out).
#pragma once

// Called by installActivities, once before the game starts. The pause
// handler is taken back when the shell is torn down.
void installDevice();
