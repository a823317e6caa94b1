// The device's life: its members, practice mode without a player, the idle
// prompts, the palette and z floor it gives back, the closing movie, and the
// deletions a script makes from inside the device's own handlers.
#include <gtest/gtest.h>

#include <filesystem>

#include "device_fixture.h"
#include "engine/movie/RSmackerMovie.h"
#include "game/ContentDiscovery.h"
#include "game/LoaderHooks.h"
#include "game/RResourcePort.h"
#include "game/RWorldPort.h"
#include "game/SoundCommands.h"
#include "platform/sound/VXWaveSound.h"
#include "tools/fixtures/AseqBuilder.h"
#include "host/messages.h"

namespace device_test {
namespace {

// Opens devices from scripts with a signed-in player and checks what they leave behind when they
// go: live counts, the stage's palette and floor, the shared world port, sounds and movies. Tests
// usually start with openQuiet or openUnlockedMap, which end the first sounds and empty the played
// list, so later checks see only what the test itself caused. dropDevice deletes the device
// midway, and a new one can be opened in the same test. Two derived fixtures add a closing movie
// file and the game's real sound commands.
class DeviceLife : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    signIn();
  }
  // Opens the device with its first sounds over.
  void openQuiet(const std::string& more = "", const std::string& onClosed = "", const std::string& onSelected = "") {
    // The flag must be set before opening: an unseen greeting starts a follow-up when it ends, and
    // the single finishSound below would then leave that one playing.
    setPlayer("seenTollbeckInGame", "1");
    open("\"\"", more, onClosed, onSelected);
    ASSERT_NE(device(), nullptr);
    finishSound();
    played.clear();
  }
  void openUnlockedMap() {
    openQuiet();
    click(55);
    // Ends the sound of a first visit to the map. If the player has seen the map and it plays
    // nothing, the last handle is the greeting's, already finished, and the call does nothing.
    finishSound();
    type("quartzen");
    ASSERT_TRUE(device()->unlocked());
    played.clear();
  }
  void dropDevice() {
    delete script;
    script = nullptr;
    table().clear();
  }

 public:
  int32_t stageKeys = 0;
  // Public because the tests are derived classes that write &DeviceLife::countKey, and C++ refuses
  // a pointer to a protected member named through the base.
  int32_t countKey() { return ++stageKeys; }
};

TEST_F(DeviceLife, EveryMemberIsDeclaredWithItsKind) {
  open();
  ASSERT_NE(device(), nullptr);
  const struct {
    const char* name;
    int32_t kind;
  } members[] = {
      {"selectedLocation", kMemberProperty}, {"locationSelected", kMemberEvent}, {"closed", kMemberEvent},
      {"x", kMemberProperty},                {"y", kMemberProperty},             {"width", kMemberProperty},
      {"height", kMemberProperty},           {"isCorralled", kMemberProperty},   {"tracking", kMemberProperty},
      {"userData", kMemberProperty},         {"addTrinket", kMemberMethod},      {"place", kMemberMethod},
      {"offset", kMemberMethod},             {"removeTrinkets", kMemberMethod},  {"startTracking", kMemberEvent},
      {"endTracking", kMemberEvent},
  };
  for (const auto& m : members) {
    RMember* found = device()->findMember(m.name);
    ASSERT_NE(found, nullptr) << m.name;
    EXPECT_EQ(found->kind(), m.kind) << m.name;
  }
  EXPECT_EQ(device()->clone(), nullptr);
  // selectedLocation is read only.
  EXPECT_FALSE(device()->setProperty("selectedLocation", "HUB") && device()->getProperty("selectedLocation") == "HUB");
}

TEST_F(DeviceLife, WithoutAPlayerEveryPropertyReadsNothing) {
  // A fresh module: no player, not in game.
  RWorldPort::shutDown();
  RWorldPort::setDataFilePath(scratch / "KESTRL.DAT");
  RWorldPort::startUp();
  open();
  ASSERT_NE(device(), nullptr);
  EXPECT_EQ(device()->screen(), RTollbeck::kActivityList);
  EXPECT_EQ(played, (Ids{31}));
  finishSound();
  EXPECT_EQ(played, (Ids{31, 151}));
  EXPECT_EQ(blocksShown(), (Ids{11, 162, 163}));
  // The "?" would show a property with no value at all; the device must give an empty string here.
  EXPECT_EQ(device()->getProperty("selectedLocation").value_or("?"), "");
  click(11);
  // Practice mode offers 56, the activity list, where a signed-in player gets 55, the map.
  EXPECT_EQ(blocksShown(), (Ids{51, 52, 53, 54, 56, 57, 58, 59}));
  EXPECT_EQ(played, (Ids{31, 151, 33}));
  // The activity list's rows choose their places.
  click(56);
  clickAt(200, 263 + 7);
  EXPECT_EQ(lines, (Lines{"selected IWS1"}));
}

TEST_F(DeviceLife, NoAnimationLoaderNoDevice) {
  VXAnimation::loaderHook = nullptr;
  open();
  EXPECT_EQ(device(), nullptr);
  EXPECT_EQ(RTollbeck::liveDevices(), 0);
}

// The prompt is due after more than 6800 ms of silence and by 7200 ms: 68 passes bring nothing,
// four more bring exactly one sound. Each round drops its device, so the next starts its silence
// from zero.
TEST_F(DeviceLife, SilenceBringsThePromptTheSourcePicks) {
  const struct {
    uint32_t random;
    int32_t prompt;
  } cases[] = {{0, 1}, {4, 2}, {8, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    randomValue = c.random;
    openQuiet();
    idleFor(6800);
    EXPECT_EQ(played, (Ids{}));
    idleFor(400);
    EXPECT_EQ(played, (Ids{c.prompt}));
    dropDevice();
  }
}

// The greeting is left playing past the time a prompt would need. The 7200 ms after its end bring
// just one prompt, so the wait counts from the end of the sound and not from the opening.
TEST_F(DeviceLife, APlayingSoundPutsThePromptOff) {
  setPlayer("seenTollbeckInGame", "1");
  open();
  idleFor(7500);
  EXPECT_EQ(played, (Ids{31}));  // 31 still plays
  finishSound();
  idleFor(7200);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1], 1);
}

TEST_F(DeviceLife, HomeAndDeletionGiveTheStageItsPaletteAndFloorBack) {
  VXColor scene[256];
  for (int32_t i = 0; i < 256; ++i)
    scene[i] = VXColor::rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 100);
  stage->setPalette(scene, false);
  VXColor before[256];
  stage->offscreenCanvas()->getPalette(before);
  const uint32_t shownBefore = presented(20, 20);
  const int32_t floorBefore = stage->zFloor();
  openQuiet();
  EXPECT_EQ(stage->zFloor(), floorBefore);
  click(55);
  EXPECT_EQ(stage->zFloor(), 2000);
  // Read before presented(), which runs loop passes of its own; the same order is kept at the end
  // of the test.
  EXPECT_FALSE(stage->composePending);
  uint8_t rgb[3];
  qvtools::devicePaletteRgb(181, qvtools::deviceColour(181), rgb);
  // Packs the three bytes as 0xRRGGBB, the form presented() returns. The point (20, 20) lies on
  // the map's background.
  EXPECT_EQ(presented(20, 20), (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2]);
  click(11);
  EXPECT_EQ(stage->zFloor(), floorBefore);
  EXPECT_TRUE(stage->composePending);
  VXColor now[256];
  stage->offscreenCanvas()->getPalette(now);
  EXPECT_FALSE(VXTrinketWindow::paletteDiffers(before, now));
  // Deleted from a modal screen.
  click(54);
  EXPECT_EQ(stage->zFloor(), 2000);
  dropDevice();
  EXPECT_EQ(stage->zFloor(), floorBefore);
  EXPECT_TRUE(stage->composePending);
  EXPECT_EQ(presented(20, 20), shownBefore);
}

// With palette 316 left out, the options background is drawn through the scene's palette. That
// palette has the index as red, 50 as green and 60 as blue, so a background of index 7 would
// present as 0x07323C.
TEST_F(DeviceLife, AModalScreenWithoutAPaletteKeepsTheOneBefore) {
  leaveOut({{"RRGB", 316}});
  VXColor scene[256];
  for (int32_t i = 0; i < 256; ++i) scene[i] = VXColor::rgb(static_cast<uint8_t>(i), 50, 60);
  stage->setPalette(scene, false);
  openQuiet();
  click(54);
  EXPECT_EQ(device()->screen(), RTollbeck::kOptions);
  EXPECT_EQ(stage->zFloor(), 2000);
  EXPECT_EQ(presented(20, 300), (uint32_t{qvtools::deviceColour(316)} << 16) | (50 << 8) | 60);
}

// In each part the script drops the device from inside an event that the device itself is still
// raising, so the device must not touch its members after the handler returns.
TEST_F(DeviceLife, DroppedFromItsOwnEvents) {
  // closed, from the home screen's button and from the blocking hot spot.
  openQuiet("", "drop d");
  click(52);
  EXPECT_EQ(lines, (Lines{"closed"}));
  EXPECT_EQ(device(), nullptr);
  EXPECT_EQ(RTollbeck::liveDevices(), 0);
  lines.clear();
  // Stays in force for the third part too, since only the next SetUp rebuilds the full content.
  leaveOut({{"ASEQ", 21}});
  openQuiet("", "drop d");
  clickAt(400, 400);
  EXPECT_EQ(lines, (Lines{"closed"}));
  EXPECT_EQ(device(), nullptr);
  lines.clear();
  // locationSelected, from the map.
  openQuiet("", "", "drop d");
  click(55);
  click(223);
  EXPECT_EQ(lines, (Lines{"selected IWS1"}));
  EXPECT_EQ(device(), nullptr);
  EXPECT_EQ(RTollbeck::liveDevices(), 0);
}

// The steps form one walk: each press lands on the screen the step before it opened, so adding or
// removing a step changes where all later ones start. An x of -54 clicks the centre of button 54;
// a positive x is a plain stage point. Moving between screens must raise neither closed nor
// locationSelected, hence the empty lines at the end.
TEST_F(DeviceLife, EveryScreenIsBuiltFromAPressOnTheScreenBefore) {
  openQuiet();
  const struct {
    int32_t x, y;  // a stage point; x < 0: the button -x at its own place
    int32_t screen;
  } steps[] = {
      {-54, 0, RTollbeck::kOptions},        {-11, 0, RTollbeck::kHome},      {-55, 0, RTollbeck::kMap},
      {-11, 0, RTollbeck::kHome},           {-58, 0, RTollbeck::kLevels},    {-11, 0, RTollbeck::kHome},
      {-59, 0, RTollbeck::kPageOne},        {-132, 0, RTollbeck::kPageTwo},  {-132, 0, RTollbeck::kPageThree},
      {-131, 0, RTollbeck::kPageTwo},       {-131, 0, RTollbeck::kPageOne},  {68, 311, RTollbeck::kHiddenPicture},
      {300, 300, RTollbeck::kPageOne},      {-11, 0, RTollbeck::kHome},      {-57, 0, RTollbeck::kTopics},
      {-91, 0, RTollbeck::kTopicPage1},     {-97, 0, RTollbeck::kTopics},    {-93, 0, RTollbeck::kTopicPage3},
      {-97, 0, RTollbeck::kTopics},         {-94, 0, RTollbeck::kTopicPage4}, {-97, 0, RTollbeck::kTopics},
      {275, 140, RTollbeck::kHome},         {-57, 0, RTollbeck::kTopics},    {597, 32, RTollbeck::kHome},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.x < 0 ? "button " + std::to_string(-s.x) : "point " + std::to_string(s.x));
    if (s.x < 0) click(-s.x);
    else clickAt(s.x, s.y);
    ASSERT_NE(device(), nullptr);
    EXPECT_EQ(device()->screen(), s.screen);
  }
  EXPECT_EQ(lines, Lines{});
}

TEST_F(DeviceLife, TopicPagesShowTheirOwnBackgrounds) {
  openQuiet();
  click(57);
  const struct {
    int32_t button, screen, background;
  } pages[] = {{91, 10, 72}, {92, 11, 73}, {93, 13, 74}, {94, 12, 75}, {95, 14, 76}, {96, 15, 77}};
  for (const auto& p : pages) {
    click(p.button);
    EXPECT_EQ(device()->screen(), p.screen);
    EXPECT_EQ(shownAt(300, 300), qvtools::deviceColour(p.background)) << p.button;
    click(97);
  }
}

TEST_F(DeviceLife, ANewDeviceInTheOldOnesVariableKeepsTheWorldPort) {
  // The new one is made before the old one goes, from the old one's own event.
  openQuiet("", "d=RTollbeck 2000 \"\"");
  RTollbeck* old = device();
  click(52);
  EXPECT_EQ(lines, (Lines{"closed"}));
  ASSERT_NE(device(), nullptr);
  // Comparing with the old address is sound because the new device was allocated while the old one
  // still existed, so the address cannot have been reused.
  EXPECT_NE(device(), old);
  EXPECT_EQ(RTollbeck::liveDevices(), 1);
  ASSERT_NE(RTollbeck::worldPort(), nullptr);
  EXPECT_EQ(RTollbeck::currentLocation(), 11);
  click(55);
  EXPECT_EQ(blocksShown(), (Ids{11, 221, 223}));
  dropDevice();
  // The world port and the location are shared by all devices and are cleared only with the last
  // one; the old device's destructor above had to leave them alone.
  EXPECT_EQ(RTollbeck::worldPort(), nullptr);
  EXPECT_EQ(RTollbeck::currentLocation(), 0);
}

// Both devices have their buttons at the same places, so the clicks reach d2, the upper one, until
// it drops itself. The map's floor is the number given at creation, 3000 for d2 and 2000 for d.
// The location follows the newer device: 2 for IWS1.
TEST_F(DeviceLife, ASecondDeviceOverTheFirstGoesFirst) {
  setPlayer("seenTollbeckInGame", "1");
  run("procedure d2Closed\n[\nsay \"d2 closed\"\ndrop d2\n]\nd=RTollbeck 2000 \"\"\nd2=RTollbeck 3000 IWS1\n"
      "set d2 closed d2Closed\n",
      30);
  EXPECT_EQ(RTollbeck::liveDevices(), 2);
  EXPECT_EQ(RTollbeck::currentLocation(), 2);
  click(55);
  EXPECT_EQ(stage->zFloor(), 3000);
  click(11);
  click(52);
  EXPECT_EQ(lines, (Lines{"d2 closed"}));
  EXPECT_EQ(RTollbeck::liveDevices(), 1);
  ASSERT_NE(RTollbeck::worldPort(), nullptr);
  click(55);  // the first device's map still reads the player
  EXPECT_EQ(blocksShown(), (Ids{11, 221, 223}));
  EXPECT_EQ(stage->zFloor(), 2000);
  dropDevice();
  EXPECT_EQ(stage->zFloor(), -32767);
  EXPECT_EQ(RTollbeck::worldPort(), nullptr);
}

TEST_F(DeviceLife, ASoundThatEndsAfterTheDeviceReachesNothing) {
  open();
  const int32_t greeting = lastHandle();
  dropDevice();
  EXPECT_EQ(stopped, (Ids{greeting}));
  // Without a stop hook the sound plays on; its end must not reach the device.
  RTollbeck::setStopSoundHook(nullptr);
  stopped.clear();
  played.clear();
  open();
  dropDevice();
  EXPECT_EQ(stopped, Ids{});
  // Runs the completion clone that the hook kept, although its device is gone.
  finishSound();
  EXPECT_EQ(played, (Ids{31}));
}

// With no hook to wait for, the greeting and whatever follows it are over before open() returns,
// so no handle is held.
TEST_F(DeviceLife, WithoutAPlayHookCompletionsRunAtOnce) {
  RTollbeck::setPlaySoundHook(nullptr);
  open();
  ASSERT_NE(device(), nullptr);
  EXPECT_EQ(device()->soundHandle(), -1);
  EXPECT_EQ(played, Ids{});
}

class DeviceMovie : public DeviceLife {
 protected:
  // The scratch directory is on the search path, which is how the device finds the movie. A failed
  // ASSERT leaves only this helper, and the test goes on.
  void writeMovie(bool damaged, int frames = 8) {
    ASSERT_TRUE(qvtools::writeClosingMovie(scratch / "MVClosing.smk", damaged, frames));
  }
};

TEST_F(DeviceMovie, SpaceEndsTheMovieAndStillReachesTheStage) {
  // Sixty frames keep the movie running until the key arrives; the default eight could end by
  // themselves.
  writeMovie(false, 60);
  VXMemberFunctor<DeviceLife> onKey(this, &DeviceLife::countKey);
  stage->setKeyHandler(&onKey);
  openUnlockedMap();
  click(248);
  ASSERT_NE(device()->movie(), nullptr);
  EXPECT_TRUE(device()->movie()->playing);
  EXPECT_EQ(RSmackerMovie::liveCount, 1);
  key(host::kVkSpace, " ");
  EXPECT_EQ(device()->movie(), nullptr);
  EXPECT_EQ(RSmackerMovie::liveCount, 0);
  EXPECT_GE(stageKeys, 1);
  // The functor is a local, so the stage must let go of it before the test returns.
  stage->setKeyHandler(nullptr);
}

TEST_F(DeviceMovie, TwiceLeavesOneMovieAndItsEndForgetsIt) {
  writeMovie(false);
  openUnlockedMap();
  click(248);
  click(248);
  EXPECT_EQ(RSmackerMovie::liveCount, 1);
  ASSERT_NE(device()->movie(), nullptr);
  idleFor(3000);
  EXPECT_EQ(device()->movie(), nullptr);
  EXPECT_EQ(RSmackerMovie::liveCount, 0);
}

// 8000 ms is longer than the silence that brings a prompt, so the empty list shows that a playing
// movie holds prompts back. A damaged file leaves no movie and no such hold: prompt 1 comes within
// 7200 ms.
TEST_F(DeviceMovie, NoPromptWhileItPlaysAndADamagedOneLeavesNone) {
  writeMovie(false, 90);
  openUnlockedMap();
  click(248);
  idleFor(8000);
  EXPECT_EQ(played, Ids{});
  ASSERT_NE(device()->movie(), nullptr);
  dropDevice();
  EXPECT_EQ(RSmackerMovie::liveCount, 0);

  writeMovie(true);
  openUnlockedMap();
  click(248);
  EXPECT_EQ(device()->movie(), nullptr);
  EXPECT_EQ(RSmackerMovie::liveCount, 0);
  idleFor(7200);
  EXPECT_EQ(played, (Ids{1}));
}

TEST_F(DeviceMovie, TheBackpackItemReachesTheDataFile) {
  openUnlockedMap();
  click(245);
  EXPECT_EQ(player("backpackItemCount", {"2"}), "1");
  dropDevice();
  // Restarting the port over the same file proves that the count was saved and not just kept in
  // memory. Robin is activated by hand, because signIn would also write values again.
  RWorldPort::shutDown();
  RWorldPort::setDataFilePath(scratch / "KESTRL.DAT");
  RWorldPort::startUp();
  std::unique_ptr<RObject> port(RObject::create("RWorldPort"));
  port->callMethod("activatePlayer", "Robin");
  EXPECT_EQ(player("backpackItemCount", {"2"}), "1");
}

}  // namespace
}  // namespace device_test

namespace device_test {
namespace {

// The game's own sound commands behind the device: its "WAVE" stand-ins in
// a resource file of the scratch directory, found as the game finds content.
class DeviceRealSounds : public DeviceLife {
 protected:
  // The base SetUp comes first, since it makes the content written here and installs the recording
  // hooks that are replaced below. The working directory moves to the scratch directory so that
  // the relative RSC folder is found, and this must precede discoverContent.
  void SetUp() override {
    DeviceLife::SetUp();
    oldCwd = std::filesystem::current_path().string();
    std::filesystem::current_path(scratch.path());
    std::filesystem::create_directories(scratch / "RSC");
    ASSERT_TRUE(qvtools::writeFile(scratch / "RSC/device.rsc", content.rsc()));
    discoverContent();
    RResourcePort::activateFile("device.rsc", false);
    VXAnimation::loaderHook = loadAnimationById;
    RTollbeck::setPlaySoundHook(playSoundResource);
    RTollbeck::setStopSoundHook(killSoundResource);
  }
  // The device goes first, while its hooks still stand; stopAllSounds then ends sounds that a test
  // without a stop hook left playing. The working directory belongs to the whole process, so it is
  // put back for later tests.
  void TearDown() override {
    dropDevice();
    stopAllSounds();
    DeviceLife::TearDown();
    shutdownContent();
    VXWaveSound::closeDevice();
    std::filesystem::current_path(oldCwd);
  }
  // The handles the device holds as its sounds come and go, one look a pass.
  std::vector<int32_t> handlesFor(uint64_t ms) {
    std::vector<int32_t> seen;
    for (uint64_t t = 0; t < ms; t += 20) {
      passes(1, 20);
      const int32_t h = device() ? device()->soundHandle() : -2;
      if (seen.empty() || seen.back() != h) seen.push_back(h);
    }
    return seen;
  }
  std::string oldCwd;
};

TEST_F(DeviceRealSounds, TheGreetingRunsIntoItsFollowUp) {
  open();
  ASSERT_NE(device(), nullptr);
  const int32_t greeting = device()->soundHandle();
  ASSERT_GE(greeting, 0);
  const std::vector<int32_t> handles = handlesFor(1000);
  // A pass that saw silence between the two sounds would add a fourth entry, so the size also
  // shows that the follow-up starts without a visible gap.
  ASSERT_EQ(handles.size(), 3u);  // the greeting, its follow-up, then silence
  EXPECT_EQ(handles[0], greeting);
  EXPECT_NE(handles[1], greeting);
  EXPECT_GE(handles[1], 0);
  EXPECT_EQ(handles[2], -1);
  EXPECT_EQ(playingSoundCount(), 0);
}

TEST_F(DeviceRealSounds, DeletedWhileItsSoundPlays) {
  open();
  ASSERT_GE(device()->soundHandle(), 0);
  dropDevice();
  EXPECT_EQ(playingSoundCount(), 0);  // stopped, without its follow-up
  // Without a stop hook the greeting plays on, and its end reaches nothing.
  RTollbeck::setStopSoundHook(nullptr);
  open();
  dropDevice();
  // The one sound left is the greeting, which nobody stopped; it must run out by itself within the
  // next 500 ms.
  EXPECT_EQ(playingSoundCount(), 1);
  idleFor(500);
  EXPECT_EQ(playingSoundCount(), 0);
}

}  // namespace
}  // namespace device_test
