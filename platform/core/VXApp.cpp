// The application object: construction by display mode, the main loop,
// activation, the system modal bracket and the idle tasks.
#include "platform/core/VXApp.h"

#include <algorithm>

#include "host/clock.h"
#include "host/ending.h"
#include "host/windows.h"
#include "platform/core/VXEntry.h"
#include "platform/core/VXFrame.h"
#include "platform/core/VXInput.h"
#include "platform/core/VXSystem.h"

// Builds the one frame window for a display mode and then drives it in passes of message, idle
// work and present. While the application is active each pass polls and runs the idle tasks; after
// deactivation waiting_ makes the pass block in getMessage, and idle work stops. The globals here
// record how the DirectDraw request turned out, and gAppHooks lets other modules supply menus,
// icon, cursor and exclusive mode, with nearly every hook allowed to be empty. Tasks point back to
// their application, so list and pointer must change together.
VXApp* gApp = nullptr;
bool gDirectDrawRequested = false;
bool gDirectDrawDeclined = true;
bool gDirectDrawActive = false;
bool gOffscreenUsesPlatformBitmaps = true;
VXAppHooks gAppHooks;

namespace {
// Equal priorities count as 1 too: adding 5 to an existing 5 gives 1, adding 4 gives 0.
int32_t idleOrder(VXIdleTask* existing, VXIdleTask* added) { return added->priority() >= existing->priority() ? 1 : 0; }
}  // namespace

VXIdleTask::VXIdleTask(const VXFunctor* callback, uint32_t priority) : priority_(priority) { functor_.set(callback); }

// Leaves the list first, so the application never runs a deleted task.
VXIdleTask::~VXIdleTask() {
  if (app_) app_->removeIdleTask(this);
}

void VXIdleTask::setPriority(uint32_t p) {
  priority_ = p;
  // Position is decided when a task is added, so it has to leave and return. The pointer is saved
  // because removeIdleTask clears app_.
  if (VXApp* a = app_) {
    a->removeIdleTask(this);
    a->addIdleTask(this);
  }
}

// A task belongs to one application at most: adding it twice does nothing, and adding it elsewhere
// moves it.
void VXApp::addIdleTask(VXIdleTask* task) {
  if (!task || task->app_ == this) return;
  if (task->app_) task->app_->removeIdleTask(task);
  task->app_ = this;
  idleList_.add(task);
}

void VXApp::removeIdleTask(VXIdleTask* task) {
  if (!task || task->app_ != this) return;
  idleList_.remove(task);
  task->app_ = nullptr;
}

VXApp::VXApp(int32_t displayMode, const VXRect& frameRect, const VXColor& background, int32_t bitsPerPixel)
    : displayMode_(displayMode), bitsPerPixel_(bitsPerPixel) {
  gApp = this;
  // A mode outside 0-5 is taken as the game's mode 3.
  if (displayMode_ < 0 || displayMode_ > 5) displayMode_ = 3;
  // Exclusive full screen and the DirectDraw request go together.
  if ((displayMode_ == 5) != gDirectDrawRequested) {
    // Either half alone ends here: mode 5 without the request, or the request with mode 2, both
    // become mode 3 with the request dropped.
    displayMode_ = 3;
    gDirectDrawDeclined = true;
    gDirectDrawRequested = false;
  }
  // Index -2, paint nothing, is accepted only along with a DirectDraw request; otherwise the
  // default background stays.
  if (background.index != -2 || gDirectDrawRequested) background_ = background;
  idleList_.comparator = idleOrder;
  if (gAppHooks.replaceMenuBar) menuBar_ = gAppHooks.replaceMenuBar(nullptr);

  productInfo(productName_, productVersion_);
  title_ = productName_;

  // The icon goes with every frame made from here on.
  std::vector<uint32_t> icon;
  int32_t iconW = 0, iconH = 0;
  // Must come before createWindow, which applies the stored icon as it opens the frame.
  if (gAppHooks.frameIcon && gAppHooks.frameIcon(icon, iconW, iconH)) host::setFrameIcon(icon.data(), iconW, iconH);
  else host::setFrameIcon(nullptr, 0, 0);

  VXRect screen;
  screenRect(screen, 0);
  host::WindowDesc d;
  d.proc = vxFrameWindowProc;
  d.title = title_;
  switch (displayMode_) {
    case 0:
    case 1:
      d.rect = frameRect.toHost();
      d.frameKind = host::FrameKind::Decorated;
      break;
    case 2:
    case 4:
      d.rect = screen.toHost();
      d.frameKind = host::FrameKind::Decorated;
      break;
    case 5:
      d.rect = frameRect.toHost();
      d.frameKind = host::FrameKind::Exclusive;
      break;
    default:
      d.rect = (gDirectDrawRequested ? frameRect : screen).toHost();
      d.frameKind = host::FrameKind::Borderless;
      break;
  }
  frame_ = host::createWindow(d);
  gDirectDrawActive = false;
  if (displayMode_ == 5) {
    // A missing frame, a missing hook and a refusal by the hook all lead to the fallback.
    bool exclusive = frame_ && gAppHooks.setExclusiveMode && gAppHooks.setExclusiveMode(d.rect.width(), d.rect.height());
    if (!exclusive) {
      // Fall back to mode 3 with the frame over the whole screen, so the
      // centred stage is not cut off.
      displayMode_ = 3;
      // The host allows a single top-level window, so the old one has to go before the next can be
      // created.
      if (frame_) host::destroyWindow(frame_);
      d.rect = screen.toHost();
      d.frameKind = host::FrameKind::Borderless;
      frame_ = host::createWindow(d);
    }
    gDirectDrawActive = exclusive;
  }
  // False only when DirectDraw was not declined and exclusive mode is really active.
  gOffscreenUsesPlatformBitmaps = gDirectDrawDeclined || !gDirectDrawActive;
  buildSystemMenu(false);
  if (frame_) {
    host::bringToTop(frame_);
    host::showWindow(frame_, host::Show::Show);
    host::setFocus(frame_);
    // Read back from the host once the frame is shown; displayChanged compares new screen sizes
    // with it.
    frameRect_ = VXRect::fromHost(host::windowRect(frame_));
  }
}

VXApp::~VXApp() {
  menuBar_ = nullptr;
  if (gAppHooks.destroyOwnMenuBar) gAppHooks.destroyOwnMenuBar();
  // Another application may have taken over gApp since, and its pointer must stay.
  if (gApp == this) gApp = nullptr;
  // Handlers go before the frame, because destroyWindow sends kMsgDestroy to the frame's proc at
  // once.
  for (auto& h : handlers_) h.set(nullptr);
  if (frame_) host::destroyWindow(frame_);
  frame_ = 0;
  host::setFrameIcon(nullptr, 0, 0);
  // Tasks that outlive the application no longer refer to its list.
  for (VXListNode<VXIdleTask>* n = idleList_.firstNode(); n; n = n->next) n->item->app_ = nullptr;
  idleList_.clear(0);
}

void VXApp::onAbout() {
  if (handler(VXAppHandler::About)) {
    invoke(VXAppHandler::About);
    return;
  }
  alert(productName_ + " " + productVersion_, 0x3000, "About");
}

void VXApp::onClose() {
  // With a handler set, closing is left entirely to it, and quit is not called here.
  if (handler(VXAppHandler::Close)) invoke(VXAppHandler::Close);
  else quit();
}

bool VXApp::runPass() {
  host::Message m;
  // getMessage can block, which suits a waiting application; peekMessage returns at once so that
  // idle work goes on.
  bool got = waiting_ ? host::getMessage(m) : host::peekMessage(m, true);
  if (got && m.id == host::kMsgQuit) got = false;  // the quit message counts as none
  if (got) {
    setCurrentMessage(m);
    onBeforeMessage();
    VXMessage cur;
    // Read back after onBeforeMessage, which can thus replace the message or cancel it with id 0.
    // onAfterMessage runs in either case.
    currentMessage(cur);
    if (cur.id != 0) {
      host::translateMessage(cur);
      host::dispatchMessage(cur);
    }
    onAfterMessage();
  }
  // Tested afresh, since the message just dispatched may have activated or deactivated the
  // application. Idle work also follows a handled message.
  if (!waiting_) {
    ++idlePasses_;
    onIdle();
    idleList_.forEach([](VXIdleTask* t) {
      if (!t->suspended) t->run();
    });
  }
  host::present();
  if (!got && !waiting_) host::idleWait(idleWaitMs());
  return got;
}

// The longest sleep that delays nothing: tasks due in 7 and 3 ms give 3, unless the cap is lower.
// An idle handler wants every pass and so forbids sleeping.
uint32_t VXApp::idleWaitMs() {
  // The loop ends after this pass, or the next one has work already.
  if ((looping_ && !running_) || host::endRequested() != host::EndCause::None || host::messageWaiting() ||
      handler(VXAppHandler::Idle))
    return 0;
  int32_t wait = kMaxIdleWaitMs;
  for (VXListNode<VXIdleTask>* n = idleList_.firstNode(); n && wait > 0; n = n->next)
    if (!n->item->suspended) wait = std::min(wait, n->item->dueInMs());
  // An overdue task may report -5, which must become 0 before the cast or it would turn into a
  // huge wait.
  return static_cast<uint32_t>(std::max(wait, 0));
}

void VXApp::run() {
  if (frame_) {
    // Paints the whole frame once before the first pass.
    host::invalidate(frame_, nullptr);
    host::updateWindow(frame_);
  }
  flushInput();
  setMenuBar(menuBar_);
  running_ = true;
  // Remembered for a run started inside another, so that looping_ still holds for the outer one
  // afterwards.
  const bool outer = looping_;
  looping_ = true;
  // Once the program is asked to end (a terminate signal, the display gone),
  // no loop runs again: the shutdown follows.
  while (running_ && host::endRequested() == host::EndCause::None) runPass();
  running_ = false;
  looping_ = outer;
}

void VXApp::activated() {
  if (!active_) {
    if (gAppHooks.cursorHiddenByEngine) gAppHooks.cursorHiddenByEngine(false);
    waiting_ = false;
    active_ = true;
    if (gAppHooks.cursorTrack) gAppHooks.cursorTrack();
    onActivate();
  }
  // Frame follow-up and focus are repeated even when the application was already active.
  vxFrameAfterActivation();
  if (frame_) host::setFocus(frame_);
}

void VXApp::deactivated() {
  // The modal state ends first, before the frame and the handlers learn of the deactivation.
  endSystemModal();
  vxFrameBeforeDeactivation();
  if (active_) {
    if (gAppHooks.cursorHiddenByEngine) gAppHooks.cursorHiddenByEngine(true);
    active_ = false;
    waiting_ = true;
    onDeactivate();
    if (gAppHooks.cursorRefresh) gAppHooks.cursorRefresh();
  }
  flushCaptureOnDeactivate();
}

void VXApp::beginSystemModal() {
  // The bracket is a flag, not a count: a second begin is ignored and a single end closes it.
  if (inSystemModal_) return;
  inSystemModal_ = true;
  onModalBegin();
  if (gAppHooks.cursorRefresh) gAppHooks.cursorRefresh();
}

void VXApp::endSystemModal() {
  if (!inSystemModal_) return;
  inSystemModal_ = false;
  if (gAppHooks.cursorTrack) gAppHooks.cursorTrack();
  onModalEnd();
}

void VXApp::setMenuBar(VXMenuBar* bar) {
  menuBar_ = bar;
  // A null bar is recorded, but the hook is not told.
  if (bar && gAppHooks.installMenuBar) gAppHooks.installMenuBar(bar);
}

void VXApp::resetMenuBar() {
  VXMenuBar* old = menuBar_;
  menuBar_ = nullptr;  // the frame shows no bar meanwhile
  setMenuBar(gAppHooks.replaceMenuBar ? gAppHooks.replaceMenuBar(old) : old);
}

void VXApp::buildSystemMenu(bool minimized) {
  if (gAppHooks.buildSystemMenu) gAppHooks.buildSystemMenu(displayMode_, minimized, productName_);
  flushInput();
}

void VXApp::setBackgroundColour(const VXColor& c) {
  // Paint nothing is refused unless exclusive DirectDraw is active; the old colour then stays and
  // nothing is repainted.
  if (c.index == -2 && !gDirectDrawActive) return;
  background_ = c;
  if (frame_) {
    host::invalidate(frame_, nullptr);
    host::updateWindow(frame_);
  }
}

// The frame follows a display change (new depth, new screen size); the
// exclusive mode keeps its own display.
void VXApp::displayChanged(int32_t depth, int32_t width, int32_t height) {
  if (displayMode_ == 5) return;
  bool depthChanged = depth != bitsPerPixel_;
  bitsPerPixel_ = depth;
  // Modes 0 and 1 keep their own frame size, so only a new depth matters to them.
  if (displayMode_ <= 1) {
    if (depthChanged) onSize();
  } else if (frameRect_.width() == width && frameRect_.height() == height) {
    onSize();
  } else if (frame_) {
    // A frame of 1024 by 768 on a display now 800 by 600 becomes (0,0,800,600). No repaint is
    // asked for, as the lines below do that for each case.
    host::moveWindow(frame_, host::Rect{0, 0, width, height}, false);
  }
  if (frame_) {
    host::invalidate(frame_, nullptr);
    host::updateWindow(frame_);
  }
}

void VXApp::setTitle(const std::string& t) {
  // Kept even without a frame, when there is no window to pass it to.
  title_ = t;
  if (frame_) host::setTitle(frame_, t);
}

// The host draws no decorations inside the frame's client area.
VXRect VXApp::frameInsets() const { return VXRect(0, 0, 0, 0); }
