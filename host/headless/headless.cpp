// The headless backend: a simulated clock that never sleeps, injected input,
// scripted message boxes. Tests drive it through host/headless.h.
#include "host/headless/headless.h"

#include "host/detail/backend.h"
#include "host/ending.h"
#include "host/input.h"
#include "host/instance.h"

namespace host {
namespace {

// Runs the backend on one process-wide record, shared by the backend object and the test controls.
// The clock is a stored number that moves when a sleep or a test changes it. Injected input goes
// to feedInput() within the control call itself, while pump() feeds pending raise and end
// requests. Making a new backend resets the whole record, so a test has to set its clock, answers
// and after-present step after that.
struct HeadlessState {
  uint64_t now = 0;
  int waits = 0;
  int idleWaits = 0;
  uint32_t lastIdleWaitMs = 0;
  int raises = 0;
  Size screen{640, 480};
  int32_t bits = 8;
  headless::BoxAnswer answer;
  std::vector<headless::BoxRecord> boxes;
  headless::IconRecord icon;
  std::function<void()> afterPresent;
};

HeadlessState& hs() {
  static HeadlessState s;
  return s;
}

class HeadlessBackend final : public detail::Backend {
 public:
  uint64_t nowMs() override { return hs().now; }
  void sleepMs(uint32_t ms) override { hs().now += ms; }
  void pump(bool wait) override {
    if (wait) ++hs().waits;
    // Each request is taken, not just looked at, before its event is fed. When both are pending,
    // the raise goes in ahead of the quit.
    if (takeRaiseRequest()) feedInput(InputEvent(InputEvent::Kind::RaiseRequest));
    if (detail::takePendingEnd() != EndCause::None) feedInput(InputEvent(InputEvent::Kind::QuitRequest));
  }
  // Nothing sleeps here: the wait is only noted.
  void idleWait(uint32_t ms) override {
    ++hs().idleWaits;
    hs().lastIdleWaitMs = ms;
  }
  void raiseFrame() override { ++hs().raises; }
  void setFrameIcon(const uint32_t* argb, int32_t w, int32_t h) override {
    // Copies the pixels, so the record does not depend on the caller's buffer. The cast makes the
    // multiplication run in size_t.
    hs().icon = headless::IconRecord{w, h, std::vector<uint32_t>(argb, argb + static_cast<size_t>(w) * h)};
  }
  void present() override {
    // The base call runs the display hook first, so the step can already inspect the frame just
    // presented.
    Backend::present();
    // A copy: the step may replace itself.
    if (std::function<void()> step = hs().afterPresent) step();
  }
  Size screenSize() override { return hs().screen; }
  int32_t screenBitsPerPixel() override { return hs().bits; }
  int32_t showBox(const std::string& text, const std::string& caption, uint32_t flags, const std::string* buttons,
                  int count, int defaultIndex, int escapeIndex) override {
    // Stored before the answer function runs, because that function receives the stored record;
    // boxes() therefore already includes the box being answered. The reference holds only until
    // the list grows or is cleared.
    hs().boxes.push_back({text, caption, flags, std::vector<std::string>(buttons, buttons + count), defaultIndex,
                          escapeIndex});
    int32_t r = hs().answer ? hs().answer(hs().boxes.back()) : defaultIndex;
    if (r < 0) return -1;  // the test plays a box that cannot be shown
    // An index past the last button falls back to the default: with two buttons, an answer of 5
    // presses defaultIndex.
    return r < count ? r : defaultIndex;
  }
};

InputEvent ev(InputEvent::Kind k) { return InputEvent(k); }

}  // namespace

namespace detail {
std::unique_ptr<Backend> makeHeadlessBackend() {
  // The record outlives the backend object, so its counters and boxes stay readable after
  // shutdown() until the next headless backend is made.
  hs() = HeadlessState{};
  return std::make_unique<HeadlessBackend>();
}
}  // namespace detail

namespace headless {

const IconRecord& frameIcon() { return hs().icon; }
// May also set the clock back; the headless audio device counts such a step as zero elapsed time
// and goes on from the new value.
void setNowMs(uint64_t ms) { hs().now = ms; }
void advanceMs(uint64_t ms) { hs().now += ms; }

void keyDown(uint32_t vk, uint32_t scan, uint32_t mods, bool repeat) {
  InputEvent e = ev(InputEvent::Kind::KeyDown);
  e.vk = vk;
  e.scan = scan;
  e.mods = mods;
  e.repeat = repeat;
  feedInput(e);
}
void keyUp(uint32_t vk, uint32_t scan, uint32_t mods) {
  InputEvent e = ev(InputEvent::Kind::KeyUp);
  e.vk = vk;
  e.scan = scan;
  e.mods = mods;
  feedInput(e);
}
void text(const std::string& utf8, uint32_t mods) {
  InputEvent e = ev(InputEvent::Kind::Text);
  e.text = utf8;
  e.mods = mods;
  feedInput(e);
}
// Shared by moves and buttons. A move passes button 0, the same number as a default press, so the
// event kind is what tells them apart.
static void mouseEvent(InputEvent::Kind k, int32_t x, int32_t y, int button) {
  InputEvent e = ev(k);
  e.x = x;
  e.y = y;
  e.button = button;
  feedInput(e);
}
void mouseMove(int32_t x, int32_t y) { mouseEvent(InputEvent::Kind::MouseMove, x, y, 0); }
void mouseDown(int32_t x, int32_t y, int button) { mouseEvent(InputEvent::Kind::MouseDown, x, y, button); }
void mouseUp(int32_t x, int32_t y, int button) { mouseEvent(InputEvent::Kind::MouseUp, x, y, button); }
void mouseLeave() { feedInput(ev(InputEvent::Kind::MouseLeave)); }
void focus(bool gained) { feedInput(ev(gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost)); }
void closeRequest() { feedInput(ev(InputEvent::Kind::CloseRequest)); }
void quitRequest() { feedInput(ev(InputEvent::Kind::QuitRequest)); }
void minimize() { feedInput(ev(InputEvent::Kind::Minimized)); }
void restore() { feedInput(ev(InputEvent::Kind::Restored)); }

// Replaces the earlier step; an empty function means nothing runs after a present.
void afterPresent(std::function<void()> step) { hs().afterPresent = std::move(step); }
// An empty function brings back the default button as the answer.
void answerBoxes(BoxAnswer answer) { hs().answer = std::move(answer); }
const std::vector<BoxRecord>& boxes() { return hs().boxes; }
void forgetBoxes() { hs().boxes.clear(); }
int blockingWaits() { return hs().waits; }
int idleWaits() { return hs().idleWaits; }
uint32_t lastIdleWaitMs() { return hs().lastIdleWaitMs; }
int raiseCount() { return hs().raises; }
void setScreenSize(int32_t w, int32_t h) { hs().screen = {w, h}; }
void setScreenBitsPerPixel(int32_t bits) { hs().bits = bits; }

}  // namespace headless
}  // namespace host
