// The background file loader on its worker threads, driven by the main loop:
// priority order, suspension, failures, chunking, stopping a running worker,
// and a slow medium that must never stall the loop. Also built and run under
// ThreadSanitizer (scripts/tsan.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "files_test_util.h"
#include "host/headless/files_gate.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStreamDLL16.h"
#include "tools/fixtures/RscWriter.h"

namespace {

// Completions land here: which loader ended, and how.
struct Log {
  struct Entry {
    std::string name;
    bool done, failed;
    int32_t length;
    std::vector<uint8_t> data;
  };
  std::vector<Entry> entries;
  bool keepData = true;
  int32_t ended(VXWord w) {
    auto* l = reinterpret_cast<VXFileLoader*>(w);
    Entry e{l->fileName(), l->done(), l->failed(), l->length(), {}};
    if (auto d = l->takeData(); d && keepData) e.data.assign(d.get(), d.get() + l->length());
    entries.push_back(std::move(e));
    return 0;
  }
  std::vector<std::string> order() const {
    std::vector<std::string> v;
    for (const Entry& e : entries) v.push_back(e.name);
    return v;
  }
};

class FileLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    resetFileLayer();
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    app->runPass();
    baseTasks = app->idleList().count();
    for (const char* n : {"a.bin", "b.bin", "c.bin", "slow.bin"}) dir.write(n, patternBytes(30000, static_cast<uint8_t>(n[0])));
    VXSearchPath::add(dir.path().c_str(), true);
  }
  void TearDown() override {
    host::filegate::release();
    host::filegate::watch("");
    VXFileLoader::resumeAll();
    resetFileLayer();
    delete app;
    host::shutdown();
  }
  VXFileLoader* start(const char* name, uint32_t priority, bool startNow = false, int32_t offset = 0,
                      int32_t length = -1, const char* copy = nullptr) {
    VXMemberFunctor<Log> f(&log, &Log::ended, 0);
    return new VXFileLoader(name, copy, &f, offset, length, priority, startNow);
  }
  // Runs loop passes until no loader is left (bounded).
  int runUntilIdle(int limit = 100000) {
    int passes = 0;
    while (VXFileLoader::liveCount() > 0 && passes < limit) {
      app->runPass();
      ++passes;
    }
    return passes;
  }
  ScratchDir dir;
  VXApp* app = nullptr;
  Log log;
  int32_t baseTasks = 0;
};

TEST_F(FileLoader, LowerPriorityValueCompletesFirst) {
  start("a.bin", 10);
  start("b.bin", 5);
  start("c.bin", 5);  // equal priorities: creation order
  EXPECT_EQ(app->idleList().count(), baseTasks + 1);  // one pump for all
  runUntilIdle();
  EXPECT_EQ(log.order(), (std::vector<std::string>{"b.bin", "c.bin", "a.bin"}));
  for (const auto& e : log.entries) {
    EXPECT_TRUE(e.done);
    EXPECT_EQ(e.data, patternBytes(30000, static_cast<uint8_t>(e.name[0])));
  }
  EXPECT_EQ(app->idleList().count(), baseTasks);  // the pump goes with the last loader
}

TEST_F(FileLoader, SetPriorityReorders) {
  start("a.bin", 1);
  VXFileLoader* b = start("b.bin", 9);
  b->setPriority(0);
  runUntilIdle();
  EXPECT_EQ(log.order(), (std::vector<std::string>{"b.bin", "a.bin"}));
}

TEST_F(FileLoader, SuspendHoldsEveryLoad) {
  VXFileLoader* l = start("a.bin", 0, true);
  VXFileLoader::suspendAll();
  for (int i = 0; i < 50; ++i) app->runPass();
  EXPECT_EQ(l->state(), VXFileLoader::kOpened);
  VXFileLoader* m = start("b.bin", 0);  // a loader made while suspended waits too
  for (int i = 0; i < 20; ++i) app->runPass();
  EXPECT_EQ(m->state(), VXFileLoader::kOpen);
  VXFileLoader::resumeAll();
  runUntilIdle();
  EXPECT_EQ(log.order(), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(FileLoader, FailuresEndWithTheFailedFlag) {
  start("missing.bin", 0);                       // found by nobody
  start("a.bin", 0, false, 40000, -1);           // offset past the end
  start("b.bin", 0, false, 100, 29950);          // range past the end
  runUntilIdle();
  ASSERT_EQ(log.entries.size(), 3u);
  for (const auto& e : log.entries) {
    EXPECT_TRUE(e.failed) << e.name;
    EXPECT_FALSE(e.done) << e.name;
  }
  EXPECT_EQ(VXFileLoader::liveCount(), 0);
  VXFileLoader* now = start("missing.bin", 0, true);  // fails at once: not live
  EXPECT_TRUE(now->failed());
  EXPECT_FALSE(now->isLive());
  delete now;
  EXPECT_EQ(app->idleList().count(), baseTasks);
}

TEST_F(FileLoader, RangeReadAndFinishNowInOneChunk) {
  host::filegate::watch("c.bin");
  VXFileLoader* l = start("c.bin", 0, false, 1000, 20000);
  EXPECT_TRUE(l->finishNow());
  EXPECT_EQ(host::filegate::watchedReads(), 1);
  ASSERT_EQ(log.entries.size(), 1u);
  std::vector<uint8_t> all = patternBytes(30000, 'c');
  EXPECT_EQ(log.entries[0].data, std::vector<uint8_t>(all.begin() + 1000, all.begin() + 21000));
  host::filegate::watch("a.bin");
  start("a.bin", 0);
  runUntilIdle();
  EXPECT_EQ(host::filegate::watchedReads(), 4);  // 8192-byte chunks
}

TEST_F(FileLoader, ChunkSizeRulesAndChangesWhileReading) {
  VXFileLoader* l = start("a.bin", 0, true);
  l->setChunkSize(0);
  l->setChunkSize(-2);
  EXPECT_EQ(l->chunkSize(), VXFileLoader::kDefaultChunk);
  host::filegate::hold("a.bin");
  while (host::filegate::waitingReads() == 0) app->runPass();
  l->setChunkSize(1000);  // the worker is reading: applied at the next hand-off
  host::filegate::release();
  runUntilIdle();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].data, patternBytes(30000, 'a'));
}

// The worker waits at a slow medium; the loop goes on, nothing blocks, and
// the loads complete in priority order once the medium answers.
TEST_F(FileLoader, SlowMediumNeverBlocksTheLoop) {
  host::filegate::hold("slow.bin");
  start("b.bin", 7);
  start("slow.bin", 1);
  start("a.bin", 3);
  // The loop runs until the worker is stuck in its read, then goes on running.
  auto t0 = std::chrono::steady_clock::now();
  while (host::filegate::waitingReads() == 0 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10))
    app->runPass();
  ASSERT_EQ(host::filegate::waitingReads(), 1);
  uint64_t passes0 = app->idlePasses();
  for (int i = 0; i < 200; ++i) app->runPass();
  EXPECT_EQ(app->idlePasses() - passes0, 200u);
  EXPECT_TRUE(log.entries.empty());
  host::filegate::release();
  runUntilIdle();
  EXPECT_EQ(log.order(), (std::vector<std::string>{"slow.bin", "a.bin", "b.bin"}));
}

// Destroying a loader whose worker is inside a read waits for that read and
// stops the worker before the buffer goes (ASan and TSan watch).
TEST_F(FileLoader, DestroyStopsARunningWorkerFirst) {
  host::filegate::hold("slow.bin");
  VXFileLoader* l = start("slow.bin", 0);
  while (host::filegate::waitingReads() == 0) app->runPass();
  std::thread opener([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host::filegate::release();
  });
  delete l;
  opener.join();
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(VXFileLoader::liveCount(), 0);
  EXPECT_EQ(app->idleList().count(), baseTasks);
}

TEST_F(FileLoader, CopiesAndFailedCopies) {
  std::string target = dir / "out/a.copy";
  std::filesystem::create_directories(dir / "out");
  start("a.bin", 0, false, 0, -1, target.c_str());
  runUntilIdle();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_TRUE(log.entries[0].done);
  std::vector<uint8_t> copied;
  ASSERT_TRUE(host::readWholeFile(target, copied));
  EXPECT_EQ(copied, patternBytes(30000, 'a'));
  // The source shrinks after the open: the copy fails and leaves nothing behind.
  std::string partial = dir / "out/b.copy";
  VXFileLoader* l = start("b.bin", 0, true, 0, -1, partial.c_str());
  EXPECT_TRUE(std::filesystem::exists(partial));
  std::filesystem::resize_file(dir / "b.bin", 0);
  EXPECT_FALSE(l->finishNow());
  EXPECT_FALSE(std::filesystem::exists(partial));
  // A copy onto its own source is refused before anything is written.
  VXFileLoader* self = start("c.bin", 0, true, 0, -1, (dir / "C.BIN").c_str());
  EXPECT_TRUE(self->failed());
  delete self;
  host::FileStatus st;
  ASSERT_TRUE(host::statPath(dir / "c.bin", st));
  EXPECT_EQ(st.size, 30000);
}

TEST_F(FileLoader, ResourceStreamLoadsInTheBackground) {
  qvtools::RscWriter w;
  w.add("WAVE", 4, patternBytes(20000, 3)).add("WAVE", 5, std::string("short"));
  ASSERT_TRUE(w.write(dir / "snd.rsc"));
  VXSearchPath::clear();
  VXSearchPath::add(dir.path().c_str(), true);
  int heard = 0;
  struct Listener {
    int* n;
    int32_t call() { return ++*n; }
  } listener{&heard};
  VXMemberFunctor<Listener> f(&listener, &Listener::call);
  VXIStreamDLL16 s(4, "WAVE", "snd.rsc", -1);
  s.loadAsync(&f, 0, false);
  EXPECT_TRUE(s.isLoading());
  runUntilIdle();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(s.loadFailed());
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.fillBuffer(), 20000);
  EXPECT_EQ(std::memcmp(s.cursor, patternBytes(20000, 3).data(), 20000), 0);
  // A stream closed during its load stops the worker and frees what was read.
  host::filegate::hold("snd.rsc");
  auto t = std::make_unique<VXIStreamDLL16>(4, "WAVE", "snd.rsc", -1);
  t->loadAsync(&f, 0, true);
  while (host::filegate::waitingReads() == 0) app->runPass();
  std::thread opener([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host::filegate::release();
  });
  t.reset();
  opener.join();
  EXPECT_EQ(heard, 1);
  // finishLoad completes a pending load on the spot; a clone finishes it first.
  VXIStreamDLL16 u(4, "WAVE", "snd.rsc", -1);
  u.loadAsync(&f, 0, false);
  std::unique_ptr<VXIStream> c(u.clone());
  EXPECT_FALSE(u.isLoading());
  ASSERT_NE(c->cursor, nullptr);  // the clone shows its first window at once
  EXPECT_EQ(c->position, 20000);
  EXPECT_EQ(std::memcmp(c->cursor, patternBytes(20000, 3).data(), 20000), 0);
  EXPECT_EQ(heard, 2);
}

// Once a load is reading, its worker goes on from chunk to chunk without
// waiting for loop passes; suspending the loads stops it after the read it
// is in, and it goes on where it was when they resume.
TEST_F(FileLoader, WorkerReadsAheadBetweenPassesAndPausesWhileSuspended) {
  auto waitUntil = [](auto done) {
    auto t0 = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
  };
  const std::vector<uint8_t> big = patternBytes(1 << 20, 'g');
  dir.write("big.bin", big);
  host::filegate::watch("big.bin");
  start("big.bin", 0, true);
  app->runPass();  // the step that sets the worker reading
  EXPECT_TRUE(waitUntil([] { return host::filegate::watchedReads() >= 2; }));  // no pass in between
  runUntilIdle();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].data, big);

  dir.write("big2.bin", big);
  host::filegate::watch("big2.bin");
  host::filegate::hold("big2.bin");
  start("big2.bin", 0, true);
  app->runPass();
  ASSERT_TRUE(waitUntil([] { return host::filegate::waitingReads() == 1; }));  // inside its first read
  VXFileLoader::suspendAll();
  host::filegate::release();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(host::filegate::watchedReads(), 1);
  for (int i = 0; i < 20; ++i) app->runPass();
  EXPECT_EQ(log.entries.size(), 1u);
  VXFileLoader::resumeAll();
  runUntilIdle();
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1].data, big);
}

}  // namespace
