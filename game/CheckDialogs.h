// What the start-up checks show: the program's own "TEXT" messages, the
// fatal message box and the warning that may be silenced for good.
#pragma once

#include <cstdint>
#include <string>

// Copies message id (at most 1023 characters, up to its terminating zero)
// into out and returns its length. A missing message reads "TEXT resource
// %d not found.", one that cannot be loaded "TEXT resource %d not loaded.".
int32_t loadTextResource(int32_t id, std::string& out);

// Message id in a box with the stop icon; returns when it is closed.
void showFatalMessage(int32_t id);

// The warning textId with the buttons Continue, Quit and "Continue, don't
// ask again", unless the world port's global switchName reads 0 (silenced).
// The third button sets the switch to "0". True for either Continue.
bool askToContinue(int32_t textId, int32_t labelId, const char* switchName);

// The buttons of the warning, in the order the box shows them.
enum WarningButton : int32_t { kWarningContinue = 0, kWarningQuit = 1, kWarningSilence = 2 };
