// The game's shell: the application object with its frame window and the
// stage, the application's close and activation handlers, the pause dialog,
// the wait cursor during screen transitions, and the exit movie.
#pragma once

#include <cstdint>

#include "platform/draw/VXColor.h"
#include "platform/core/VXGeometry.h"

class VXTransitionWindow;

// The 640x480 stage centred on a screen of that size (integer halves).
VXRect stageRectForScreen(int32_t screenWidth, int32_t screenHeight);

// Creates the application (display mode 3 or 5) and the stage (640x480,
// centred, showing its 672x512 canvas from (16, 16)) and installs the
// handlers; false when no frame window could be made (nothing is left).
bool buildShell(int32_t displayMode);
// The first loop until quit; then every wave sound stopped and the device
// closed; then the exit movie in a second loop when it plays. Returns the
// exit status: 0, or the failure the first loop quit with (then no movie).
int runShell();
// Pause handler, pause dialog, wait cursor, stage, application, in that order.
void teardownShell();

VXTransitionWindow* shellStage();   // null before buildShell and after teardownShell
bool pauseDialogShown();
bool exitMoviePlaying();

// What asked for the pause dialog: the window's close request, Escape, or
// anything else (the device screens).
enum class PauseCause { CloseRequest, Escape, Other };
// Opens the pause dialog (nothing when it is shown). When the dialog cannot
// show its buttons, a host box asks Quit or Continue instead; Return, Escape
// and its close button continue. When no box can be shown at all, only a
// close request quits; the reason goes to the terminal.
void showPauseDialog(PauseCause cause = PauseCause::Other);
void onPauseDialogButton(int32_t value);   // 4113 quits, any other value resumes
void onAppActivated();
void onAppDeactivated();
void shellKeyHook();
void endExitMovie();
void showStageWaitCursor();
void restoreStageCursor();
// The palette highlight as the display classes call it.
void highlightPalette(VXColor* colours, int32_t flag);

constexpr int32_t kPauseQuit = 4113, kPauseResume = 4114;
