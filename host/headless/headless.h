// Test controls of the headless backend: a settable clock, injected input,
// scripted message boxes, and counters of what the program asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host::headless {

void setNowMs(uint64_t ms);
void advanceMs(uint64_t ms);

// Input, in frame client coordinates, through the same translator as SDL.
void keyDown(uint32_t vk, uint32_t scan, uint32_t mods = 0, bool repeat = false);
void keyUp(uint32_t vk, uint32_t scan, uint32_t mods = 0);
void text(const std::string& utf8, uint32_t mods = 0);
void mouseMove(int32_t x, int32_t y);
void mouseDown(int32_t x, int32_t y, int button = 0);
void mouseUp(int32_t x, int32_t y, int button = 0);
void mouseLeave();   // the pointer left the window
void focus(bool gained);
void closeRequest();
void quitRequest();
void minimize();
void restore();

// Runs after every present, which the loop makes at the end of each pass:
// the place for a test's replay of input and clock steps (cleared by init).
void afterPresent(std::function<void()> step);

// Message boxes: answered by the function with a button index (default: the
// box's default button); a negative answer plays a box that cannot be shown.
struct BoxRecord {
  std::string text, caption;   // the text as shown (wrapped)
  uint32_t flags;
  std::vector<std::string> buttons;
  int defaultIndex = 0, escapeIndex = 0;   // the buttons Return and Escape (or the close box) press
};
using BoxAnswer = std::function<int32_t(const BoxRecord&)>;
void answerBoxes(BoxAnswer answer);
const std::vector<BoxRecord>& boxes();
void forgetBoxes();  // empties boxes() (long runs such as fuzzing)

// The frame icon the backend was last given (empty before any): w x h
// pixels 0xAARRGGBB, row by row.
struct IconRecord {
  int32_t w = 0, h = 0;
  std::vector<uint32_t> argb;
};
const IconRecord& frameIcon();

// How often the program blocked waiting for a message (the wait returns at once).
int blockingWaits();
// How often an idle pass ended in a wait for input, and how long the last one
// would have slept on the real backend (headless never sleeps).
int idleWaits();
uint32_t lastIdleWaitMs();
// Whether the backend was asked to raise the frame, and how often.
int raiseCount();
// The screen size the backend reports (default 640x480).
void setScreenSize(int32_t w, int32_t h);
void setScreenBitsPerPixel(int32_t bits);

}  // namespace host::headless
