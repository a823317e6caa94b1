// Message boxes (alerts). Flags and results use the classic numbering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

enum : uint32_t {
  kMbOk = 0x0, kMbOkCancel = 0x1, kMbAbortRetryIgnore = 0x2, kMbYesNoCancel = 0x3, kMbYesNo = 0x4,
  kMbRetryCancel = 0x5, kMbTypeMask = 0xF,
  kMbIconError = 0x10, kMbIconQuestion = 0x20, kMbIconWarning = 0x30, kMbIconInfo = 0x40,
  kMbSystemModal = 0x1000, kMbTaskModal = 0x2000,
};
enum : int32_t { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

// The text of every box is shown wrapped to lines of at most this many
// characters (about 540 pixels in the boxes' font), so that no box is wider
// than the smallest screen the game runs on.
inline constexpr size_t kBoxColumns = 60;

// Lines longer than kBoxColumns broken at spaces; a word longer than a line
// is cut. Line breaks already in the text stay.
std::string wrapBoxText(const std::string& text);

// Shows a modal box and returns the pressed button's id. Without a display
// the text goes to stderr and the default (first) button is returned.
int32_t messageBox(const std::string& text, const std::string& caption, uint32_t flags);

// A box with buttons of our own; returns the index of the pressed button.
// Return presses defaultIndex; Escape and the close box press escapeIndex
// (-1: the default button). When no box can be shown, the text and the reason
// go to stderr and the result is -1.
int32_t choiceBox(const std::string& text, const std::string& caption,
                  const std::string* buttons, int count, int defaultIndex, int escapeIndex = -1);

}  // namespace host
