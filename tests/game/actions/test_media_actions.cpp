// The media leaves on the headless stage: an animation object played to its
// end or halted back to its first frame, a movie at the top left of the
// visible stage (paused, ended, missing), sounds streamed or read whole with
// the background loads held, and sound trinkets.
#include <gtest/gtest.h>

#include <filesystem>

#include "action_fixture.h"
#include "engine/movie/RSmackerMovie.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stock/RSndWave.h"
#include "host/headless/audio_headless.h"
#include "game/actions/ActionGroup.h"
#include "game/actions/MediaActions.h"
#include "memory_stream.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXSearchPath.h"
#include "tools/fixtures/WaveBuilder.h"
#include "tools/fixtures/SmkWriter.h"

namespace {

using Lines = std::vector<std::string>;

// The sound resolver, the trinkets' loader hook, the hold on background loads and the search path
// are static state, so whatever a test sets there would carry over into the next one unless it is
// put back when the test ends.
class MediaTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    SoundAction::setResolver(testSoundResolver);
    // The running test's name is part of the path, so two tests of this fixture never write to or
    // delete the same directory.
    dir = std::filesystem::path(testing::TempDir()) /
          (std::string("qv_actions_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(qvtools::writeSmkFile((dir / "ten.smk").string(), qvtools::makePatternMovie(64, 48, 10, 100)));
    VXSearchPath::add(dir.string().c_str(), false);
  }
  void TearDown() override {
    ActionTest::TearDown();
    SoundAction::setResolver(nullptr);
    RSndWave::soundLoaderHook = nullptr;
    VXFileLoader::resumeAll();
    VXSearchPath::clear();
    std::filesystem::remove_all(dir);
    // Checked last: a movie that outlives its test is reported against the test that leaked it,
    // not a later one.
    EXPECT_EQ(RSmackerMovie::liveCount, 0);
  }
  Action* group(const char* name) { return static_cast<Action*>(object(name)); }
  // Gives null when the child is of another class. The group itself is cast unchecked, so the
  // variable must hold a group.
  template <class T>
  T* child(const char* name, int32_t i) {
    return dynamic_cast<T*>(static_cast<ActionGroup*>(object(name))->childAt(i));
  }
  // Copies the pixels row by row, with right and bottom exclusive: (16, 16, 80, 64) gives 64 * 48
  // = 3072 bytes.
  std::vector<uint8_t> area(const VXRect& r) {
    std::vector<uint8_t> out;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) out.push_back(pixel(x, y));
    return out;
  }
  std::filesystem::path dir;
};

// Three cels (colours 50, 51, 52) on the 125 ms beat: played to the end it
// keeps the last; halted, it stands on the first.
TEST_F(MediaTest, AnAnimationKeepsItsLastFrameOrGoesBackToItsFirst) {
  run(reporter("q") + "a=VXAnimation 100 100 7\nb=VXAnimation 200 100 7\nq=RQueue\nplay q add PlayAnimAction \"a\"\n"
                      "set q finished onq\nh=RQueue\nplay h add PlayAnimAction \"b\"\nset h finished onh\nwait");
  for (const char* name : {"a", "b"}) {
    auto* anim = static_cast<VXAnimation*>(object(name));
    anim->setRepeatCount(1);
    anim->rewind();
  }
  auto* b = static_cast<VXAnimation*>(object("b"));
  group("q")->start();
  group("h")->start();
  // Runs until the second cel shows, which a 125 ms beat brings within a few 25 ms passes. The
  // limit of 20 makes a stuck animation fail the pixel check below instead of looping for ever.
  for (int32_t i = 0; i < 20 && b->currentCel() < 1; ++i) passes(1, 25);
  EXPECT_EQ(pixel(205, 104), 51);
  group("h")->halt();
  // Three cels take 375 ms at most, so this is enough for the other animation to reach its end.
  advance(500, 25);
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  EXPECT_EQ(pixel(105, 104), 52);
  EXPECT_EQ(pixel(205, 104), 50);
  auto* a = static_cast<VXAnimation*>(object("a"));
  // Both ways of finishing, by the end and by a halt, must take the action's handler off the
  // animation; the animation outlives the run and could otherwise call back into a finished
  // action.
  EXPECT_FALSE(a->pausedHandler);
  EXPECT_FALSE(b->pausedHandler);
  EXPECT_EQ(b->state(), kAnimPaused);
  // Frames are numbered from 1, while currentCel() above counts from 0.
  EXPECT_EQ(b->frameNumber(), 1);
}

TEST_F(MediaTest, AMovieAtTheTopLeftOfTheVisibleStage) {
  run(reporter("q") + "q=RQueue\nplay q add MovieAction ten.smk\nset q finished onq\nwait");
  group("q")->start();
  auto* action = child<MovieAction>("q", 0);
  ASSERT_NE(action, nullptr);
  ASSERT_NE(action->movie(), nullptr);
  EXPECT_EQ(action->movie()->x(), 16);
  EXPECT_EQ(action->movie()->y(), 16);
  advance(300);
  // Paused: the picture stands still; resumed, it goes on to the end.
  group("q")->pause();
  passes(2, 20);
  // The 64 by 48 picture placed at (16, 16) ends at 16 + 64 = 80 and 16 + 48 = 64.
  const VXRect picture(16, 16, 80, 64);
  const std::vector<uint8_t> frozen = area(picture);
  const int32_t frame = action->movie()->currentFrame();
  advance(500);
  EXPECT_EQ(area(picture), frozen);
  EXPECT_EQ(action->movie()->currentFrame(), frame);
  group("q")->resume();
  // The movie has now played about 600 ms, as the 500 ms pause does not count, so it has moved on
  // but not yet finished.
  advance(300);
  EXPECT_NE(area(picture), frozen);
  EXPECT_TRUE(lines.empty());
  advance(1000);
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  // The action has let go of its movie by the time it has reported, but the movie object need only
  // be gone after one more pass.
  EXPECT_EQ(action->movie(), nullptr);
  passes(1);
  EXPECT_EQ(RSmackerMovie::liveCount, 0);
}

TEST_F(MediaTest, AMissingMovieCompletesOnce) {
  CallCount done;
  VXMemberFunctor<CallCount> f(&done, &CallCount::bump);
  MovieAction m("missing.smk", -1, 1, 0, 1);
  m.setCompletion(&f);
  m.start();
  // The report comes from inside start(), before any loop pass. The wait further down shows that
  // the loop does not bring a second one.
  EXPECT_EQ(done.n, 1);
  EXPECT_EQ(m.movie(), nullptr);
  EXPECT_EQ(m.isActive(), 0);
  EXPECT_EQ(RSmackerMovie::liveCount, 0);
  advance(200);
  EXPECT_EQ(done.n, 1);
}

// Streamed: from the default buffer, with the background loads held until
// its end; read whole: at volume 100.
TEST_F(MediaTest, SoundsStreamedOrReadWhole) {
  run(reporter("q") + "q=RQueue\nplay q add SoundAction 12 1\nset q finished onq\n"
                      "w=RQueue\nplay w add SoundAction 12\nplay w add SoundAction 13 0 1 40\nwait");
  group("q")->start();
  // Each request is recorded as the id and the buffer asked for: 0 stands for the default buffer
  // of a streamed sound, -1 for a sound read whole.
  EXPECT_EQ(gSoundRequests, (std::vector<std::pair<int32_t, int32_t>>{{12, 0}}));
  EXPECT_TRUE(VXFileLoader::isSuspended());
  advance(500);
  EXPECT_TRUE(VXFileLoader::isSuspended());
  advance(400);
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  EXPECT_FALSE(VXFileLoader::isSuspended());
  group("w")->start();
  auto* whole = child<SoundAction>("w", 0);
  ASSERT_NE(whole->sound(), nullptr);
  EXPECT_EQ(whole->sound()->volume(), 100);
  EXPECT_FALSE(whole->sound()->isStreamed());
  EXPECT_FALSE(VXFileLoader::isSuspended());
  // Long enough for sound 12 to end, which lets the queue start its second child.
  advance(900);
  ASSERT_NE(child<SoundAction>("w", 1)->sound(), nullptr);
  EXPECT_EQ(child<SoundAction>("w", 1)->sound()->volume(), 40);
  EXPECT_EQ(gSoundRequests.back(), (std::pair<int32_t, int32_t>{13, -1}));
}

TEST_F(MediaTest, SoundsThatCannotPlayCompleteAtOnce) {
  run("probe=RProbe 0\nq=RQueue\nplay q add SoundAction 0\nplay q add SoundAction 99\n"
      "play q add VerbAction \"probe\" 1 mark\nwait");
  group("q")->start();
  // The mark is there without a loop pass, so both sounds completed within start() and the queue
  // went straight on.
  EXPECT_EQ(taken(), (Lines{"mark"}));
  EXPECT_EQ(gSoundRequests, (std::vector<std::pair<int32_t, int32_t>>{{99, -1}}));  // none asked for id 0
  SoundAction::setResolver(nullptr);
  group("q")->start();
  EXPECT_EQ(taken(), (Lines{"mark"}));
  // No sound device: the sound that cannot play completes once.
  SoundAction::setResolver(testSoundResolver);
  // Turned off before the new queue is built and back on at the end of the test, because this
  // fixture's TearDown does not restore it.
  host::headless::setAudioAvailable(false);
  fresh();
  run("probe=RProbe 0\nq=RQueue\nplay q add SoundAction 12\nplay q add VerbAction \"probe\" 1 mark\nwait");
  group("q")->start();
  EXPECT_EQ(taken(), (Lines{"mark"}));
  EXPECT_EQ(child<SoundAction>("q", 0)->sound(), nullptr);
  host::headless::setAudioAvailable(true);
}

// Loads that another part of the program holds stay held: a halted sound
// releases only what it held itself.
TEST_F(MediaTest, ASoundReleasesOnlyTheLoadsItHeld) {
  // The leading delay keeps both sounds unstarted when the queue is halted.
  run("q=RQueue\nplay q add DelayAction 1000\nplay q add SoundAction 12 1\nplay q add SoundAction 13 1\nwait");
  VXFileLoader::suspendAll();
  group("q")->start();
  group("q")->halt();  // both sounds halted without having run
  // A halted sound that had not started holds nothing; if it released loads anyway, the hold taken
  // above would be lost here.
  EXPECT_TRUE(VXFileLoader::isSuspended());
  group("q")->start();
  advance(1000);
  EXPECT_NE(child<SoundAction>("q", 1)->sound(), nullptr);
  advance(1200);
  EXPECT_EQ(group("q")->isActive(), 0);
  EXPECT_TRUE(VXFileLoader::isSuspended());
}

TEST_F(MediaTest, APausedSoundEndsLater) {
  run(reporter("q") + "q=RQueue\nplay q add SoundAction 13\nset q finished onq\nwait");
  group("q")->start();
  advance(100);
  group("q")->pause();
  EXPECT_TRUE(child<SoundAction>("q", 0)->sound()->isPaused());
  // Longer than the whole sound: if paused time counted, the report would already have come.
  advance(1000);
  EXPECT_TRUE(lines.empty());
  group("q")->resume();
  advance(400);
  EXPECT_EQ(taken(), (Lines{"q finished"}));
}

// Handlers that delete the group from inside the media's own report.
TEST_F(MediaTest, GroupsDeletedByTheirHandlersAtTheMediaEnd) {
  // Emptying the variables drops the group while its own child's report is still being delivered,
  // so the group must not be destroyed until that call has returned.
  run("procedure drop\n[\nq=\nm=\nsay \"dropped\"\n]\nq=RQueue\nplay q add SoundAction 13\nset q finished drop\n"
      "m=RQueue\nplay m add MovieAction ten.smk\nset m finished drop\nwait");
  group("q")->start();
  advance(600);
  EXPECT_EQ(taken(), (Lines{"dropped"}));
  passes(1);
  EXPECT_EQ(retiredCount(), 0);
  run("procedure drop\n[\nm=\nsay \"dropped\"\n]\nm=RQueue\nplay m add MovieAction ten.smk\nset m finished drop\nwait");
  group("m")->start();
  advance(1500);
  EXPECT_EQ(taken(), (Lines{"dropped"}));
  passes(1);
  EXPECT_EQ(RSmackerMovie::liveCount, 0);
}

// 2205 samples at 11025 a second last 200 ms, so the 400 ms waits below run past the end.
std::vector<uint8_t> shortWave() {
  return qvtools::buildRiff({qvtools::fmtChunk(11025), qvtools::dataChunk(qvtools::squareSamples(2205, 50))});
}

TEST_F(MediaTest, SoundTrinkets) {
  // Id 5 gets a new stream on every call, since the sound is started more than once; id 6 finds
  // nothing.
  RSndWave::soundLoaderHook = [](int32_t id, const char*) -> VXIStream* {
    return id == 5 ? new MemoryStream(shortWave()) : nullptr;
  };
  run(reporter("q") + reporter("n") + "probe=RProbe 0\nw=RSndWave 100 300 200 60\nq=RQueue\n"
                                      "play q add SndWaveAction \"w\" 5 VOC\nset q finished onq\n"
                                      "n=RQueue\nplay n add SndWaveAction \"w\" 6 VOC\nplay n add VerbAction \"probe\" 1 mark\n"
                                      "set n finished onn\nwait");
  auto* w = static_cast<RSndWave*>(object("w"));
  group("q")->start();
  ASSERT_NE(w->player(), nullptr);
  advance(400);
  EXPECT_EQ(taken(), (Lines{"q finished"}));
  // Both queues use the same trinket, so a callback left behind by one would be called for the
  // other's sound.
  EXPECT_FALSE(w->finishedCallback);
  // No such sound: it completes at once instead of waiting for ever.
  group("n")->start();
  EXPECT_EQ(taken(), (Lines{"mark", "n finished"}));
  EXPECT_FALSE(w->finishedCallback);
  // A halt stops the trinket's sound.
  group("q")->start();
  ASSERT_NE(w->player(), nullptr);
  group("q")->halt();
  // The player is gone as soon as halt() returns, and the wait after it shows that no late report
  // follows.
  EXPECT_EQ(w->player(), nullptr);
  advance(400);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
