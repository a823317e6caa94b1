// The application object and its loop on the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "host/ending.h"
#include "host/host.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXInput.h"

namespace {

// Shared by all recorders, in the order they ran. Tests clear it just before the pass they check,
// so entries from earlier passes do not count.
std::vector<std::string> g_log;

// Stands behind an idle task: each run logs the name, then does what its flags ask. It has to
// outlive its task, because the task's functor points to it.
struct Recorder {
  std::string name;
  VXIdleTask* task = nullptr;
  VXIdleTask* victim = nullptr;
  bool deleteSelf = false;
  bool quitApp = false;
  bool postMessage = false;
  int32_t run() {
    g_log.push_back(name);
    if (postMessage) host::postMessage(gApp->frameWindow(), 0x400, 0, 0);
    if (victim) {
      delete victim;
      // Cleared so that a later run does not delete the same task twice.
      victim = nullptr;
    }
    if (quitApp) gApp->quit();
    if (deleteSelf) {
      // The member is cleared before the delete, so nothing reached through the recorder still
      // points to the task while it goes away.
      VXIdleTask* t = task;
      task = nullptr;
      delete t;
    }
    return 0;
  }
};

VXIdleTask* makeTask(Recorder& r, uint32_t priority = 0) {
  VXMemberFunctor<Recorder> f(&r, &Recorder::run);
  r.task = new VXIdleTask(&f, priority);
  gApp->addIdleTask(r.task);
  return r.task;
}

// Each test gets its own host and application. The host comes up first and goes down last, because
// the application uses it from its construction to its destruction.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    g_log.clear();
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    app->runPass();  // takes the activation the first showing posts
  }
  void TearDown() override {
    delete app;
    host::shutdown();
  }
  VXApp* app = nullptr;
};

TEST_F(AppTest, FallsBackToMode3AndCoversScreen) {
  EXPECT_EQ(app->displayMode(), 3);
  EXPECT_TRUE(gDirectDrawDeclined);
  EXPECT_EQ(app->frameRect(), VXRect(0, 0, 640, 480));
  EXPECT_TRUE(app->isActive());
  EXPECT_EQ(gApp, app);
}

TEST_F(AppTest, IdleOrderByPriorityThenCreation) {
  Recorder a{"a"}, b{"b"}, c{"c"};
  makeTask(a, 0);
  makeTask(b, 0);
  makeTask(c, 0);
  c.task->setPriority(0);  // moves behind its equals
  Recorder first{"first"};
  VXIdleTask* t = makeTask(first, 5);
  // Joining priority 0 puts this task behind those already there, not in front of them, so the
  // order is a, b, c, first.
  t->setPriority(0);
  g_log.clear();
  app->runPass();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "c", "first"}));
  Recorder early{"early"};
  // A lower number runs earlier. With the four older tasks moved to 1, the task created last at 0
  // comes first.
  for (Recorder* r : {&a, &b, &c, &first}) r->task->setPriority(1);
  makeTask(early, 0);
  g_log.clear();
  app->runPass();
  EXPECT_EQ(g_log.front(), "early");
  for (Recorder* r : {&a, &b, &c, &first, &early}) delete r->task;
}

TEST_F(AppTest, TasksDeletingThemselvesOthersAndAddedDuringPass) {
  Recorder a{"a"}, b{"b"}, c{"c"}, late{"late"};
  makeTask(a);
  makeTask(b);
  makeTask(c);
  // The pass must find its way from a to b although a's task is freed while it runs.
  a.deleteSelf = true;
  b.victim = c.task;  // b deletes c, so c does not run
  g_log.clear();
  app->runPass();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b"}));
  // A task added during a pass after the running one runs in the same pass.
  struct Adder {
    Recorder* late;
    int32_t run() {
      g_log.push_back("adder");
      // Added only once; otherwise each further pass would add another task.
      if (!late->task) makeTask(*late);
      return 0;
    }
  } adder{&late};
  VXMemberFunctor<Adder> f(&adder, &Adder::run);
  VXIdleTask* at = new VXIdleTask(&f, 0);
  app->addIdleTask(at);
  g_log.clear();
  app->runPass();
  // By now b has no victim left, so it only logs its name.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b", "adder", "late"}));
  delete at;
  delete late.task;
  // The other two tasks are already gone. c.task still holds the old address, since only b.victim
  // was cleared, and must not be deleted here.
  delete b.task;
}

TEST_F(AppTest, SuspendedTaskIsSkipped) {
  Recorder a{"a"};
  makeTask(a)->suspended = true;
  g_log.clear();
  app->runPass();
  EXPECT_TRUE(g_log.empty());
  // Suspending keeps the task in the list; it is only passed over.
  EXPECT_EQ(app->idleList().count(), 1);
  delete a.task;
}

TEST_F(AppTest, ClearedMessageIdSkipsDispatchButNotAfterMessage) {
  struct Spy {
    int before = 0, after = 0, closes = 0;
    int32_t onBefore() {
      ++before;
      VXMessage m;
      currentMessage(m);
      if (m.id == host::kMsgClose) {
        m.id = 0;
        // The handler works on a copy, so the cleared id takes effect only once it is written
        // back.
        setCurrentMessage(m);
      }
      return 0;
    }
    int32_t onAfter() { ++after; return 0; }
    int32_t onClose() { ++closes; return 0; }
  } spy;
  VXMemberFunctor<Spy> b(&spy, &Spy::onBefore), a(&spy, &Spy::onAfter), c(&spy, &Spy::onClose);
  app->setBeforeMessageHandler(&b);
  app->setAfterMessageHandler(&a);
  app->setCloseHandler(&c);
  host::headless::closeRequest();
  app->runPass();
  EXPECT_EQ(spy.before, 1);
  EXPECT_EQ(spy.after, 1);
  // The close handler is the dispatch that was skipped, while the handler after the message still
  // ran once.
  EXPECT_EQ(spy.closes, 0);
}

TEST_F(AppTest, InactiveBlocksAndRunsNoIdleWork) {
  Recorder a{"a"};
  makeTask(a);
  struct Counter {
    int idles = 0;
    int32_t idle() { ++idles; return 0; }
  } counter;
  VXMemberFunctor<Counter> f(&counter, &Counter::idle);
  app->setIdleHandler(&f);
  host::headless::focus(false);
  // Passes return true as long as they take messages, so this empties the queue before the
  // counters are read.
  while (app->runPass()) {
  }  // takes the deactivation and any paint
  g_log.clear();
  int waits = host::headless::blockingWaits();
  int idles = counter.idles;
  app->runPass();
  app->runPass();
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(counter.idles, idles);
  // Each of the two passes waits for a message instead of returning at once, so an inactive
  // program does not spin.
  EXPECT_EQ(host::headless::blockingWaits(), waits + 2);
  host::headless::focus(true);
  // One pass both takes the activation and runs the idle task again.
  app->runPass();
  EXPECT_TRUE(app->isActive());
  EXPECT_EQ(g_log, (std::vector<std::string>{"a"}));
  delete a.task;
}

TEST_F(AppTest, CloseWithoutHandlerAndQuitRequestEndTheLoop) {
  host::headless::closeRequest();
  app->run();  // returns after the pass that took the close
  EXPECT_FALSE(app->isRunning());
  struct Closer {
    int closes = 0;
    int32_t close() { ++closes; gApp->quit(); return 0; }
  } closer;
  // With a handler set, a close request no longer ends the loop by itself; it ends here because
  // the handler calls quit.
  VXMemberFunctor<Closer> f(&closer, &Closer::close);
  app->setCloseHandler(&f);
  host::headless::closeRequest();  // the close box asks the handler
  app->run();
  EXPECT_EQ(closer.closes, 1);
  // The system's request to end (SIGTERM) ends the loop without asking,
  // and no loop runs after it.
  Recorder r{"r"};
  makeTask(r);
  host::headless::quitRequest();
  app->run();
  EXPECT_EQ(closer.closes, 1);
  EXPECT_FALSE(app->isRunning());
  size_t passes = g_log.size();
  // Unlike after quit, a new run does nothing once the system has asked for the end: the idle task
  // logs no further entry.
  app->run();
  EXPECT_EQ(g_log.size(), passes);
  EXPECT_EQ(host::endRequested(), host::EndCause::Signal);
  delete r.task;
}

TEST_F(AppTest, QuitFromIdleTaskThenRunAgain) {
  Recorder q{"q"};
  makeTask(q);
  q.quitApp = true;
  // The task quits in its first idle pass, so each run adds exactly one entry.
  app->run();
  EXPECT_EQ(g_log, (std::vector<std::string>{"q"}));
  app->run();  // a second run starts a new loop
  EXPECT_EQ(g_log.size(), 2u);
  delete q.task;
}

TEST_F(AppTest, AboutBoxShowsProductNameAndVersion) {
  host::postMessage(app->frameWindow(), host::kMsgSysCommand, 0x200, 0);
  app->runPass();
  ASSERT_EQ(host::headless::boxes().size(), 1u);
  EXPECT_EQ(host::headless::boxes()[0].caption, "About");
  EXPECT_EQ(host::headless::boxes()[0].text, app->productName() + " " + app->productVersion());
  EXPECT_EQ(host::headless::boxes()[0].flags, 0x3000u);
  // The box has been answered within the pass, and the modal state must be over with it.
  EXPECT_FALSE(app->inSystemModal());
}

// After an idle pass the loop sleeps until the earliest task is due, never
// longer than kMaxIdleWaitMs, and not at all when work is waiting.
TEST_F(AppTest, IdlePassWaitsUntilTheEarliestDueTask) {
  struct Due {
    int32_t ms;
    int32_t due() { return ms; }
  };
  struct Case {
    const char* name;
    std::vector<int32_t> dues;  // -1: a task without a due functor
    bool suspendFirst, postsMessage;
    // The wait in milliseconds the loop should ask for: the smallest due time, capped at 100. So
    // 40 and 15 give 15, and 250 gives 100. A task without a due functor may have work at any time
    // and brings the wait down to 0.
    uint32_t wait;
  };
  const Case cases[] = {
      {"no task", {}, false, false, 100},
      {"nothing timed", {kVXIdleNotTimed}, false, false, 100},
      {"the earliest of two", {40, 15}, false, false, 15},
      {"beyond the longest wait", {250}, false, false, 100},
      {"due at once", {0, 40}, false, false, 0},
      {"a task that says nothing", {40, -1}, false, false, 0},
      {"a suspended task is not asked", {5, 40}, true, false, 40},
      {"a task posted a message", {40}, false, true, 0},
  };
  for (const Case& c : cases) {
    // Messages left from the case before would make the measured pass a busy one, which does not
    // wait.
    while (app->runPass()) {
    }
    // Both lists get their full size before any task is made, because the functors keep the
    // addresses of the elements and growth would move them.
    std::vector<Recorder> recorders(c.dues.size());
    std::vector<Due> dues(c.dues.size());
    for (size_t i = 0; i < c.dues.size(); ++i) {
      makeTask(recorders[i]);
      dues[i].ms = c.dues[i];
      VXMemberFunctor<Due> f(&dues[i], &Due::due);
      // For -1 the task is left without a functor; the number itself never reaches the
      // application.
      if (c.dues[i] >= 0) recorders[i].task->setDueFunctor(&f);
    }
    if (c.suspendFirst) recorders[0].task->suspended = true;
    if (c.postsMessage) recorders[0].postMessage = true;
    const int before = host::headless::idleWaits();
    EXPECT_FALSE(app->runPass()) << c.name;
    // A wait of 0 ms is counted as well, so the cases that must not sleep also expect one more.
    EXPECT_EQ(host::headless::idleWaits(), before + 1) << c.name;
    EXPECT_EQ(host::headless::lastIdleWaitMs(), c.wait) << c.name;
    for (Recorder& r : recorders) delete r.task;
  }
}

TEST_F(AppTest, NoWaitAfterAPassThatTookAMessageOrEndedTheLoop) {
  Recorder q{"q"};
  makeTask(q);
  struct Later {
    int32_t due() { return 60; }
  } later;
  VXMemberFunctor<Later> f(&later, &Later::due);
  q.task->setDueFunctor(&f);
  host::postMessage(app->frameWindow(), 0x400, 0, 0);
  const int before = host::headless::idleWaits();
  // True means the pass took the posted message.
  EXPECT_TRUE(app->runPass());
  EXPECT_EQ(host::headless::idleWaits(), before);  // the next pass follows at once
  while (app->runPass()) {
  }
  EXPECT_EQ(host::headless::lastIdleWaitMs(), 60u);
  q.quitApp = true;
  const int waits = host::headless::idleWaits();
  app->run();  // the task quits on the first idle pass: the loop ends without sleeping
  // The pass that quits still makes its one call to wait, but with 0 ms instead of the 60 the task
  // would allow.
  EXPECT_EQ(host::headless::idleWaits(), waits + 1);
  EXPECT_EQ(host::headless::lastIdleWaitMs(), 0u);
  delete q.task;
}

TEST(AppLifetime, TaskDestroyedAfterApplication) {
  host::init(host::BackendKind::Headless);
  auto* app = new VXApp(0, VXRect(0, 0, 320, 200), VXColor::rgb(0, 0, 0), 8);
  Recorder a{"a"};
  makeTask(a);
  // The task is still in the application's idle list at this point, and the application does not
  // delete it.
  delete app;
  EXPECT_EQ(gApp, nullptr);
  delete a.task;  // must not touch the freed idle list
  host::shutdown();
}

}  // namespace

// The frame gets the program's icon through the application's hook (given
// before the frame exists, it is kept for it); without the hook the frame
// keeps the system's own.
TEST(AppIconHook, TheFrameGetsTheIconFromTheHook) {
  host::init(host::BackendKind::Headless);
  auto* app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  // Width 0 stands for no icon given.
  EXPECT_EQ(host::headless::frameIcon().w, 0);
  delete app;
  // Hands over width times height pixels, here 2 by 1: one opaque, with 0xFF in the top byte, and
  // one fully transparent.
  gAppHooks.frameIcon = [](std::vector<uint32_t>& argb, int32_t& w, int32_t& h) {
    argb = {0xFF102030u, 0u};
    w = 2;
    h = 1;
    return true;
  };
  // The hook has to be in place before this construction; the application made above came too
  // early to get an icon.
  app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  EXPECT_EQ(host::headless::frameIcon().w, 2);
  EXPECT_EQ(host::headless::frameIcon().argb, (std::vector<uint32_t>{0xFF102030u, 0u}));
  delete app;
  // The hooks are global, so the icon would otherwise carry over to applications made by later
  // tests.
  gAppHooks.frameIcon = nullptr;
  host::shutdown();
}
