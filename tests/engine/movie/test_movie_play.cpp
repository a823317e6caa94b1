// The movie object on the headless stage: signals and the end, palettes in
// the stage pixels, direct and collecting mode, the wave device hand-over,
// damaged movies, movies past the canvas edge and deletion from the callback.
#include <gtest/gtest.h>

#include <initializer_list>

#include "host/audio.h"
#include "host/headless/display_headless.h"
#include "movie_fixture.h"
#include "platform/input/VXCursor.h"
#include "platform/files/VXFileLoader.h"
#include "platform/draw/VXMemCanvas.h"
#include "tools/fixtures/WaveBuilder.h"

namespace {

using Lines = std::vector<std::string>;

// Builds the expected log: a "signal N" line for each given frame, in the order given, then one
// "finished N". The numbers count from 1, as the movie's frame property does, so signalLines({1,
// 3}, 10) gives signal 1, signal 3, finished 10.
Lines signalLines(std::initializer_list<int> frames, int finishedAt) {
  Lines out;
  for (int f : frames) out.push_back("signal " + std::to_string(f));
  out.push_back("finished " + std::to_string(finishedAt));
  return out;
}

// Goes through the script methods, so arguments are text and frames count from 1. Each row needs a
// new movie, because a played one stands at its last frame and keeps its signal list. The whole
// log is compared, so a signal that fires twice or out of order fails too.
TEST_F(MovieTest, SignalsFireOnTheirFramesAndTheEndSendsFinished) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  struct Row {
    std::vector<const char*> add, remove;
    Lines expected;
  };
  // The row "10", "3", "3" shows that a frame added twice fires once and that signals fire in
  // frame order, not in the order they were added. "-1" stands for every frame in both lists, so
  // adding and then removing it leaves just the finished line.
  const Row rows[] = {
      {{"1", "3"}, {}, signalLines({1, 3}, 10)},
      // Every frame, the last one included (its signal comes before the end).
      {{"-1"}, {}, signalLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10)},
      {{"10", "3", "3"}, {}, signalLines({3, 10}, 10)},
      {{"0"}, {}, signalLines({1}, 10)},  // 0 and below stand for the first frame
      {{"2", "4", "6"}, {"4"}, signalLines({2, 6}, 10)},
      {{"-1"}, {"-1"}, signalLines({}, 10)},
      {{"2", "", "4"}, {}, signalLines({2}, 10)},  // an empty argument ends the list
  };
  for (const Row& r : rows) {
    RSmackerMovie* m = create("ten.smk 100 80");
    ASSERT_TRUE(m && m->isOpen());
    MovieLog log;
    log.bind(m);
    m->callMethodWith("addSignals", r.add.data(), r.add.size());
    if (!r.remove.empty()) m->callMethodWith("removeSignals", r.remove.data(), r.remove.size());
    m->callMethod("start");
    playOut(m);
    EXPECT_EQ(log.lines, r.expected) << r.add.front();
    delete m;
  }
}

// A movie in direct mode takes the stage updates, the cursor and the background loads when it
// starts, and gives them back at its end. The first group of checks runs before any pass, so start
// itself must do the taking.
TEST_F(MovieTest, AfterTheEndTheStageCursorAndLoadsAreBackAndTheClockDidNotJump) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 0 0");
  ASSERT_TRUE(m->isOpen());
  MovieLog log;
  log.bind(m);
  uint32_t pausedBefore = stage->pausedTime();
  m->start();
  EXPECT_FALSE(stageUpdating());
  EXPECT_TRUE(VXCursor::hiddenByEngine());
  EXPECT_TRUE(VXFileLoader::isSuspended());
  ASSERT_NE(m->frameTask(), nullptr);
  EXPECT_TRUE(app->idleList().contains(m->frameTask()));
  playOut(m);
  EXPECT_EQ(log.lines, Lines{"finished 10"});
  EXPECT_TRUE(stageUpdating());
  EXPECT_FALSE(VXCursor::hiddenByEngine());
  EXPECT_FALSE(VXFileLoader::isSuspended());
  EXPECT_EQ(m->frameTask(), nullptr);
  // Ten frames of 100 ms each make the 1000 ms that the paused time has to grow by at least.
  EXPECT_GE(stage->pausedTime() - pausedBefore, 1000u);  // the stage clock stood still for the play
  // Starting again at the last frame shows it once more and ends at once.
  m->start();
  // Three passes are far too few to replay ten frames, so the second finished line proves that the
  // movie did not rewind to frame 1.
  passes(3);
  EXPECT_EQ(log.lines, (Lines{"finished 10", "finished 10"}));
  delete m;
  // A preloading movie leaves the background loads running.
  m = new RSmackerMovie("ten.smk", 0, 0, nullptr, -1, 1, 1);
  m->start();
  EXPECT_FALSE(VXFileLoader::isSuspended());
  delete m;
}

// A movie whose two colours change with its palette on frames 0, 3 and 6.
qvtools::SmkMovie paletteMovie() {
  // The picture uses entries 20 and 40. The other entries are a plain grey of 128, so a pixel
  // shown through a wrong entry stands out.
  qvtools::SmkMovie m = qvtools::makePatternMovie(64, 48, 8, 100);
  m.colourA = 20;
  m.colourB = 40;
  for (int f : {0, 3, 6}) {
    m.frames[f].palette = true;
    for (int c = 0; c < 256; ++c)
      for (int k = 0; k < 3; ++k) m.frames[f].paletteRgb[c][k] = 128;
    // Entry 20 changes its red and entry 40 its green: for f = 0, 3 and 6 they are 40, 100, 160
    // and 20, 92, 164. The steps are large enough to survive the loss of the low two bits in
    // shownRgb.
    uint8_t a[3] = {static_cast<uint8_t>(40 + f * 20), 200, 80}, b[3] = {60, static_cast<uint8_t>(20 + f * 24), 240};
    for (int k = 0; k < 3; ++k) m.frames[f].paletteRgb[20][k] = a[k], m.frames[f].paletteRgb[40][k] = b[k];
  }
  return m;
}

// What the stage shows for a stored component (6 bits, widened again).
uint32_t shownRgb(const uint8_t rgb[3]) {
  // Drops the low two bits, then fills them with the top two of the six that remain. 200 is stored
  // as 50 and comes back as 200 | 3 = 203; 80 is stored as 20 and comes back as 81.
  auto widen = [](uint32_t v) { return ((v >> 2) << 2) | ((v >> 2) >> 4); };
  return widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
}

// The parameter is true for collecting mode and false for direct mode.
class MoviePaletteTest : public MovieTest, public ::testing::WithParamInterface<bool> {};

// Checks two things for a shown frame: the index in the stage canvas and the colour that reaches
// the screen. The index is 20 or 40 whatever the palette, so the colour check is the one that
// proves a palette arrived together with its frame.
TEST_P(MoviePaletteTest, StagePixelsFollowEachFramesPalette) {
  const bool collecting = GetParam();
  qvtools::SmkMovie src = paletteMovie();
  write("pal.smk", src);
  VXColor before[256];
  // A ramp unlike the movie's colours, so the comparison at the end would notice a movie palette
  // left on the stage.
  for (int i = 0; i < 256; ++i) before[i] = VXColor::rgb(static_cast<uint8_t>(i), 90, static_cast<uint8_t>(255 - i / 2));
  stage->setPalette(before, false);
  RSmackerMovie* m = create(collecting ? "pal.smk 100 80 -1 1 1" : "pal.smk 100 80");
  ASSERT_TRUE(m->isOpen());
  ASSERT_EQ(m->isCollecting(), collecting);
  MovieLog log;
  log.bind(m);
  m->addAllSignals();
  m->start();
  int checked = 0;
  // The limit of 40 passes makes a movie that never ends fail the count below instead of hanging
  // the test.
  for (int i = 0; i < 40 && m->playing; ++i) {
    size_t seen = log.lines.size();
    passes(1);
    // A pass that shows a frame signals it; the last one also ends the movie
    // and restores the stage palette.
    if (log.lines.size() != seen + 1) continue;
    // "signal " is seven characters long and the number after it counts from 1, so "signal 4"
    // gives frame index 3.
    int f = std::stoi(log.lines.back().substr(7)) - 1;
    // A frame without a palette of its own keeps the last one before it: frames 4 and 5 are shown
    // with the palette of frame 3.
    int paletteFrame = f >= 6 ? 6 : f >= 3 ? 3 : 0;
    // Block (1, 1) of the movie, seen through the window at stage (104, 84).
    bool b = src.frames[f].blocks[1 * 16 + 1];
    // Stage pixel (104, 84) is pixel (4, 4) of a movie placed at (100, 80). Blocks are 4 pixels
    // wide and a row holds 64 / 4 = 16 of them, hence block 1 * 16 + 1 = 17.
    const uint8_t* rgb = src.frames[paletteFrame].paletteRgb[b ? 40 : 20];
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_TRUE(stage->offscreenCanvas()->lockBits(bits, pitch));
    EXPECT_EQ(bits[84 * pitch + 104], b ? 40 : 20) << "frame " << f;
    // The canvas is 672 by 512 and the window 640 by 480, which leaves a border of 16 on each
    // side. Canvas pixel (104, 84) is therefore window pixel (88, 68), in rows of 640.
    EXPECT_EQ(host::headless::presentedPixels()[(84 - 16) * 640 + (104 - 16)], shownRgb(rgb)) << "frame " << f;
    ++checked;
  }
  // Seven of the eight frames are checked: the pass that shows the last one logs both its signal
  // and the end, and is skipped above.
  EXPECT_EQ(checked, 7);
  // The stage's own palette comes back at the end.
  VXColor after[256];
  stage->offscreenCanvas()->getPalette(after);
  EXPECT_FALSE(VXTrinketWindow::paletteDiffers(before, after));
  delete m;
}

INSTANTIATE_TEST_SUITE_P(BothModes, MoviePaletteTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Collecting" : "Direct"; });

// The hook may change the colours in place before they reach the stage. It has to run once for
// each palette in the movie, which is three times here, and not for each of the eight frames.
TEST_F(MovieTest, TheHighlightHookSeesEveryNewPalette) {
  write("pal.smk", paletteMovie());
  static int calls = 0;
  // The count is static because the hook captures nothing; resetting it keeps a repeated run of
  // the test from starting at the old total.
  calls = 0;
  RSmackerMovie::paletteHighlightHook = [](VXColor colours[256], int32_t arg) {
    EXPECT_EQ(arg, 0);
    colours[20] = VXColor::rgb(7, 77, 177);
    ++calls;
  };
  RSmackerMovie* m = create("pal.smk 0 0");
  m->start();
  passes(3);
  VXColor now[256];
  stage->offscreenCanvas()->getPalette(now);
  EXPECT_TRUE(now[20].sameRgb(VXColor::rgb(7, 77, 177)));
  playOut(m);
  EXPECT_EQ(calls, 3);
  delete m;
}

// The other trinket counts its ticks, which shows whether the rest of the stage runs. In direct
// mode it stands still and the cursor is hidden; in collecting mode it goes on and the cursor
// stays. Once the movie has ended it ticks in both modes.
TEST_F(MovieTest, DirectModeHoldsTheRestOfTheStageCollectingModeDoesNot) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  auto* other = new CountingTrinket(stage);
  struct Row {
    const char* args;
    bool advances, cursorHidden;
  } rows[] = {{"ten.smk 200 100", false, true}, {"ten.smk 200 100 -1 1 1", true, false}};
  for (const Row& r : rows) {
    RSmackerMovie* m = create(r.args);
    m->start();
    // Lets the movie get going first, so ticks from around the start do not count as the stage
    // advancing.
    passes(2);
    int ticks = other->ticks;
    passes(4);
    EXPECT_EQ(other->ticks > ticks, r.advances) << r.args;
    EXPECT_EQ(VXCursor::hiddenByEngine(), r.cursorHidden) << r.args;
    EXPECT_EQ(stageUpdating(), r.advances) << r.args;
    playOut(m);
    ticks = other->ticks;
    passes(2);
    EXPECT_GT(other->ticks, ticks) << r.args;
    delete m;
  }
  delete other;
}

// Collecting gives up the stage, the cursor and the place as current movie; direct mode needs them
// all back. Both switches happen in the middle of a play, which must go on from where it is.
TEST_F(MovieTest, SwitchingModesWhilePlayingKeepsThePictureAndTheStage) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 100 80");
  MovieLog log;
  log.bind(m);
  m->start();
  passes(4);
  ASSERT_FALSE(stageUpdating());
  m->collectOn();
  EXPECT_TRUE(stageUpdating());
  EXPECT_EQ(m->frameTask(), nullptr);
  EXPECT_EQ(RSmackerMovie::current, nullptr);
  EXPECT_FALSE(VXCursor::hiddenByEngine());
  uint8_t* stageBits = nullptr;
  uint8_t* ownBits = nullptr;
  int32_t stagePitch = 0, ownPitch = 0;
  ASSERT_TRUE(stage->offscreenCanvas()->lockBits(stageBits, stagePitch));
  ASSERT_TRUE(m->collectCanvas()->lockBits(ownBits, ownPitch));
  // Pixel (9, 5) of the movie lies at (109, 85) on the stage, since the movie is at (100, 80).
  // Equal values show that the picture was carried over at the switch, before another frame was
  // decoded.
  EXPECT_EQ(ownBits[5 * ownPitch + 9], stageBits[85 * stagePitch + 109]);
  passes(3);
  // Another movie is current now: switching back is refused until it goes.
  RSmackerMovie* second = create("ten.smk 0 0");
  // The refusal is silent: the movie just stays in collecting mode, so a caller has to ask
  // isCollecting to learn of it.
  m->collectOff();
  EXPECT_TRUE(m->isCollecting());
  delete second;
  m->collectOff();
  EXPECT_FALSE(m->isCollecting());
  EXPECT_EQ(RSmackerMovie::current, m);
  EXPECT_FALSE(stageUpdating());
  EXPECT_TRUE(VXCursor::hiddenByEngine());
  playOut(m);
  // A single finished line at frame 10 means that neither switch ended or restarted the play.
  EXPECT_EQ(log.lines, Lines{"finished 10"});
  EXPECT_TRUE(stageUpdating());
  delete m;
}

// Leaving collecting mode takes over the stage just for a movie that is playing. Otherwise a movie
// that was never started would hold the stage still with nothing to release it.
TEST_F(MovieTest, AStoppedMovieSwitchedToDirectModeTakesNothingUntilItStarts) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 0 0 -1 1 1");
  m->collectOff();
  EXPECT_FALSE(m->isCollecting());
  EXPECT_TRUE(stageUpdating());
  EXPECT_FALSE(VXCursor::hiddenByEngine());
  EXPECT_EQ(m->frameTask(), nullptr);
  delete m;
  EXPECT_TRUE(stageUpdating());
}

TEST_F(MovieTest, AFrozenMovieGivesTheStageBackWhenDeleted) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 0 0");
  m->start();
  passes(3);
  // Clearing the flag directly skips the normal end of the play, so the stage remains held until
  // the destructor gives it back.
  m->playing = 0;  // the game freezes it
  passes(3);
  EXPECT_FALSE(stageUpdating());
  delete m;
  EXPECT_TRUE(stageUpdating());
  EXPECT_FALSE(VXCursor::hiddenByEngine());
  EXPECT_FALSE(VXFileLoader::isSuspended());
}

// The device is held by the number of movies alive, not by the one playing. The sound must be
// paused, not stopped, so that it can go on when the last movie is deleted.
TEST_F(MovieTest, TheWaveDeviceClosesWithTheFirstMovieAndReopensAfterTheLast) {
  std::vector<uint8_t> wave = qvtools::buildRiffWave({22050, std::vector<uint8_t>(4000, 200)});
  VXWaveSound sound(wave.data(), wave.size(), true);
  sound.setRepeatCount(-1);
  ASSERT_TRUE(sound.play(true));
  VXWaveSound::pump();
  ASSERT_TRUE(host::audio::isOpen());
  qvtools::SmkMovie src = qvtools::makePatternMovie(32, 32, 4, 100);
  src.audioRate = 11025;
  for (auto& f : src.frames) f.audio.assign(200, 1234);
  write("loud.smk", src);
  // Empties the record first, so whatever it holds later came from this movie.
  host::headlessClearMovieAudio();

  RSmackerMovie* first = create("loud.smk 0 0");
  EXPECT_FALSE(host::audio::isOpen());
  EXPECT_TRUE(sound.isPaused());
  RSmackerMovie* second = create("missing.smk 0 0");  // an unopened movie holds the device too
  EXPECT_FALSE(second->isOpen());
  first->start();
  playOut(first);
  EXPECT_FALSE(host::headlessMovieAudio().empty());  // the movie's sound had its own output
  delete first;
  EXPECT_FALSE(host::audio::isOpen());
  EXPECT_TRUE(sound.isPaused());
  delete second;
  EXPECT_TRUE(host::audio::isOpen());
  EXPECT_FALSE(sound.isPaused());
  sound.stop();
}

// A damaged file may be refused at open or fail while playing. In the first case the callback
// still runs but no event is sent; in the second the end must arrive as usual and release the
// stage, or a script waiting for it would hang.
TEST_F(MovieTest, EveryDamagedMovieEndsWithFinished) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(32, 32, 6, 100);
  // The size of the undamaged file, from which the cuts inside the frame data are measured.
  const size_t full = qvtools::writeSmk(src).size();
  struct Row {
    const char* name;
    qvtools::SmkDamage damage;
    size_t cut;
  } rows[] = {
      {"header cut", qvtools::SmkDamage::Truncate, 50},     {"tables cut", qvtools::SmkDamage::Truncate, 110},
      {"trees cut", qvtools::SmkDamage::Truncate, 130},     {"first frame cut", qvtools::SmkDamage::Truncate, full / 3},
      {"mid frame", qvtools::SmkDamage::Truncate, full - 40}, {"zero frames", qvtools::SmkDamage::ZeroFrames, 0},
      {"frame size past end", qvtools::SmkDamage::FrameSizePastEnd, 0}, {"bad tree", qvtools::SmkDamage::BadTree, 0},
  };
  int opened = 0;
  for (const Row& r : rows) {
    write("bad.smk", src, r.damage, r.cut);
    MovieLog log;
    VXMemberFunctor<MovieLog> callback = log.callback();
    // Refused at open: the callback runs at once and nothing else happens.
    auto* withCallback = new RSmackerMovie("bad.smk", 0, 0, &callback, -1, 1, 0);
    bool refused = !withCallback->isOpen();
    EXPECT_EQ(log.lines, refused ? Lines{"callback"} : Lines{}) << r.name;
    delete withCallback;
    log.lines.clear();
    RSmackerMovie* m = create("bad.smk 10 10");
    log.bind(m);
    m->addAllSignals();
    m->start();
    playOut(m, 30);
    EXPECT_FALSE(m->playing) << r.name;
    if (m->isOpen()) {
      ++opened;
      ASSERT_FALSE(log.lines.empty()) << r.name;
      // Tests the start of the line alone, because the frame a damaged movie ends on depends on
      // where the damage lies.
      EXPECT_EQ(log.lines.back().rfind("finished", 0), 0u) << r.name;
      EXPECT_TRUE(stageUpdating()) << r.name;
    } else {
      EXPECT_TRUE(log.lines.empty()) << r.name;
    }
    delete m;
  }
  EXPECT_GE(opened, 3);  // the damage inside frames reaches the player
}

TEST_F(MovieTest, MoviesPastTheCanvasEdgeDrawOnlyInsideIt) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  // The canvas is 672 by 512, so each row leaves a corner of the 64 by 48 movie inside: 32 by 32
  // pixels at (640, 480), 24 by 18 at (-40, -30) and 12 by 12 at (660, 500).
  struct Row {
    int32_t x, y;
    bool collecting;
  } rows[] = {{640, 480, false}, {-40, -30, false}, {660, 500, false}, {640, 480, true}, {-40, 500, true}};
  for (const Row& r : rows) {
    std::string args = "ten.smk " + std::to_string(r.x) + " " + std::to_string(r.y) + (r.collecting ? " -1 1 1" : "");
    RSmackerMovie* m = create(args);
    MovieLog log;
    log.bind(m);
    m->start();
    playOut(m);
    EXPECT_EQ(log.lines, Lines{"finished 10"}) << args;
    delete m;
  }
  // The part inside the canvas shows the frame (looked at while it is shown).
  struct Peek {
    // Reads the last pixel of the canvas from inside the signal handler, while the frame is still
    // on the stage. The value stays -1, which matches no colour, if the handler never runs.
    VXTrinketWindow* stage;
    int value = -1;
    int32_t look() {
      uint8_t* bits = nullptr;
      int32_t pitch = 0;
      if (stage->offscreenCanvas()->lockBits(bits, pitch)) value = bits[511 * pitch + 671];
      return 0;
    }
  } peek{stage};
  RSmackerMovie* m = create("ten.smk 640 480");
  VXMemberFunctor<Peek> look(&peek, &Peek::look);
  m->bindEvent("signal", &look, nullptr);
  m->addSignal(9);
  // addSignal and goToFrame count from 0, unlike the script methods, so 9 is the tenth and last
  // frame.
  m->goToFrame(9);
  m->start();
  passes(3);
  qvtools::SmkMovie src = qvtools::makePatternMovie(64, 48, 10, 100);
  // Canvas pixel (671, 511) is movie pixel (31, 31), which falls in block (7, 7), or index 7 * 16
  // + 7 = 119.
  bool b = src.frames[9].blocks[(511 - 480) / 4 * 16 + (671 - 640) / 4];
  EXPECT_EQ(peek.value, b ? src.colourB : src.colourA);
  delete m;
}

// The callback runs both at a normal end and when a playing movie is deleted, and here it deletes
// the movie itself. The movie must be destroyed exactly once either way.
TEST_F(MovieTest, TheFinishedCallbackMayDeleteTheMovie) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  for (bool whilePlaying : {false, true}) {
    MovieLog log;
    VXMemberFunctor<MovieLog> callback = log.callback();
    RSmackerMovie* m = new RSmackerMovie("ten.smk", 0, 0, &callback, -1, 1, 0);
    log.deleteOnFinish = &m;
    VXMemberFunctor<MovieLog> ended(&log, &MovieLog::onFinished);
    m->bindEvent("finished", &ended, nullptr);
    m->start();
    passes(4);
    if (whilePlaying) {
      delete m;  // the callback's delete of the movie being destroyed is ignored
    } else {
      for (int i = 0; i < 30 && m; ++i) passes(1);  // here the callback's delete ends the movie
    }
    EXPECT_EQ(m, nullptr);
    // The finished handler is bound too but logs nothing: the callback comes first, and after it
    // there is no movie left to send the event.
    EXPECT_EQ(log.lines, Lines{"callback"});
    EXPECT_EQ(RSmackerMovie::liveCount, 0);
    EXPECT_TRUE(stageUpdating());
  }
}

// After a handler returns, the player must not touch the movie again without knowing that it still
// exists. Both events are tried in both modes, since each mode plays its frames along a different
// path.
TEST_F(MovieTest, AHandlerMayDeleteTheMovieOnAnyFrame) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  struct Killer {
    RSmackerMovie* movie = nullptr;
    int32_t kill() {
      delete movie;
      // Clearing the pointer ends the loop below and keeps a second call from deleting the movie
      // twice.
      movie = nullptr;
      return 0;
    }
  };
  for (const char* args : {"ten.smk 0 0", "ten.smk 0 0 -1 1 1"}) {
    for (const char* event : {"signal", "finished"}) {
      Killer k;
      k.movie = create(args);
      VXMemberFunctor<Killer> kill(&k, &Killer::kill);
      k.movie->bindEvent(event, &kill, nullptr);
      k.movie->addSignal(4);
      k.movie->start();
      for (int i = 0; i < 30 && k.movie; ++i) passes(1);
      EXPECT_EQ(k.movie, nullptr) << args << " " << event;
      // Runs the idle list with the movie gone, which would bring out a task it left behind.
      passes(3);
      EXPECT_TRUE(stageUpdating()) << args << " " << event;
      EXPECT_FALSE(VXCursor::hiddenByEngine()) << args << " " << event;
    }
  }
}

// Deleting the stage destroys the movie in the middle of its play. That is not an end, so no event
// is sent, but the cursor and the background loads still have to be released.
TEST_F(MovieTest, TheStageMayGoWhileAMoviePlays) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  for (const char* args : {"ten.smk 0 0", "ten.smk 0 0 -1 1 1"}) {
    MovieLog log;
    RSmackerMovie* m = create(args);
    log.bind(m);
    m->start();
    passes(4);
    delete stage;  // deletes the movie with the other trinkets
    // The next round creates its movie on this new stage.
    stage = new VXTrinketWindow(VXRect(0, 0, 640, 480), new VXBackground, 0, 672, 512, false);
    EXPECT_TRUE(log.lines.empty()) << args;
    EXPECT_FALSE(VXCursor::hiddenByEngine()) << args;
    EXPECT_FALSE(VXFileLoader::isSuspended()) << args;
    passes(2);
  }
}

}  // namespace
