// The scene port's background music and screen effects on the headless
// game: fades in and out tick by tick (also from a held music, and from and
// to volume 0), counted pauses, the switch, the volume, the id, the
// transition commands and a playing movie, what a missing resource leaves;
// each effect's one "effectFinished" on every port and the kind it runs as,
// and a scene's picture in its palette on the presented frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/movie/RSmackerMovie.h"
#include "engine/object/RObject.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/transition/VXTransitionWindow.h"
#include "game/GameShell.h"
#include "game/RScenePort.h"
#include "host/headless/audio_headless.h"
#include "host/headless/display_headless.h"
#include "platform/sound/VXWaveSound.h"
#include "scene_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class SceneMusicTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    start("m=RScenePort\nset m effectFinished done\nn=RScenePort\nset n effectFinished done\n"
          "procedure done\n[\nget RECEIVER name who\nsay who effectFinished\n]\n");
  }
  // A member of the port by name, with its argument texts.
  template <class... A>
  static void play(const char* method, const A&... args) {
    object("m")->callMethod(method, args...);
  }
  static std::string get(const char* property) { return object("m")->getProperty(property).value_or("(none)"); }
  static bool held() { return RScenePort::musicSound() && RScenePort::musicSound()->isPaused(); }
};

// 2 s are 120 ticks: 0, then 40 at tick 60 and 80 at tick 120, where it stays;
// the device plays the level at that volume.
TEST_F(SceneMusicTest, AFadeInRisesTickByTickToItsVolume) {
  play("startBackgroundMusic", "7", "80", "2");
  EXPECT_EQ(musicVolume(), 0);
  EXPECT_TRUE(RScenePort::musicFading());
  runTo(1000);
  EXPECT_EQ(musicVolume(), 40);
  runTo(1990);
  EXPECT_EQ(musicVolume(), 79);
  runTo(2000);
  EXPECT_EQ(musicVolume(), 80);
  EXPECT_FALSE(RScenePort::musicFading());
  runTo(3000);
  EXPECT_EQ(musicVolume(), 80);
  EXPECT_EQ(loudestLately(), 128 + 80);
  EXPECT_EQ(get("backgroundMusicID"), "7");
  EXPECT_EQ(get("backgroundMusicVolume"), "80");
}

// A fade-out during a fade-in starts from the fade-in's target; after 3 s
// (180 ticks) the music is gone and the device falls silent.
TEST_F(SceneMusicTest, AFadeOutDuringAFadeInStartsFromItsTargetAndEndsTheMusic) {
  play("startBackgroundMusic", "7", "80", "2");
  runTo(1000);
  play("stopBackgroundMusic", "3");
  runTo(1010);
  EXPECT_EQ(musicVolume(), 80);
  runTo(2500);
  EXPECT_EQ(musicVolume(), 40);
  runTo(3990);
  EXPECT_EQ(musicVolume(), 1);
  runTo(4000);
  EXPECT_EQ(RScenePort::musicSound(), nullptr);
  EXPECT_FALSE(RScenePort::musicFading());
  runTo(4500);
  const size_t queued = host::headless::audioPlayed().size();
  runTo(5500);
  const std::vector<uint8_t>& played = host::headless::audioPlayed();
  EXPECT_EQ(std::count(played.begin() + static_cast<std::ptrdiff_t>(queued), played.end(), 128),
            static_cast<std::ptrdiff_t>(played.size() - queued));
  EXPECT_EQ(get("backgroundMusicID"), "7");  // the id stays
}

// A 4 s fade-in held after 1 s for 10 s goes on where it stopped and ends
// 3 s after the resume.
TEST_F(SceneMusicTest, AHeldFadeGoesOnWhereItStopped) {
  play("startBackgroundMusic", "7", "80", "4");
  runTo(1000);
  play("pauseBackgroundMusic");
  EXPECT_TRUE(held());
  runTo(11000);
  EXPECT_EQ(musicVolume(), 20);
  play("resumeBackgroundMusic");
  EXPECT_FALSE(held());
  runTo(12500);
  EXPECT_EQ(musicVolume(), 50);
  runTo(13990);
  EXPECT_EQ(musicVolume(), 79);
  runTo(14000);
  EXPECT_EQ(musicVolume(), 80);
  EXPECT_FALSE(RScenePort::musicFading());
}

// Pauses are counted; a resume at count 0 changes nothing. Music started
// while held starts held, and a fade set up while held waits for the resume.
TEST_F(SceneMusicTest, PausesAreCounted) {
  play("startBackgroundMusic", "7", "60");
  play("pauseBackgroundMusic");
  play("pauseBackgroundMusic");
  play("resumeBackgroundMusic");
  EXPECT_TRUE(held());
  EXPECT_EQ(RScenePort::musicPauseCount(), 1);
  play("startBackgroundMusic", "9", "60", "1");  // another id, made while held
  EXPECT_TRUE(held());
  runTo(2000);
  EXPECT_EQ(musicVolume(), 0);
  play("resumeBackgroundMusic");
  EXPECT_FALSE(held());
  runTo(2500);
  EXPECT_EQ(musicVolume(), 30);
  play("resumeBackgroundMusic");
  EXPECT_EQ(RScenePort::musicPauseCount(), 0);
  EXPECT_FALSE(held());
}

// Switched off, music waits with its id and volume; switched on, it plays
// them without a fade. Any value but 0 switches it on.
TEST_F(SceneMusicTest, TheSwitchKeepsTheMusicUntilItIsOn) {
  object("m")->setProperty("isBackgroundMusicEnabled", "0");
  play("startBackgroundMusic", "9", "50", "3");
  EXPECT_EQ(RScenePort::musicSound(), nullptr);
  EXPECT_EQ(get("backgroundMusicID"), "9");
  EXPECT_EQ(get("isBackgroundMusicEnabled"), "0");
  object("m")->setProperty("isBackgroundMusicEnabled", "5");
  EXPECT_EQ(get("isBackgroundMusicEnabled"), "1");
  EXPECT_EQ(musicVolume(), 50);
  EXPECT_FALSE(RScenePort::musicFading());
  runTo(1000);
  EXPECT_EQ(loudestLately(), 128 + 30);  // 9 lies 60 above silence
  object("m")->setProperty("isBackgroundMusicEnabled", "0");
  EXPECT_EQ(RScenePort::musicSound(), nullptr);
}

// Setting the volume ends a fade-out: the music goes on at the new volume.
TEST_F(SceneMusicTest, SettingTheVolumeCancelsAFadeOut) {
  play("startBackgroundMusic", "7", "60");
  play("stopBackgroundMusic", "3");
  runTo(1000);
  object("m")->setProperty("backgroundMusicVolume", "30");
  EXPECT_FALSE(RScenePort::musicFading());
  runTo(4000);
  EXPECT_EQ(musicVolume(), 30);
  EXPECT_EQ(loudestLately(), 128 + 30);
  object("m")->setProperty("backgroundMusicVolume", "250");  // kept to 0..100
  EXPECT_EQ(get("backgroundMusicVolume"), "100");
}

// The same id changes nothing (the fade goes on); another one starts over
// without a fade. The id reads as a signed 16-bit number.
TEST_F(SceneMusicTest, TheIdPropertyRestartsOnlyForAnotherId) {
  play("startBackgroundMusic", "7", "80", "2");
  runTo(1000);
  object("m")->setProperty("backgroundMusicID", "7");
  EXPECT_TRUE(RScenePort::musicFading());
  object("m")->setProperty("backgroundMusicID", "9");
  EXPECT_FALSE(RScenePort::musicFading());
  EXPECT_EQ(musicVolume(), 80);
  object("m")->setProperty("backgroundMusicID", "40000");  // no such resource: nothing plays
  EXPECT_EQ(RScenePort::musicSound(), nullptr);
  EXPECT_EQ(get("backgroundMusicID"), "-25536");
  play("startBackgroundMusic");  // the current id and volume: still none
  EXPECT_EQ(RScenePort::musicSound(), nullptr);
  EXPECT_EQ(get("backgroundMusicVolume"), "80");
}

// StartTransition holds the music and EndTransition lets it go on; a resume
// while a movie plays leaves it held with the count at 0.
TEST_F(SceneMusicTest, TransitionsHoldTheMusicAndAMovieKeepsItHeld) {
  play("startBackgroundMusic", "7", "60");
  EXPECT_TRUE(VXScriptCommand::call("StartTransition", {}));
  EXPECT_TRUE(held());
  EXPECT_TRUE(VXScriptCommand::call("EndTransition", {}));
  EXPECT_FALSE(held());

  play("pauseBackgroundMusic");
  auto* movie = new RSmackerMovie("clip.smk", 16, 16, nullptr, 0, 1, 0);
  movie->start();
  ASSERT_EQ(RSmackerMovie::current, movie);
  ASSERT_TRUE(movie->playing);
  play("resumeBackgroundMusic");
  EXPECT_EQ(RScenePort::musicPauseCount(), 0);
  EXPECT_TRUE(held());
  delete movie;
  play("resumeBackgroundMusic");
  EXPECT_FALSE(held());
}

// Faults of the fade's arithmetic: a fade-out at volume 0 still ends when
// its time is up, a start without a fade ends a fade-out, a fade of 2^30 s
// neither overflows nor divides by 0.
TEST_F(SceneMusicTest, EveryFadeEndsWhenItsTimeIsUp) {
  play("startBackgroundMusic", "7", "0");
  play("stopBackgroundMusic", "2");
  runTo(1990);
  EXPECT_NE(RScenePort::musicSound(), nullptr);
  runTo(2000);
  EXPECT_EQ(RScenePort::musicSound(), nullptr);

  play("startBackgroundMusic", "7", "80");
  play("stopBackgroundMusic", "3");
  runTo(2500);
  play("startBackgroundMusic", "7", "80");
  EXPECT_FALSE(RScenePort::musicFading());
  runTo(6000);
  EXPECT_EQ(musicVolume(), 80);

  play("startBackgroundMusic", "7", "80", "1073741824");
  runTo(7000);
  EXPECT_TRUE(RScenePort::musicFading());
  EXPECT_EQ(musicVolume(), 0);
}

// No resource of that id (or none of it in a usable state): nothing plays,
// the id and volume are kept.
TEST_F(SceneMusicTest, MusicThatCannotLoadLeavesItsIdAndVolume) {
  play("startBackgroundMusic", "99", "45", "2");
  EXPECT_EQ(RScenePort::musicSound(), nullptr);
  EXPECT_FALSE(RScenePort::musicFading());
  EXPECT_EQ(get("backgroundMusicID"), "99");
  EXPECT_EQ(get("backgroundMusicVolume"), "45");
  play("stopBackgroundMusic", "1");
  play("pauseBackgroundMusic");
  play("resumeBackgroundMusic");
  EXPECT_EQ(RScenePort::musicPauseCount(), 0);
}

// Each effect runs as its kind and ends with one "effectFinished" on each
// port; without a stage the methods do nothing and the kind reads "".
TEST_F(SceneMusicTest, EachEffectEndsOnceOnEveryPort) {
  const struct {
    const char* method;
    std::vector<std::string> args;
    const char* kind;
  } cases[] = {
      {"dissolve", {"12", "0"}, "1"},  {"iris", {"12", "320", "240", "0"}, "3"}, {"iris", {"12", "320", "240", "400"}, "1"},
      {"wipe", {"1", "12", "1"}, "3"}, {"wipe", {"0", "12", "0"}, "1"},          {"shake", {"12", "4", "4"}, "2"},
  };
  play("scene", "5");
  for (const auto& c : cases) {
    std::vector<const char*> texts;
    for (const std::string& a : c.args) texts.push_back(a.c_str());
    object("m")->callMethodWith(c.method, texts.data(), texts.size());
    EXPECT_EQ(get("sceneFlag"), c.kind) << c.method;
    runTo(now() + 500);
    EXPECT_EQ(said(), (Lines{"m effectFinished", "n effectFinished"})) << c.method << " " << c.kind;
    EXPECT_EQ(get("sceneFlag"), "0") << c.method;
  }
  RScenePort::bindStage(nullptr);
  play("dissolve", "12", "0");
  EXPECT_EQ(get("sceneFlag"), "");
  RScenePort::bindStage(shellStage());
  runTo(now() + 500);
  EXPECT_EQ(said(), Lines{});
  EXPECT_FALSE(shellStage()->effectRunning());
}

// The picture and the palette each scene names, on the presented frame: the
// picture's fill at (0, 0) and its square at (100, 100) on the canvas, which
// the frame shows from (16, 16).
TEST_F(SceneMusicTest, AScenePutsItsPictureInItsPaletteOnTheStage) {
  const struct {
    std::vector<std::string> args;
    uint32_t fill, square;
  } cases[] = {
      {{"5"}, 0xC80A0A, 0x0AC80A},        // picture 5 in palette 5
      {{"6", "5"}, 0x1E1E1E, 0x0AC80A},   // picture 6 in palette 5
      {{"5", "6"}, 0x5A0A0A, 0x0A5A0A},   // picture 5 in palette 6
  };
  for (const auto& c : cases) {
    std::vector<const char*> texts;
    for (const std::string& a : c.args) texts.push_back(a.c_str());
    object("m")->callMethodWith("scene", texts.data(), texts.size());
    play("displayScreen");
    pass();
    const std::vector<uint32_t>& frame = host::headless::presentedPixels();
    const auto at = [&frame](int32_t x, int32_t y) { return frame[static_cast<size_t>((y - 16) * 640 + (x - 16))]; };
    EXPECT_EQ(at(20, 20), c.fill) << c.args[0];
    EXPECT_EQ(at(120, 120), c.square) << c.args[0];
  }
}

}  // namespace
