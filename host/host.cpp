// Backend selection, the clock and message boxes over the current backend.
#include <cstdio>

#include "host/detail/backend.h"
#include "host/detail/sdl_services.h"
#include "host/clock.h"
#include "host/ending.h"
#include "host/host.h"
#include "host/msgbox.h"

namespace host {
namespace {
// Owns the current backend and passes clock, screen and message box calls on to it. init() clears
// window and ending state, then installs the chosen backend once it has been made; with none
// installed, the first call through backend() makes a headless one. Message boxes send wrapped
// text to showBox() and get a button index back, which messageBox() turns into a button id. The
// SDL side is reached through function hooks, so this code also works in programs without it.
std::unique_ptr<detail::Backend>& current() {
  static std::unique_ptr<detail::Backend> b;
  return b;
}
BackendKind g_kind = BackendKind::Headless;
}  // namespace

namespace detail {
Backend* backend() {
  if (!current()) current() = makeHeadlessBackend();
  return current().get();
}
void setBackend(std::unique_ptr<Backend> b) { current() = std::move(b); }
SdlServices& sdlServices() {
  static SdlServices s;
  return s;
}
DisplayHooks& displayHooks() {
  static DisplayHooks h;
  return h;
}
void Backend::present() {
  if (displayHooks().present) displayHooks().present(false);
}
}  // namespace detail

bool init(BackendKind kind) {
  // Both resets happen even if init() then returns false; the earlier backend and kind stay in
  // place in that case.
  detail::resetWindows();
  detail::resetEnd();
  std::unique_ptr<detail::Backend> b;
  if (kind == BackendKind::Sdl) {
    if (!detail::sdlServices().backend) {
      std::fprintf(stderr, "the SDL backend is not part of this program\n");
      return false;
    }
    b = detail::sdlServices().backend();
  } else {
    b = detail::makeHeadlessBackend();
  }
  if (!b) return false;
  g_kind = kind;
  detail::setBackend(std::move(b));
  return true;
}

void shutdown() {
  // Windows go before the backend. With the backend dropped first, any call to backend() during
  // the teardown would create a new headless one.
  if (WindowId f = frameWindow()) destroyWindow(f);
  detail::resetWindows();
  detail::setBackend(nullptr);
}

BackendKind backendKind() { return g_kind; }

uint64_t nowMs() { return detail::backend()->nowMs(); }
void sleepMs(uint32_t ms) { detail::backend()->sleepMs(ms); }
void idleWait(uint32_t ms) { detail::backend()->idleWait(ms); }

namespace {
// Names and ids run in the same order, so button i stands for ids[i]. The arrays are static
// because the caller uses the pointer after the return. An unlisted type gets a single OK.
const char* typeButtons(uint32_t type, int& count, const int32_t*& ids) {
  static const int32_t okIds[] = {kIdOk}, okCancelIds[] = {kIdOk, kIdCancel},
                       ariIds[] = {kIdAbort, kIdRetry, kIdIgnore}, yncIds[] = {kIdYes, kIdNo, kIdCancel},
                       ynIds[] = {kIdYes, kIdNo}, rcIds[] = {kIdRetry, kIdCancel};
  switch (type) {
    case kMbOkCancel: count = 2; ids = okCancelIds; return "OK\nCancel";
    case kMbAbortRetryIgnore: count = 3; ids = ariIds; return "Abort\nRetry\nIgnore";
    case kMbYesNoCancel: count = 3; ids = yncIds; return "Yes\nNo\nCancel";
    case kMbYesNo: count = 2; ids = ynIds; return "Yes\nNo";
    case kMbRetryCancel: count = 2; ids = rcIds; return "Retry\nCancel";
    default: count = 1; ids = okIds; return "OK";
  }
}
}  // namespace

// Breaks each line of the text into pieces of at most kBoxColumns bytes and keeps the line breaks
// already there, empty lines included. The width is counted in bytes, so text with multi-byte
// characters wraps earlier on screen.
std::string wrapBoxText(const std::string& text) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string::npos ? text.size() : nl;
    size_t pos = start;
    while (end - pos > kBoxColumns) {
      // The search starts one past the last column, so a word that exactly fills the line stays
      // whole: with a width of 10, "abcdefghij kl" breaks at index 10.
      size_t cut = text.rfind(' ', pos + kBoxColumns);
      // The backward search can run past the start of this piece into text already written; such a
      // hit counts as no space at all.
      if (cut == std::string::npos || cut <= pos) {
        // One word longer than a line: cut it, never inside a UTF-8 sequence.
        cut = pos + kBoxColumns;
        while (cut > pos + 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        out.append(text, pos, cut - pos);
        pos = cut;
      } else {
        // Spaces on both sides of the break are dropped, so neither piece ends or starts with
        // them.
        size_t last = cut;
        while (last > pos && text[last - 1] == ' ') --last;
        out.append(text, pos, last - pos);
        pos = cut;
        while (pos < end && text[pos] == ' ') ++pos;
      }
      out += '\n';
    }
    out.append(text, pos, end - pos);
    if (nl == std::string::npos) break;
    out += '\n';
    start = nl + 1;
  }
  return out;
}

int32_t messageBox(const std::string& text, const std::string& caption, uint32_t flags) {
  int count = 0;
  const int32_t* ids = nullptr;
  std::string names = typeButtons(flags & kMbTypeMask, count, ids);
  std::string buttons[3];
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    size_t nl = names.find('\n', pos);
    buttons[i] = names.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? names.size() : nl + 1;
  }
  // Return presses the first button and Escape the last: for Yes, No, Cancel these are indexes 0
  // and 2.
  int32_t pressed = detail::backend()->showBox(wrapBoxText(text), caption, flags, buttons, count, 0, count - 1);
  // When the box cannot be shown, the unwrapped text goes to stderr and the first button counts as
  // pressed, so the caller still gets a valid id.
  if (pressed < 0 || pressed >= count) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    pressed = 0;
  }
  return ids[pressed];
}

int32_t choiceBox(const std::string& text, const std::string& caption, const std::string* buttons, int count,
                  int defaultIndex, int escapeIndex) {
  // An escape index outside the buttons falls back to the default button.
  int32_t pressed = detail::backend()->showBox(wrapBoxText(text), caption, 0, buttons, count, defaultIndex,
                                               escapeIndex >= 0 && escapeIndex < count ? escapeIndex : defaultIndex);
  if (pressed >= 0 && pressed < count) return pressed;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  // Unlike messageBox(), no button is assumed here: the caller has to handle -1 itself.
  return -1;
}

}  // namespace host

namespace host {
void present() { detail::backend()->present(); }
Size screenSize() { return detail::backend()->screenSize(); }
int32_t screenBitsPerPixel() { return detail::backend()->screenBitsPerPixel(); }
}  // namespace host
