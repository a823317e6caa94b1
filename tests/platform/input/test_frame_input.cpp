// The frame procedure's mouse routing, focus, size and system-command rules
// around the active engine window.
#include "host/windows.h"
#include "input_fixture.h"

namespace {

// Drives the frame window with headless input and direct host messages, then checks what the
// engine window of InputFixture recorded in events. Input made through host::headless waits until
// pump() runs, so a test pumps before it reads events; host::sendMessage is checked straight after
// the call. The two HostWindows tests use no fixture and start and stop the host themselves.
class FrameInput : public InputFixture {};

// Destroys its own window from inside the message, so the host call that sent the message gets
// control back with a dead handle.
intptr_t closeOnSizeOrShow(host::WindowId w, uint32_t msg, uintptr_t, intptr_t) {
  if (msg == host::kMsgSize || msg == host::kMsgShowWindow) host::destroyWindow(w);
  return 0;
}

TEST(HostWindows, AWindowThatClosesItselfWhenMovedOrShownIsLeftAlone) {
  host::init(host::BackendKind::Headless);
  host::WindowDesc fd;
  fd.rect = {0, 0, 640, 480};
  host::WindowId frame = host::createWindow(fd);
  ASSERT_NE(frame, 0u);
  host::WindowDesc cd;
  cd.parent = frame;
  cd.rect = {10, 10, 50, 50};
  cd.proc = closeOnSizeOrShow;
  host::WindowId moved = host::createWindow(cd);
  // The size changes along with the position, so the window gets kMsgSize and is gone before
  // moveWindow returns. A second window is then needed for the show case.
  host::moveWindow(moved, {0, 0, 100, 100}, true);
  EXPECT_FALSE(host::isWindow(moved));
  host::WindowId shown = host::createWindow(cd);
  host::showWindow(shown, host::Show::Show);
  EXPECT_FALSE(host::isWindow(shown));
  host::shutdown();
}

TEST(HostWindows, LosingFocusLetsGoOfHeldButtonsAsWellAsKeys) {
  host::init(host::BackendKind::Headless);
  host::WindowDesc fd;
  fd.rect = {0, 0, 640, 480};
  ASSERT_NE(host::createWindow(fd), 0u);
  host::headless::mouseDown(10, 10, 0);
  host::headless::mouseDown(10, 10, 1);
  // The state is a bit mask: button 0 sets 1 and button 1 sets 2, which gives 3. Losing focus
  // clears it at once, with no release from the test and no pump.
  ASSERT_EQ(host::mouseButtons(), 3u);
  host::headless::focus(false);
  EXPECT_EQ(host::mouseButtons(), 0u);
  EXPECT_FALSE(host::asyncKeyDown(host::kVkLButton));
  host::shutdown();
}

TEST_F(FrameInput, FrameMouseReachesTheActiveWindowInItsCoordinates) {
  host::headless::mouseDown(10, 20);  // on the frame, outside the window at (100, 50)
  host::headless::mouseUp(10, 20);
  pump();
  // One event for two inputs: the release over the frame is not passed on. The point is relative
  // to the window and may be negative: 10 - 100 = -90 and 20 - 50 = -30.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, host::kMsgLButtonDown);
  EXPECT_EQ(events[0].point, VXPoint(-90, -30));
}

TEST_F(FrameInput, NothingReachesTheWindowWhileTheProgramIsInactive) {
  host::headless::focus(false);
  // Handles the deactivation before any input arrives, so the clicks and keys below meet an
  // inactive program.
  pump();
  host::headless::mouseDown(10, 20);
  host::headless::mouseUp(10, 20);
  host::headless::keyDown(0x74, 62);
  host::headless::keyUp(0x74, 62);
  pump();
  EXPECT_TRUE(events.empty());
  host::headless::focus(true);
  pump();
  host::headless::mouseDown(150, 60);
  pump();
  // A single event shows that input from the inactive time was dropped, not kept for later. The
  // point is 150 - 100 = 50 and 60 - 50 = 10.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].point, VXPoint(50, 10));
}

TEST_F(FrameInput, RightAndMiddleButtonsNeverReachTheWindow) {
  for (int button : {1, 2}) {
    host::headless::mouseDown(10, 20, button);
    host::headless::mouseUp(10, 20, button);
    host::headless::mouseDown(150, 60, button);
    host::headless::mouseUp(150, 60, button);
  }
  host::sendMessage(app->frameWindow(), 0xA4, 0, 0);  // non-client right button
  pump();
  EXPECT_TRUE(events.empty());
}

TEST_F(FrameInput, ModalWindowSwallowsSystemCommandsButTaskSwitching) {
  int minimizes = 0;
  struct Count {
    int* n;
    int32_t run() { return ++*n; }
  } count{&minimizes};
  VXMemberFunctor<Count> f(&count, &Count::run);
  app->setMinimizeHandler(&f);
  window->setModal();
  host::sendMessage(app->frameWindow(), host::kMsgSysCommand, host::kScMinimize, 0);
  EXPECT_EQ(minimizes, 0);
  EXPECT_FALSE(host::isMinimized(app->frameWindow()));
  host::sendMessage(app->frameWindow(), host::kMsgSysCommand, host::kScTaskList, 0);
  EXPECT_FALSE(app->inSystemModal());
  // Hiding the modal window ends the blocking: the same minimize command that was swallowed above
  // now runs the handler once.
  window->hide();
  host::sendMessage(app->frameWindow(), host::kMsgSysCommand, host::kScMinimize, 0);
  EXPECT_EQ(minimizes, 1);
}

TEST_F(FrameInput, AMaximisedWindowFollowsTheFrameSize) {
  host::showWindow(window->handle(), host::Show::Maximize);
  // The window is maximised first and the frame resized afterwards, so the new size has to be
  // passed on to it.
  host::moveWindow(app->frameWindow(), {0, 0, 800, 600}, false);
  host::Rect r = host::clientRect(window->handle());
  EXPECT_EQ(r.width(), 800);
  EXPECT_EQ(r.height(), 600);
  EXPECT_EQ(app->frameRect(), VXRect(0, 0, 800, 600));
}

TEST_F(FrameInput, FocusLeavingTheFrameDeactivatesTheWindowUntilItComesBack) {
  ASSERT_TRUE(window->isActivated());
  host::sendMessage(app->frameWindow(), host::kMsgKillFocus, 0, 0);
  EXPECT_FALSE(window->isActivated());
  host::sendMessage(app->frameWindow(), host::kMsgSetFocus, 0, 0);
  EXPECT_TRUE(window->isActivated());
}

}  // namespace
