// The movie object's script members: frame, frames, rate, collecting, the
// summary values and texts, describe, an unopened movie, and reading movie
// palettes in their layouts.
#include <gtest/gtest.h>

#include <cstring>

#include "movie_fixture.h"

namespace {

std::string get(RObject* o, const char* property, std::vector<const char*> args = {}) {
  RArgList::clear();
  for (const char* a : args) RArgList::push(a);
  return o->getProperty(property).value_or("<none>");
}

TEST_F(MovieTest, FramePropertiesReadWhatWasSet) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  write("fast.smk", qvtools::makePatternMovie(32, 32, 3, -4000));  // 40 ms a frame
  RSmackerMovie* m = create("ten.smk 10 20");
  EXPECT_EQ(get(m, "frames"), "10");
  EXPECT_EQ(get(m, "rate"), "10");
  EXPECT_EQ(get(m, "frame"), "1");
  EXPECT_EQ(get(m, "width"), "64");  // the display object's, the movie's bounds
  EXPECT_EQ(get(m, "height"), "48");
  struct Row {
    const char* set;
    const char* reads;
  } rows[] = {{"5", "5"}, {"1", "1"}, {"0", "1"}, {"-3", "1"}, {"10", "10"}, {"99", "10"}, {"7", "7"}};
  for (const Row& r : rows) {
    EXPECT_TRUE(m->setProperty("frame", r.set));
    EXPECT_EQ(get(m, "frame"), r.reads) << r.set;
  }
  // Playing on from frame 7 shows 7 to 10.
  MovieLog log;
  log.bind(m);
  m->addAllSignals();
  m->start();
  playOut(m);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"signal 7", "signal 8", "signal 9", "signal 10", "finished 10"}));
  delete m;
  RSmackerMovie* fast = create("fast.smk 0 0");
  EXPECT_EQ(get(fast, "rate"), "25");
  delete fast;
}

TEST_F(MovieTest, AnUnopenedMovieReadsZeroAndIgnoresEverything) {
  RSmackerMovie* m = create("nowhere.smk 5 5");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->isOpen());
  EXPECT_EQ(RSmackerMovie::current, m);
  MovieLog log;
  log.bind(m);
  m->setProperty("frame", "4");
  m->start();
  m->collectOn();
  m->addAllSignals();
  passes(5);
  EXPECT_EQ(get(m, "frame"), "0");
  EXPECT_EQ(get(m, "frames"), "0");
  EXPECT_EQ(get(m, "rate"), "0");
  EXPECT_EQ(get(m, "collecting"), "0");
  EXPECT_EQ(get(m, "summary", {"3"}), "0");
  EXPECT_FALSE(m->playing);
  EXPECT_TRUE(m->signals().empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(app->idleList().contains(stage->updateTask()));
  delete m;
}

TEST_F(MovieTest, SummaryTextsAndValuesAdvanceFromWhereTheyWereSet) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 0 0");
  EXPECT_EQ(get(m, "summaryText"), RSmackerMovie::summaryText(0));
  EXPECT_EQ(get(m, "summaryText"), "Milliseconds*100 per frame (15 frames/sec = 6666)");
  EXPECT_EQ(get(m, "summaryText"), RSmackerMovie::summaryText(2));
  EXPECT_EQ(get(m, "summaryText", {"16"}), "");
  EXPECT_EQ(get(m, "summaryText"), "");  // 17
  EXPECT_EQ(get(m, "summaryText"), "The highest amount of memory used to playback this animation");
  EXPECT_EQ(get(m, "summaryText", {"21"}), "");
  EXPECT_EQ(get(m, "summaryText", {"-2"}), "");
  // The first summary read started both indexes at 0 already.
  EXPECT_EQ(get(m, "summary"), "0");       // nothing played yet
  EXPECT_EQ(get(m, "summary"), "10000");   // 100 ms a frame
  m->start();
  playOut(m);
  EXPECT_EQ(get(m, "summary", {"3"}), "10");  // frames played
  EXPECT_EQ(get(m, "summary", {"16"}), "0");
  EXPECT_NE(get(m, "summary", {"18"}), "0");  // peak memory
  EXPECT_EQ(get(m, "summary", {"40"}), "0");
  delete m;
}

TEST_F(MovieTest, DescribeAndCollectingReadTheCreationArguments) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 12 34 4096 0 1");
  std::string text;
  m->describe(text);
  EXPECT_EQ(text, "ten.smk 12 34 4096 0 1");
  EXPECT_EQ(get(m, "collecting"), "1");
  EXPECT_EQ(m->clone(), nullptr);
  m->setProperty("collecting", "0");
  EXPECT_EQ(get(m, "collecting"), "0");
  m->describe(text);
  EXPECT_EQ(text, "ten.smk 12 34 4096 0 0");
  m->setProperty("collecting", "2");  // anything that does not read as 0
  EXPECT_EQ(get(m, "collecting"), "1");
  delete m;
  m = create("ten.smk 1 2");
  m->describe(text);
  EXPECT_EQ(text, "ten.smk 1 2 -1 1 0");
  delete m;
}

TEST_F(MovieTest, SignalCursorKeepsItsSignalWhileTheListChanges) {
  write("ten.smk", qvtools::makePatternMovie(64, 48, 10, 100));
  RSmackerMovie* m = create("ten.smk 0 0");
  MovieLog log;
  log.bind(m);
  m->addSignal(4);
  m->addSignal(8);
  m->start();
  passes(4);  // frames 1 to 3 shown: the cursor waits on frame 5 (index 4)
  m->addSignal(1);   // behind the cursor: never fires now
  m->removeSignal(4);  // the cursor moves on to frame 9
  m->addSignal(6);   // ahead of the cursor, before its signal: the cursor keeps frame 9
  playOut(m);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"signal 9", "finished 10"}));
  EXPECT_EQ(m->signals(), (std::vector<int32_t>{1, 6, 8}));
  // Started again at its last frame, the movie shows it once more.
  m->clearSignals();
  m->addSignal(9);
  m->start();
  passes(3);
  EXPECT_EQ(log.lines.back(), "finished 10");
  EXPECT_EQ(log.lines[log.lines.size() - 2], "signal 10");
  delete m;
}

TEST(MoviePalette, LayoutsReadAsTheirWordSays) {
  uint8_t bytes[256 * 8 + 2];
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  auto at = [&](size_t i) { return bytes[i]; };
  auto w16 = [&](size_t i) { return static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8); };
  struct Row {
    uint32_t layout;
    size_t size;
    int entry;
    uint16_t r, g, b;
    bool whole;
  } rows[] = {
      {0, 768, 5, uint16_t(at(15) * 257), uint16_t(at(16) * 257), uint16_t(at(17) * 257), true},
      {2, 768, 5, uint16_t(at(17) * 257), uint16_t(at(16) * 257), uint16_t(at(15) * 257), true},
      {4, 1024, 5, uint16_t(at(20) * 257), uint16_t(at(21) * 257), uint16_t(at(22) * 257), true},
      {12, 1025, 5, uint16_t(at(21) * 257), uint16_t(at(22) * 257), uint16_t(at(23) * 257), true},
      {8, 768, 5, uint16_t(at(15) * 257), uint16_t(at(16) * 257), uint16_t(at(17) * 257), true},  // bit 3 alone
      {1, 1536, 5, w16(30), w16(32), w16(34), true},
      {7, 2048, 5, w16(44), w16(42), w16(40), true},
      {13, 2050, 5, w16(42), w16(44), w16(46), true},
      // Too short for the layout: what fits is read, the rest stays black.
      {1, 772, 127, w16(762), w16(764), w16(766), false},
      {1, 772, 128, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    VXColor out[256];
    EXPECT_EQ(RSmackerMovie::convertPalette(bytes, r.size, r.layout, out), r.whole) << r.layout;
    EXPECT_EQ(out[r.entry].red, r.r) << r.layout;
    EXPECT_EQ(out[r.entry].green, r.g) << r.layout;
    EXPECT_EQ(out[r.entry].blue, r.b) << r.layout;
    EXPECT_EQ(out[r.entry].index, -1);
  }
}

}  // namespace
