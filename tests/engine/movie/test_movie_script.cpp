// A script plays a movie on the stage: its "signal" and "finished" handlers
// run on the chosen frames and at the end, and `frame` reads what was set.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/movie/RSmackerMovie.h"
#include "platform/files/VXSearchPath.h"
#include "engine/stock/stock_stage_fixture.h"
#include "tools/fixtures/SmkWriter.h"

namespace {

using Lines = std::vector<std::string>;

// Runs whole scripts against a real movie file. Each test writes the file to a directory named
// after itself, so tests running side by side do not share it, and puts that directory on the
// search path so scripts can use the bare name.
class MovieScriptTest : public StockStageTest {
 protected:
  void SetUp() override {
    StockStageTest::SetUp();
    VXScript::setRunToCompletion(true);
    dir = std::filesystem::path(testing::TempDir()) /
          (std::string("qv_movie_script_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(qvtools::writeSmkFile((dir / "ten.smk").string(), qvtools::makePatternMovie(64, 48, 10, 100)));
    VXSearchPath::add(dir.string().c_str(), false);
  }
  void TearDown() override {
    // The base class goes first, while the file and its search path still exist. The scripts never
    // delete their movies, so the count below shows that this call took them away.
    StockStageTest::TearDown();
    VXSearchPath::clear();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(RSmackerMovie::liveCount, 0);
  }
  std::filesystem::path dir;
};

// Both handlers read the frame property and say it, so the lines also prove which frame the movie
// reports while a handler runs.
const char* const kHandlers =
    "procedure onSignal\n[\nget m frame f\nsay signal f\n]\n"
    "procedure onEnd\n[\nget m frame f\nsay finished f\n]\n";

TEST_F(MovieScriptTest, SignalsOnFramesOneAndThreeThenFinished) {
  // The handlers and signals are set before "play m" starts the movie, so that frame 1 can still
  // signal.
  run(std::string(kHandlers) +
          "m=RSmackerMovie ten.smk 100 80\nset m signal onSignal\nset m finished onEnd\n"
          "play m addSignals 1 3\nplay m\nwait",
      20);
  passes(30, 100);
  EXPECT_EQ(lines, (Lines{"signal 1", "signal 3", "finished 10"}));
  EXPECT_TRUE(app->idleList().contains(stage->updateTask()));
}

TEST_F(MovieScriptTest, FrameSetToFiveReadsFive) {
  // Nothing is played: the frame can be set on a stopped movie. A rate of 10 comes from 1000 / 100
  // ms, and the movie without a file reads frame 0.
  run("m=RSmackerMovie ten.smk 0 0\nset m frame 5\nget m frame f\nget m frames n\nget m rate r\nsay f n r\n"
      "n=RSmackerMovie none.smk 0 0\nget n frame g\nsay g\nwait",
      20);
  EXPECT_EQ(lines, (Lines{"5 10 10", "0"}));
}

TEST_F(MovieScriptTest, ACollectingMovieLeavesTheStageRunning) {
  run(std::string(kHandlers) + "m=RSmackerMovie ten.smk 100 80 -1 1 1\nset m finished onEnd\nget m collecting c\n"
                               "say c\nplay m\nwait",
      20);
  // Checked while the movie is still playing; after the end it would hold in direct mode as well.
  EXPECT_TRUE(app->idleList().contains(stage->updateTask()));
  passes(30, 100);
  EXPECT_EQ(lines, (Lines{"1", "finished 10"}));
}

}  // namespace
