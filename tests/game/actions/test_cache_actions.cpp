// The cache leaves over a port that logs its calls and completes background
// requests when the test says so (or at once for what it holds already).
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "action_fixture.h"
#include "game/actions/ActionGroup.h"
#include "game/actions/CacheActions.h"
#include "game/actions/CachePort.h"

namespace {

using Lines = std::vector<std::string>;

// What the port was asked, and the completions it holds by file or resource.
struct FakePort {
  Lines calls;
  std::map<std::string, std::unique_ptr<VXFunctor>> waiting;
  std::map<std::string, bool> loaded;  // resources that complete at once

  static std::unique_ptr<VXFunctor> copy(const VXFunctor* f) { return std::unique_ptr<VXFunctor>(f ? f->clone() : nullptr); }
  // Takes the completion out before calling it, as the port does.
  void complete(const std::string& key) {
    auto it = waiting.find(key);
    if (it == waiting.end()) return;
    std::unique_ptr<VXFunctor> f = std::move(it->second);
    waiting.erase(it);
    if (f) f->invokeBound();
  }
};
FakePort* gPort = nullptr;

void installFakePort() {
  ActionCachePort& p = actionCachePort();
  p.cacheDLL = [](const char* file, int32_t keep, int32_t mode) {
    gPort->calls.push_back("cacheDLL " + std::string(file) + " " + std::to_string(keep) + " " + std::to_string(mode));
  };
  p.cacheDLLAsync = [](const char* file, const VXFunctor* f, int32_t priority, int32_t keep, int32_t mode) {
    gPort->calls.push_back("cacheDLLAsync " + std::string(file) + " " + std::to_string(priority) + " " +
                           std::to_string(keep) + " " + std::to_string(mode));
    gPort->complete(file);  // an earlier request of the file is told first
    gPort->waiting[file] = FakePort::copy(f);
  };
  p.uncacheDLL = [](const char* file) {
    gPort->calls.push_back("uncacheDLL " + std::string(file));
    gPort->waiting.erase(file);
  };
  p.cacheResource = [](int32_t id, const char* type, const VXFunctor* f, int32_t keep, int32_t priority) {
    const std::string key = std::string(type) + " " + std::to_string(id);
    gPort->calls.push_back("cacheResource " + key + " " + std::to_string(keep) + " " + std::to_string(priority) +
                           (f ? "" : " without completion"));
    gPort->waiting[key] = FakePort::copy(f);
    if (gPort->loaded[key]) gPort->complete(key);
  };
  p.uncacheResource = [](int32_t id, const char* type) {
    const std::string key = std::string(type) + " " + std::to_string(id);
    gPort->calls.push_back("uncacheResource " + key);
    gPort->waiting.erase(key);
  };
}

class CacheTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    gPort = &port;
    installFakePort();
  }
  void TearDown() override {
    ActionTest::TearDown();
    actionCachePort() = ActionCachePort{};
    port.waiting.clear();
    gPort = nullptr;
  }
  Action* group(const char* name) { return static_cast<Action*>(object(name)); }
  Lines calls() {
    Lines out;
    out.swap(port.calls);
    return out;
  }
  FakePort port;
};

TEST_F(CacheTest, AFileCachedAtOnceOrInTheBackground) {
  run(reporter("q") + reporter("b") + "q=RQueue\nplay q add CacheDLLAction scenery.rsc\nset q finished onq\n"
                                      "b=RQueue\nplay b add CacheDLLAction scenery.rsc 1 0 1\nset b finished onb\nwait");
  group("q")->start();
  EXPECT_EQ(calls(), (Lines{"cacheDLL scenery.rsc 0 0"}));
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  group("b")->start();
  EXPECT_EQ(calls(), (Lines{"cacheDLLAsync scenery.rsc 0 0 1"}));
  advance(500);
  EXPECT_TRUE(taken().empty());
  port.complete("scenery.rsc");
  EXPECT_EQ(taken(), (Lines{"b finished"}));
}

// Halted while the copy runs: with uncacheOnHalt 0 the caching goes on and
// the port completes the action inside its halt, which cannot move the
// queue on; with 1 the file is released and nothing is sent.
TEST_F(CacheTest, HaltingABackgroundCache) {
  run(reporter("q") + "probe=RProbe 0\nq=RQueue\nplay q add CacheDLLAction scenery.rsc 1 0 1\n"
                      "play q add DelayAction 500 0\nplay q add VerbAction \"probe\" 1 mark\nset q finished onq\n"
                      "u=RQueue\nplay u add CacheDLLAction scenery.rsc 1 0 1 1\nset u finished onq\nwait");
  group("q")->start();
  calls();
  group("q")->halt();
  EXPECT_EQ(calls(), (Lines{"cacheDLLAsync scenery.rsc 10 0 1"}));
  // The skip reached the non-interruptible wait, which starts now.
  EXPECT_TRUE(taken().empty());
  advance(520);
  EXPECT_EQ(taken(), (Lines{"mark", "q finished"}));

  group("u")->start();
  calls();
  group("u")->halt();
  EXPECT_EQ(calls(), (Lines{"uncacheDLL scenery.rsc"}));
  port.complete("scenery.rsc");
  EXPECT_TRUE(taken().empty());
  EXPECT_EQ(group("u")->isActive(), 0);
}

TEST_F(CacheTest, SkippedUncacheActionsStillRelease) {
  run("q=RQueue\nplay q add DelayAction 1000\nplay q add UncacheDLLAction scenery.rsc\n"
      "play q add UncacheResourceAction 7 WAVE\nplay q add CacheResourceAction 8 WAVE 0\n"
      "play q add CacheResourceAction 9 WAVE 1\nwait");
  group("q")->start();
  group("q")->halt();
  EXPECT_EQ(calls(), (Lines{"uncacheDLL scenery.rsc", "uncacheResource WAVE 7", "uncacheResource WAVE 8",
                            "cacheResource WAVE 9 1 0 without completion"}));
}

TEST_F(CacheTest, ResourcesCachedInTheBackground) {
  port.loaded["WAVE 5"] = true;
  run(reporter("q") + reporter("w") + "q=RQueue\nplay q add CacheResourceAction 5 WAVE 0\nset q finished onq\n"
                                      "w=RQueue\nplay w add CacheResourceAction 6 WAVE 1\nplay w add UncacheResourceAction 6 WAVE\n"
                                      "set w finished onw\nwait");
  // Already loaded: it completes inside its start.
  group("q")->start();
  EXPECT_EQ(calls(), (Lines{"cacheResource WAVE 5 0 0"}));
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  group("w")->start();
  EXPECT_TRUE(taken().empty());
  port.complete("WAVE 6");
  EXPECT_EQ(calls(), (Lines{"cacheResource WAVE 6 1 0", "uncacheResource WAVE 6"}));
  EXPECT_EQ(taken(), (Lines{"w finished"}));
}

// Without the port's caching every cache action completes at once.
TEST_F(CacheTest, WithoutThePortTheyCompleteAtOnce) {
  actionCachePort() = ActionCachePort{};
  run(reporter("q") + "q=RQueue\nplay q add CacheDLLAction a.rsc 1\nplay q add CacheResourceAction 5 WAVE 1\n"
                      "play q add UncacheDLLAction a.rsc\nset q finished onq\nwait");
  group("q")->start();
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  group("q")->halt();
}

// A completion the port still holds for an action that is gone reaches nothing.
TEST_F(CacheTest, ACompletionForADeletedAction) {
  run("q=RQueue\nplay q add CacheDLLAction a.rsc 1\nplay q add CacheResourceAction 5 WAVE 1\nwait");
  group("q")->start();
  auto* q = static_cast<ActionGroup*>(object("q"));
  q->childAt(1)->start();
  std::unique_ptr<VXFunctor> file = std::move(port.waiting["a.rsc"]);
  std::unique_ptr<VXFunctor> resource = std::move(port.waiting["WAVE 5"]);
  ASSERT_TRUE(file && resource);
  table().dropObject(q, true);
  file->invokeBound();
  resource->invokeBound();
  EXPECT_TRUE(taken().empty());
}

}  // namespace
