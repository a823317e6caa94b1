// The resource port's caching: whole files in memory or as a copy, kept
// files, background loads that an uncache drops, preloads that the loader
// takes, "DLLCached" and "resourceCached" at every live port in creation
// order (nested, with ports deleted and made meanwhile), completions that
// free what is calling them, the shutdown order, copies that stay in the
// data directory and never touch the game's own files, and the members.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/object/RObject.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/script/member_table.h"
#include "engine/script/memory_script.h"
#include "game/ContentDiscovery.h"
#include "game/SpeechSounds.h"
#include "game/LoaderHooks.h"
#include "game/RResourcePort.h"
#include "game/SoundCommands.h"
#include "engine/script/VXSymbolTable.h"
#include "host/headless/audio_headless.h"
#include "host/headless/files_gate.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXFileLoader.h"
#include "platform/sound/VXWaveSound.h"
#include "shell_fixture.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/WaveBuilder.h"

namespace {

// The sound every file holds as "WAVE" 12: a ramp, so any byte shows its place.
std::vector<uint8_t> waveBytes() { return qvtools::buildRiffWave({22050, qvtools::rampSamples(3000)}); }

class PortTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    writeIni();  // the data directory, and so the copies, are the current directory
    for (const char* f : {"a", "b", "c", "d"}) writeRsc(std::string("RSC/") + f + ".rsc", f);
    discoverContent();
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    gTest = this;
  }
  void TearDown() override {
    host::filegate::release();
    host::filegate::watch("");
    for (RObject* p : ports) delete p;
    stopAllSounds();
    shutdownContent();
    delete app;
    gTest = nullptr;
    ShellTest::TearDown();
  }
  void writeRsc(const std::string& rel, const std::string& tag) {
    qvtools::RscWriter w;
    w.add("DATA", 5, "data " + tag).add("DATA", 6, "more " + tag).add("WAVE", 12, waveBytes());
    std::filesystem::create_directories(std::filesystem::path(at(rel)).parent_path());
    ASSERT_TRUE(w.write(at(rel)));
  }
  // A port whose events are written down as "pN DLLCached name" and
  // "pN resourceCached id type" (what the port reads at that moment).
  RObject* newPort() {
    RObject* p = RObject::create("RResourcePort");
    VXWord index = ports.size();
    VXStaticFunctor file(&heardFile, index), resource(&heardResource, index);
    p->bindEvent("DLLCached", &file, nullptr);
    p->bindEvent("resourceCached", &resource, nullptr);
    ports.push_back(p);
    return p;
  }
  void deletePort(size_t index) {
    delete ports[index];
    ports[index] = nullptr;
  }
  // Loop passes until no background load is left; the worker reads between them.
  void settle() {
    for (int i = 0; i < 20000 && VXFileLoader::liveCount() > 0; ++i) {
      app->runPass();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ASSERT_EQ(VXFileLoader::liveCount(), 0);
    app->runPass();
  }
  // Passes until the worker waits at the read gate.
  void untilHeld() {
    for (int i = 0; i < 20000 && host::filegate::waitingReads() == 0; ++i) {
      app->runPass();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ASSERT_GT(host::filegate::waitingReads(), 0);
  }
  static int32_t heardFile(VXWord i) {
    gTest->heard.push_back("p" + std::to_string(i) + " DLLCached " + RResourcePort::cachedDLLName());
    if (gTest->onFile) gTest->onFile(static_cast<size_t>(i));
    return 0;
  }
  static int32_t heardResource(VXWord i) {
    gTest->heard.push_back("p" + std::to_string(i) + " resourceCached " + RResourcePort::cachedResourceID() + " " +
                           RResourcePort::cachedResourceType());
    if (gTest->onResource) gTest->onResource(static_cast<size_t>(i));
    return 0;
  }
  static int32_t completed(VXWord what) {
    gTest->completions.push_back(static_cast<int>(what));
    if (gTest->onCompletion) gTest->onCompletion();
    return 0;
  }
  static VXStaticFunctor completion(int what) { return VXStaticFunctor(&completed, static_cast<VXWord>(what)); }

  static PortTest* gTest;
  VXApp* app = nullptr;
  std::vector<RObject*> ports;
  std::vector<std::string> heard;
  std::vector<int> completions;
  std::function<void(size_t)> onFile, onResource;
  std::function<void()> onCompletion;
};

PortTest* PortTest::gTest = nullptr;

using Lines = std::vector<std::string>;

TEST_F(PortTest, CachingAFileTwiceLoadsItOnceAndOneUncacheLeavesItUncached) {
  host::filegate::watch("a.rsc");
  RResourcePort::cacheFile("A.RSC", false, false);
  int reads = host::filegate::watchedReads();
  EXPECT_GT(reads, 0);
  RResourcePort::cacheFile("a.rsc", false, false);
  EXPECT_EQ(host::filegate::watchedReads(), reads);
  ASSERT_NE(VXFileCache::find("a.rsc"), nullptr);
  EXPECT_EQ(VXFileCache::find("a.rsc")->referenceCount(), 1);
  EXPECT_TRUE(RResourcePort::isFileCached("a.rsc"));
  RResourcePort::uncacheFile("a.rsc");
  EXPECT_FALSE(VXFileCache::isCached("a.rsc"));
  EXPECT_FALSE(RResourcePort::isFileCached("a.rsc"));

  // A kept file goes only with a forced uncache.
  RResourcePort::cacheFile("b.rsc", true, false);
  RResourcePort::uncacheFile("b.rsc");
  RResourcePort::uncacheAllFiles(false);
  EXPECT_TRUE(VXFileCache::isCached("b.rsc"));
  RResourcePort::uncacheAllFiles(true);
  EXPECT_FALSE(VXFileCache::isCached("b.rsc"));

  // A copy lies in the data directory while the file is cached.
  RResourcePort::cacheFile("c.rsc", false, true);
  EXPECT_EQ(slurpFile(at("c.rsc")), slurpFile(at("RSC/c.rsc")));
  RResourcePort::activateFile("c.rsc", false);
  EXPECT_EQ(takeText(loadResource(5, "DATA", -1)), "data c");
  RResourcePort::uncacheFile("c.rsc");
  EXPECT_FALSE(std::filesystem::exists(at("c.rsc")));

  RResourcePort::cacheFile("none.rsc", false, false);  // no record: nothing
  EXPECT_EQ(VXFileCache::recordCount(), 0);
}

TEST_F(PortTest, ANewRequestRunsTheEarlierCompletionAndACachedFileCompletesAtOnce) {
  newPort();
  VXStaticFunctor first = completion(1), second = completion(2), third = completion(3);
  RResourcePort::cacheFileAsync("a.rsc", &first, 10, false, false);
  RResourcePort::cacheFileAsync("a.rsc", &second, 10, false, false);
  EXPECT_EQ(completions, (std::vector<int>{1}));
  settle();
  EXPECT_EQ(completions, (std::vector<int>{1, 2}));
  EXPECT_EQ(heard, (Lines{"p0 DLLCached a.rsc"}));
  RResourcePort::cacheFileAsync("a.rsc", &third, 10, false, false);
  EXPECT_EQ(completions, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(heard.size(), 1u);  // at once: no event
  EXPECT_EQ(VXFileCache::find("a.rsc")->referenceCount(), 1);
  RResourcePort::uncacheFile("a.rsc");
  EXPECT_FALSE(VXFileCache::isCached("a.rsc"));
}

// A background cache uncached before it ends holds nothing and tells
// nothing, also when a stream keeps the file cache's record (and its load)
// alive; asked for again, the load is awaited again.
TEST_F(PortTest, ABackgroundCacheUncachedBeforeItEndsTellsNothing) {
  struct Case {
    const char* file;
    bool copyHeldWithAStream;
    bool askedAgain;
  } cases[] = {{"a.rsc", false, false}, {"b.rsc", true, false}, {"c.rsc", true, true}};
  newPort();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    heard.clear();
    completions.clear();
    VXStaticFunctor done = completion(1);
    std::unique_ptr<VXIStream> stream;
    if (c.copyHeldWithAStream) {
      delete new VXIStreamDLL16(5, "DATA", c.file, -1);  // reads the file's tables before the hold
      host::filegate::hold(c.file);
      RResourcePort::cacheFileAsync(c.file, &done, 10, false, true);
      untilHeld();
      stream.reset(new VXIStreamDLL16(5, "DATA", c.file, -1));
    } else {
      RResourcePort::cacheFileAsync(c.file, &done, 10, false, false);
    }
    RResourcePort::uncacheFile(c.file);
    EXPECT_FALSE(RResourcePort::isFileCached(c.file));
    EXPECT_EQ(VXFileCache::isCached(c.file), stream != nullptr);  // the stream keeps the record
    if (c.askedAgain) RResourcePort::cacheFileAsync(c.file, &done, 10, false, true);
    host::filegate::release();
    settle();
    EXPECT_EQ(RResourcePort::isFileCached(c.file), c.askedAgain);
    EXPECT_EQ(completions.size(), c.askedAgain ? 1u : 0u);
    EXPECT_EQ(heard, c.askedAgain ? Lines{"p0 DLLCached " + std::string(c.file)} : Lines{});
    if (stream) {
      EXPECT_EQ(streamText(stream.get()), std::string("data ") + c.file[0]);
    }
    stream.reset();
    RResourcePort::uncacheFile(c.file);
  }
}

TEST_F(PortTest, TwoPortsHearDLLCachedInCreationOrder) {
  newPort();
  newPort();
  RResourcePort::cacheFileAsync("b.rsc", nullptr, 10, false, false);
  EXPECT_EQ(RResourcePort::cachedDLLName(), "");
  settle();
  EXPECT_EQ(heard, (Lines{"p0 DLLCached b.rsc", "p1 DLLCached b.rsc"}));
  EXPECT_EQ(RResourcePort::livePortCount(), 2);
}

TEST_F(PortTest, AHandlerThatDeletesAPortAndMakesOneReachesEachLivePortOnce) {
  newPort();
  newPort();
  onFile = [this](size_t port) {
    if (port != 0) return;
    deletePort(1);
    newPort();
  };
  RResourcePort::cacheFileAsync("a.rsc", nullptr, 10, false, false);
  settle();
  EXPECT_EQ(heard, (Lines{"p0 DLLCached a.rsc", "p2 DLLCached a.rsc"}));
}

// The first port's handler of each file's event finishes the next file's
// pending load, whose event comes inside it: four deep.
TEST_F(PortTest, BroadcastsNestedFourDeepReachEachLivePortOnce) {
  newPort();
  newPort();
  onFile = [](size_t port) {
    static const char* const next[] = {"b.rsc", "c.rsc", "d.rsc", nullptr};
    const char* file = next[RResourcePort::cachedDLLName()[0] - 'a'];
    if (port == 0 && file) RResourcePort::cacheFile(file, false, false);
  };
  for (const char* f : {"a.rsc", "b.rsc", "c.rsc", "d.rsc"}) RResourcePort::cacheFileAsync(f, nullptr, 10, false, false);
  settle();
  EXPECT_EQ(heard, (Lines{"p0 DLLCached a.rsc", "p0 DLLCached b.rsc", "p0 DLLCached c.rsc", "p0 DLLCached d.rsc",
                          "p1 DLLCached d.rsc", "p1 DLLCached d.rsc", "p1 DLLCached d.rsc", "p1 DLLCached d.rsc"}));
  for (const char* f : {"a.rsc", "b.rsc", "c.rsc", "d.rsc"}) EXPECT_TRUE(RResourcePort::isFileCached(f)) << f;
}

// What the completions and handlers free (the file cache's record, the
// preload and its stream) goes after their callback has returned.
TEST_F(PortTest, CompletionsAndHandlersMayUncacheAndDeactivateWhatIsCallingThem) {
  newPort();
  RResourcePort::activateFile("a.rsc", false);
  VXStaticFunctor done = completion(1);
  bool recordDuringCompletion = false;
  onCompletion = [&recordDuringCompletion] {
    RResourcePort::uncacheFile("a.rsc");
    RResourcePort::deactivateFile("a.rsc");
    recordDuringCompletion = VXFileCache::isCached("a.rsc");
  };
  RResourcePort::cacheFileAsync("a.rsc", &done, 10, false, false);
  settle();
  EXPECT_EQ(heard, (Lines{"p0 DLLCached a.rsc"}));
  EXPECT_TRUE(recordDuringCompletion);  // it goes once the completion has returned
  EXPECT_EQ(VXFileCache::recordCount(), 0);
  EXPECT_FALSE(RResourcePort::findFile("a.rsc")->active);

  // A preload uncached by its own completion; one taken by its handler.
  heard.clear();
  RResourcePort::activateFile("b.rsc", false);
  onCompletion = [] { RResourcePort::uncacheResource(5, "DATA"); };
  RResourcePort::cacheResource(5, "DATA", &done, true, 10);
  std::string taken;
  onResource = [&taken](size_t) {
    if (RResourcePort::cachedResourceID() == "6") taken = takeText(loadResource(6, "DATA", -1));
  };
  RResourcePort::cacheResource(6, "DATA", nullptr, false, 10);
  settle();
  EXPECT_EQ(heard, (Lines{"p0 resourceCached 0 ", "p0 resourceCached 6 DATA"}));
  EXPECT_EQ(taken, "more b");
  EXPECT_EQ(RResourcePort::cachedResourceCount(), 0);
  EXPECT_EQ(RResourcePort::cachedResourceID(), "0");
}

TEST_F(PortTest, AKeptPreloadGivesIndependentCopiesANonKeptOneGoesToTheFirstLoad) {
  newPort();
  RResourcePort::activateFile("a.rsc", false);
  RResourcePort::cacheResource(5, "DATA", nullptr, true, 10);
  RResourcePort::cacheResource(6, "DATA", nullptr, false, 10);
  EXPECT_EQ(RResourcePort::cachedResourceID(), "0");
  EXPECT_EQ(RResourcePort::cachedResourceType(), "");
  settle();
  EXPECT_EQ(heard, (Lines{"p0 resourceCached 5 DATA", "p0 resourceCached 6 DATA"}));

  std::unique_ptr<VXIStream> one(loadResource(5, "DATA", -1)), two(loadResource(5, "DATA", -1));
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one.get(), two.get());
  EXPECT_EQ(streamText(one.get()), "data a");
  one.reset();  // the other reads on without it
  EXPECT_EQ(streamText(two.get()), "data a");
  EXPECT_NE(RResourcePort::findCachedResource(5, "DATA"), nullptr);

  EXPECT_EQ(takeText(loadResource(6, "DATA", -1)), "more a");
  EXPECT_EQ(RResourcePort::findCachedResource(6, "DATA"), nullptr);
  EXPECT_EQ(RResourcePort::cachedResourceID(), "0");  // the entry it named is gone
  EXPECT_EQ(takeText(loadResource(6, "DATA", -1)), "more a");  // now from the file

  host::filegate::watch("a.rsc");
  for (int32_t id : {0, 65536, -1, 32768}) EXPECT_EQ(loadResource(id, "DATA", -1), nullptr) << id;
  EXPECT_EQ(host::filegate::watchedReads(), 0);
  RResourcePort::cacheResource(5, "NONE", nullptr, true, 10);  // no such resource: nothing
  RResourcePort::cacheResource(5, "DATA", nullptr, true, 10);  // there already: nothing new
  EXPECT_EQ(RResourcePort::cachedResourceCount(), 1);
}

TEST_F(PortTest, APreloadLoadedBeforeItsLoadEndsWaitsForItAndTellsNothing) {
  newPort();
  RResourcePort::activateFile("a.rsc", false);
  delete loadResource(5, "DATA", -1);  // reads the file's tables before the hold
  host::filegate::hold("a.rsc");
  VXStaticFunctor done = completion(1);
  RResourcePort::cacheResource(5, "DATA", &done, false, 10);
  untilHeld();
  host::filegate::release();
  EXPECT_EQ(takeText(loadResource(5, "DATA", -1)), "data a");
  settle();
  EXPECT_EQ(completions.size(), 0u);
  EXPECT_EQ(heard, Lines{});
}

// Streams over a file cached in memory read it in place: a kept preload's
// copies, a streamed sound and a speech sound (buffer 0) outlive the uncache.
TEST_F(PortTest, StreamsOverACachedFileStayReadableAfterItsUncache) {
  host::headless::audioReset();
  RResourcePort::activateFile("d.rsc", false);
  RResourcePort::cacheFile("d.rsc", false, false);
  markSpeechSound(12);
  std::unique_ptr<VXIStream> speech(loadWaveById(12)), played(loadResource(12, "WAVE", 0));
  RResourcePort::cacheResource(12, "WAVE", nullptr, true, 10);
  std::unique_ptr<VXIStream> one(loadResource(12, "WAVE", -1)), two(loadResource(12, "WAVE", -1));
  auto sound = std::make_unique<VXWaveSound>(played.get(), true);
  RResourcePort::uncacheResource(12, "WAVE");
  RResourcePort::uncacheFile("d.rsc");
  std::filesystem::remove(at("RSC/d.rsc"));  // from now on only the cache has the bytes
  const std::vector<uint8_t> wave = waveBytes();
  const std::string expected(wave.begin(), wave.end());
  for (VXIStream* s : {one.get(), two.get(), speech.get()}) EXPECT_EQ(streamText(s), expected);
  ASSERT_TRUE(sound->play(true));
  for (int i = 0; i < 50; ++i) {
    host::headless::advanceMs(10);
    VXWaveSound::pump();
  }
  const std::vector<uint8_t>& out = host::headless::audioPlayed();
  ASSERT_GE(out.size(), 3000u);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3000), qvtools::rampSamples(3000));
  sound.reset();
  unmarkSpeechSound(12);
}

TEST_F(PortTest, ShutdownFreesThePreloadsBeforeTheFilesTheyRead) {
  RResourcePort::activateFile("a.rsc", false);
  RResourcePort::activateFile("b.rsc", false);
  RResourcePort::cacheFile("a.rsc", false, false);
  RResourcePort::cacheResource(5, "DATA", nullptr, true, 10);   // in place in a.rsc's memory
  RResourcePort::cacheResource(6, "DATA", nullptr, false, 10);  // a load of b.rsc, under way
  RResourcePort::cacheFileAsync("c.rsc", nullptr, 10, false, false);
  RResourcePort::shutdown();
  EXPECT_EQ(VXFileCache::recordCount(), 0);
  EXPECT_EQ(VXFileLoader::liveCount(), 0);
  EXPECT_EQ(RResourcePort::cachedResourceCount(), 0);
}

// Names come from "resource.map": a copy is written under the last
// component only, into the data directory, and never onto the game's own
// files there (any letter case).
TEST_F(PortTest, CopiesStayInTheDataDirectoryAndNeverReplaceTheGamesOwnFiles) {
  writeRsc("y.rsc", "y");
  writeRsc("game/sub/x.rsc", "x");  // names with a folder are taken as they stand
  const char* own[] = {"KESTRL.DAT", "KESTRL.INI", "Kestrl.Dat.bad"};
  std::string map = "1\n../y.rsc\nDATA 5\nENDFILE\nsub/x.rsc\nDATA 5\nENDFILE\n";
  for (const char* name : own) {
    writeRsc(std::string("game/RSC/") + name, "own");
    spillFile(at(std::string("game/data/") + name), std::string("the game's own ") + name);
    map += std::string(name) + "\nDATA 5\nENDFILE\n";
  }
  spillFile(at("game/RSC/extra.map"), map);
  std::filesystem::current_path(at("game"));
  ASSERT_EQ(RResourcePort::readResourceMap("RSC/extra.map"), RResourcePort::MapRead::Registered);
  RResourcePort::setCopyDirectory(at("game/data/"));

  RResourcePort::cacheFile("../y.rsc", false, true);
  RResourcePort::cacheFile("sub/x.rsc", false, true);
  EXPECT_EQ(slurpFile(at("game/data/y.rsc")), slurpFile(at("y.rsc")));
  EXPECT_EQ(slurpFile(at("game/data/x.rsc")), slurpFile(at("game/sub/x.rsc")));
  EXPECT_FALSE(std::filesystem::exists(at("game/y.rsc")));
  EXPECT_TRUE(RResourcePort::isFileCached("../y.rsc"));

  for (const char* name : own) {
    SCOPED_TRACE(name);
    completions.clear();
    VXStaticFunctor done = completion(1);
    testing::internal::CaptureStderr();
    RResourcePort::cacheFile(name, false, true);
    RResourcePort::cacheFileAsync(name, &done, 10, false, true);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("refused"), std::string::npos) << said;
    EXPECT_EQ(completions.size(), 1u);  // told at once: nothing to wait for
    EXPECT_FALSE(RResourcePort::isFileCached(name));
    EXPECT_EQ(slurpFile(at(std::string("game/data/") + name)), std::string("the game's own ") + name);
  }
  settle();
  EXPECT_EQ(VXFileLoader::liveCount(), 0);
}

// Every member of the script class, from a script, and the events to the
// procedures bound to them.
TEST_F(PortTest, EveryMemberOfTheScriptClass) {
  using namespace membertable;
  const std::vector<Row> rows = {
      {"DLLCached", kMemberEvent, kNone, "set $ DLLCached onDLLCached", ""},
      {"resourceCached", kMemberEvent, kNone, "set $ resourceCached onresourceCached", ""},
      {"cachedDLLName", kMemberProperty, kReadOnly, "get $ cachedDLLName v\nsay name v", "name "},
      {"cachedResourceID", kMemberProperty, kReadOnly, "get $ cachedResourceID v\nsay v", "0"},
      {"cachedResourceType", kMemberProperty, kReadOnly, "get $ cachedResourceType v\nsay type v", "type "},
      {"activateDLL", kMemberMethod, kNone, "play $ activateDLL A.RSC 1\nplay $ activateDLL b.rsc", ""},
      {"deactivateDLL", kMemberMethod, kNone, "play $ deactivateDLL a.rsc\nplay $ deactivateDLL b.rsc", ""},
      {"deactivateAllDLLs", kMemberMethod, kNone, "play $ activateDLL c.rsc\nplay $ deactivateAllDLLs", ""},
      {"cacheDLL", kMemberMethod, kNone, "play $ cacheDLL c.rsc\nplay $ cacheDLL d.rsc 0 1 1", ""},
      {"uncacheDLL", kMemberMethod, kNone, "play $ uncacheDLL c.rsc\nplay $ uncacheDLL d.rsc", ""},
      {"uncacheAllDLLs", kMemberMethod, kNone, "play $ cacheDLL b.rsc\nplay $ uncacheAllDLLs", ""},
      {"cacheResources", kMemberMethod, kNone, "play $ cacheResources 5 DATA 1 6 DATA 0 7", ""},
      {"uncacheResources", kMemberMethod, kNone, "play $ uncacheResources 6 DATA", ""},
  };
  MemoryScript script;
  std::vector<std::string> alerts;
  VXScript::setAlertSink([&alerts](const std::string& t) { alerts.push_back(t); });
  ASSERT_TRUE(script.start("port=RResourcePort\n" + scriptOf("port", rows)));
  for (int i = 0; i < 200; ++i) app->runPass();  // a few statements a pass
  settle();
  VXScript::setAlertSink(nullptr);
  EXPECT_EQ(alerts, std::vector<std::string>{});
  // The kept preload's load ends after the script's lines.
  std::vector<std::string> said = linesOf(rows);
  said.push_back("resourceCached fired");
  EXPECT_EQ(script.lines, said);
  RObject* port = VXSymbolTable::global().objectNamed("port", false);
  ASSERT_NE(port, nullptr);
  expectRecords(port, rows);

  // What the methods did: a is active and sticky, b and c were deactivated,
  // d is cached as a kept copy, c and b were uncached, 5 stays preloaded.
  struct File {
    const char* name;
    bool active, sticky, cached;
  } files[] = {{"a.rsc", true, true, false}, {"b.rsc", false, false, false}, {"c.rsc", false, false, false},
               {"d.rsc", false, false, true}};
  for (const File& f : files) {
    const ResourceFileRecord* r = RResourcePort::findFile(f.name);
    EXPECT_EQ(r->active, f.active) << f.name;
    EXPECT_EQ(r->sticky, f.sticky) << f.name;
    EXPECT_EQ(RResourcePort::isFileCached(f.name), f.cached) << f.name;
  }
  EXPECT_TRUE(std::filesystem::exists(at("d.rsc")));
  EXPECT_NE(RResourcePort::findCachedResource(5, "DATA"), nullptr);
  EXPECT_EQ(RResourcePort::findCachedResource(6, "DATA"), nullptr);
  port->callMethod("uncacheResources");
  EXPECT_EQ(RResourcePort::cachedResourceCount(), 0);
  port->callMethod("uncacheAllDLLs", "1");
  EXPECT_FALSE(std::filesystem::exists(at("d.rsc")));

  std::vector<std::string>& lines = script.lines;
  fireEvents(port, rows, [this] { app->runPass(); }, lines);
  script.stop();
}

}  // namespace
