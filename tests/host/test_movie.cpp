// The movie decoder on movies from our own writer: frames, palettes,
// changed rectangles, clipping, go-to, sound, damaged files, and agreement
// with ffprobe on frame counts and rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/headless.h"
#include "host/host.h"
#include "host/movie.h"
#include "tools/fixtures/SmkWriter.h"

namespace {

// Each test starts and stops its own headless host, whose clock moves by advanceMs, so frame
// timing can be checked without real waiting.
class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override { host::init(host::BackendKind::Headless); }
  void TearDown() override { host::shutdown(); }
};

// The writer describes a picture as blocks of 4 x 4 pixels, stored row by row, each in one of two
// colours. At width 64 a row has 16 blocks, so pixel (9, 5) belongs to block 1 * 16 + 2 = 18. The
// division needs a width that is a multiple of 4.
uint8_t expectedPixel(const qvtools::SmkMovie& m, int frame, int x, int y) {
  bool b = m.frames[frame].blocks[static_cast<size_t>(y / 4) * (m.width / 4) + x / 4];
  return b ? m.colourB : m.colourA;
}

TEST_F(MovieTest, DecodesEveryFrameWithPaletteAndChangedRects) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(64, 48, 10, 100);
  std::vector<uint8_t> bytes = qvtools::writeSmk(src);
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(host::movieInfo(m).frames, 10);
  EXPECT_EQ(host::movieInfo(m).frameMs, 100.0);
  // The fill of 0xEE makes a pixel the decoder failed to write stand out. The movie keeps drawing
  // into this buffer on every movieDoFrame, so the vector must not be resized while it is the
  // target.
  std::vector<uint8_t> canvas(64 * 48, 0xEE), before;
  host::movieToBuffer(m, canvas.data(), 64, 64, 48, 0, 0);
  for (int f = 0; f < 10; ++f) {
    before = canvas;
    ASSERT_TRUE(host::movieDoFrame(m)) << f;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas[y * 64 + x], expectedPixel(src, f, x, y)) << f << " " << x << "," << y;
    // Every changed pixel lies in a reported rectangle.
    std::vector<bool> covered(64 * 48, false);
    host::Rect r;
    int n = 0;
    // Rectangles are handed out one per call until the result is false. Right and bottom are
    // exclusive, as the loops below show.
    while (host::movieNextRect(m, r)) {
      ++n;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) covered[y * 64 + x] = true;
    }
    EXPECT_GT(n, 0);
    // The check runs one way only: a rectangle may cover pixels that kept their value, but no
    // changed pixel may lie outside all of them.
    for (int i = 0; i < 64 * 48; ++i) {
      if (canvas[i] != before[i]) {
        ASSERT_TRUE(covered[i]) << "frame " << f << " pixel " << i;
      }
    }
    if (f == 0) {
      EXPECT_TRUE(host::moviePaletteChanged(m));
      const uint8_t* pal = host::moviePalette(m);
      // Stored as 6 bits and widened again by repeating the top bits.
      auto widen = [](int v) { return ((v >> 2) << 2) | ((v >> 2) >> 4); };
      // Entry 200 starts at byte 200 * 3. widen(200) gives 50 in 6 bits, then 200 | 3 = 203;
      // widen(55) gives 13, then 52 | 0 = 52. Comparing with the plain 200 and 55 would fail.
      EXPECT_EQ(pal[200 * 3], widen(200));
      EXPECT_EQ(pal[200 * 3 + 1], widen(55));
    } else {
      // Only the first frame may announce a palette; a flag that stayed set would show up here on
      // frame 1.
      EXPECT_FALSE(host::moviePaletteChanged(m));
    }
    host::movieNextFrame(m);
  }
  // movieDoFrame returns false both at the end and on damage. movieFailed tells the two apart, and
  // a normal end must leave it false.
  EXPECT_FALSE(host::movieDoFrame(m));  // past the end
  EXPECT_FALSE(host::movieFailed(m));
  host::movieClose(m);
}

// The picture of frame f at (x, y), from the writer's description.
uint8_t pictureAt(const qvtools::SmkMovie& m, int f, int x, int y) {
  const qvtools::SmkFrame& frame = m.frames[static_cast<size_t>(f)];
  // Frames with pixels of their own take them row by row; the others fall back on the two-colour
  // blocks.
  if (frame.pixels.empty()) return expectedPixel(m, f, x, y);
  return frame.pixels[static_cast<size_t>(y) * m.width + static_cast<size_t>(x)];
}

// After every frame the stage holds what copying the whole frame would give,
// and every pixel that changed lies in a reported rectangle: on a movie that
// changes wholly each frame and on one where a tenth changes (skip blocks
// elsewhere); placed inside the stage or sticking out of it; and when
// something else drew over the movie's area in between.
TEST_F(MovieTest, ChangedRectanglesKeepTheStageEqualToAWholeFrameCopy) {
  // The position may be negative. At -6, -10 the 160 x 120 picture covers columns -6 to 153 and
  // rows -10 to 109, so it passes all four edges of the 150 x 100 stage.
  struct Case {
    const char* name;
    qvtools::SmkMovie movie;
    int32_t stageW, stageH, x, y;
    bool scribble;
  } cases[] = {
      {"pattern", qvtools::makePatternMovie(160, 120, 30, 100), 192, 152, 16, 16, false},
      {"tenth", qvtools::makeSparseMovie(160, 120, 40, 100), 192, 152, 16, 16, false},
      {"tenth, sticking out", qvtools::makeSparseMovie(160, 120, 40, 100), 150, 100, -6, -10, false},
      {"narrow", qvtools::makeSparseMovie(12, 40, 12, 100), 20, 44, 3, 1, false},
      {"tenth, drawn over", qvtools::makeSparseMovie(160, 120, 12, 100), 192, 152, 16, 16, true},
  };
  for (Case& c : cases) {
    const qvtools::SmkMovie& src = c.movie;
    std::vector<uint8_t> bytes = qvtools::writeSmk(src);
    host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
    ASSERT_NE(m, nullptr) << c.name;
    const size_t area = static_cast<size_t>(c.stageW) * static_cast<size_t>(c.stageH);
    // The expected stage starts with the same fill as the real one and is carried from frame to
    // frame, so the comparison also proves that nothing outside the movie's area is touched.
    std::vector<uint8_t> stage(area, 0xEE), expected(area, 0xEE), before;
    host::movieToBuffer(m, stage.data(), c.stageW, c.stageW, c.stageH, c.x, c.y);
    for (int f = 0; f < static_cast<int>(src.frames.size()); ++f) {
      // Draws 40 stray pixels inside the movie's area, from (20, 30) for k = 0 to (137, 34) for k
      // = 39. This must come before the snapshot below: the pixels that the decoder repairs then
      // count as changed and have to be reported, even where the frame itself skips those blocks.
      if (c.scribble && f == 5)
        for (int k = 0; k < 40; ++k) stage[static_cast<size_t>(30 + k % 7) * c.stageW + 20 + k * 3] = 0x77;
      before = stage;
      ASSERT_TRUE(host::movieDoFrame(m)) << c.name << " frame " << f;
      for (int y = 0; y < static_cast<int>(src.height); ++y)
        for (int x = 0; x < static_cast<int>(src.width); ++x) {
          // Movie coordinates are shifted to stage coordinates, and whatever falls outside is left
          // out, just as the clipped copy must do.
          const int sx = x + c.x, sy = y + c.y;
          if (sx >= 0 && sy >= 0 && sx < c.stageW && sy < c.stageH)
            expected[static_cast<size_t>(sy) * c.stageW + sx] = pictureAt(src, f, x, y);
        }
      for (size_t i = 0; i < area; ++i)
        ASSERT_EQ(stage[i], expected[i]) << c.name << " frame " << f << " at " << i % c.stageW << "," << i / c.stageW;
      std::vector<bool> covered(area, false);
      host::Rect r;
      while (host::movieNextRect(m, r)) {
        // Callers can use a rectangle as it comes: it is already clipped to the stage and never
        // empty. The marking loop below relies on this, since it indexes covered without a check
        // of its own.
        ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= c.stageW && r.bottom <= c.stageH && !r.isEmpty()) << c.name;
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x) covered[static_cast<size_t>(y) * c.stageW + x] = true;
      }
      // A pixel passes if it kept its value or was reported, so reporting too much is allowed and
      // reporting too little is not.
      for (size_t i = 0; i < area; ++i)
        ASSERT_TRUE(stage[i] == before[i] || covered[i]) << c.name << " frame " << f << " pixel " << i;
      host::movieNextFrame(m);
    }
    host::movieClose(m);
  }
}

TEST_F(MovieTest, CopyAndRectanglesAreClippedToTheBuffer) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(64, 48, 2, 100);
  std::vector<uint8_t> bytes = qvtools::writeSmk(src);
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
  ASSERT_NE(m, nullptr);
  std::vector<uint8_t> small(20 * 10, 0);
  host::movieToBuffer(m, small.data(), 20, 20, 10, -8, 4);  // sticks out on every side
  ASSERT_TRUE(host::movieDoFrame(m));
  host::Rect r;
  while (host::movieNextRect(m, r)) {
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 20);
    EXPECT_LE(r.bottom, 10);
  }
  // With the movie placed at (-8, 4), buffer pixel (0, 5) shows movie pixel (0 + 8, 5 - 4) = (8,
  // 1). This catches a copy that clips the target but forgets to skip the hidden columns of the
  // source.
  EXPECT_EQ(small[5 * 20 + 0], expectedPixel(src, 0, 8, 1));
  host::movieClose(m);
}

TEST_F(MovieTest, TheSameFrameAgainFillsANewTargetWhole) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(64, 48, 2, 100);
  std::vector<uint8_t> bytes = qvtools::writeSmk(src);
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
  ASSERT_NE(m, nullptr);
  std::vector<uint8_t> first(80 * 48, 0), second(64 * 48, 0xEE);
  // The 64 columns of the movie land at 8 to 71 of an 80 wide buffer; the 8 columns on either side
  // must stay 0.
  host::movieToBuffer(m, first.data(), 80, 80, 48, 8, 0);
  ASSERT_TRUE(host::movieDoFrame(m));
  host::movieNextFrame(m);
  ASSERT_TRUE(host::movieDoFrame(m));  // frame 1: only its changed blocks
  ASSERT_TRUE(host::movieDoFrame(m));  // and again into the same target: the same places
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(first[y * 80 + x], x < 8 || x >= 72 ? 0 : expectedPixel(src, 1, x - 8, y)) << x << "," << y;
  // The new target has never seen frame 0, so copying just the blocks that frame 1 changed would
  // leave 0xEE in the others. A change of target therefore calls for a whole copy, and the first
  // rectangle reported has to span the full width and reach the bottom.
  host::movieToBuffer(m, second.data(), 64, 64, 48, 0, 0);
  ASSERT_TRUE(host::movieDoFrame(m));  // frame 1 again, into the new target
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(second[y * 64 + x], expectedPixel(src, 1, x, y)) << x << "," << y;
  host::Rect r;
  ASSERT_TRUE(host::movieNextRect(m, r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 64);
  EXPECT_EQ(r.bottom, 48);
  host::movieClose(m);
}

TEST_F(MovieTest, ExtremeFrameRatesInTheHeaderAreTakenSafely) {
  // A negative rate counts in hundredths of a millisecond. The magnitude of INT32_MIN is
  // 2147483648, one more than int32_t can hold, so it must be widened before the sign is turned.
  // Refusing the movie is accepted too.
  qvtools::SmkMovie src = qvtools::makePatternMovie(16, 16, 1, INT32_MIN);
  std::vector<uint8_t> bytes = qvtools::writeSmk(src);
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
  if (m) {
    EXPECT_EQ(host::movieInfo(m).frameMs, 2147483648.0 / 100.0);
  }
  host::movieClose(m);
}

TEST_F(MovieTest, GotoDecodesForwardAndWaitFollowsTheClock) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(32, 32, 8, -5000);  // 50 ms per frame
  std::vector<uint8_t> bytes = qvtools::writeSmk(src);
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(host::movieInfo(m).frameMs, 50.0);
  std::vector<uint8_t> canvas(32 * 32, 0);
  host::movieToBuffer(m, canvas.data(), 32, 32, 32, 0, 0);
  // movieGoto makes frame 5 current; the canvas is checked only after the movieDoFrame that
  // follows. The two pixels lie in different blocks, columns 0 and 2 of the top row.
  ASSERT_TRUE(host::movieGoto(m, 5));
  EXPECT_EQ(host::movieCurrentFrame(m), 5);
  ASSERT_TRUE(host::movieDoFrame(m));
  EXPECT_EQ(canvas[0], expectedPixel(src, 5, 0, 0));
  EXPECT_EQ(canvas[9], expectedPixel(src, 5, 9, 0));
  host::movieNextFrame(m);
  // After the step to the next frame movieWait stays true until the frame's 50 ms have passed on
  // the test clock.
  EXPECT_TRUE(host::movieWait(m));
  host::headless::advanceMs(50);
  EXPECT_FALSE(host::movieWait(m));
  // Frames count from 0, so 7 is the last of 8 and going to 8 is refused.
  EXPECT_FALSE(host::movieGoto(m, 8));
  host::movieClose(m);
}

TEST_F(MovieTest, SoundGoesToTheOutputWhenPlaying) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(16, 16, 3, 100);
  src.audioRate = 11025;
  // Each sample tells its frame and place: f * 1000 + i. With 100 samples a frame, a[101] is
  // sample 1 of frame 1, thus 1001, which proves that the frames' sound is joined in order without
  // a gap.
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 100; ++i) src.frames[f].audio.push_back(static_cast<int16_t>(f * 1000 + i));
  std::vector<uint8_t> bytes = qvtools::writeSmk(src);
  // Captured sound is kept outside the movie, so it is cleared first to make index 0 the first
  // sample of this one.
  host::headlessClearMovieAudio();
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), true);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(host::movieInfo(m).audioRate, 11025);
  std::vector<uint8_t> canvas(16 * 16);
  host::movieToBuffer(m, canvas.data(), 16, 16, 16, 0, 0);
  for (int f = 0; f < 3; ++f) {
    ASSERT_TRUE(host::movieDoFrame(m));
    host::movieNextFrame(m);
  }
  const std::vector<int16_t>& a = host::headlessMovieAudio();
  ASSERT_GE(a.size(), 200u);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[101], 1001);
  host::movieClose(m);
}

TEST_F(MovieTest, DamagedMoviesAreRefusedOrEndCleanly) {
  qvtools::SmkMovie src = qvtools::makePatternMovie(32, 32, 4, 100);
  // The undamaged length is needed to place the "mid frame" cut, which is worked out from the end
  // of the file.
  size_t full = qvtools::writeSmk(src).size();
  struct Case {
    const char* name;
    qvtools::SmkDamage damage;
    size_t cut;
  } cases[] = {
      {"header cut", qvtools::SmkDamage::Truncate, 50},
      {"tables cut", qvtools::SmkDamage::Truncate, 110},
      {"trees cut", qvtools::SmkDamage::Truncate, 130},
      {"mid frame", qvtools::SmkDamage::Truncate, full - 40},
      {"zero frames", qvtools::SmkDamage::ZeroFrames, 0},
      {"frame size past end", qvtools::SmkDamage::FrameSizePastEnd, 0},
      {"bad tree", qvtools::SmkDamage::BadTree, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = qvtools::writeSmk(src, c.damage, c.cut);
    host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
    if (!m) continue;  // refused at open
    std::vector<uint8_t> canvas(32 * 32);
    host::movieToBuffer(m, canvas.data(), 32, 32, 32, 0, 0);
    int shown = 0;
    // The movie has 4 frames, so the cap of 10 is reached only by a decoder that does not stop; it
    // turns an endless loop into a failed check.
    while (shown < 10 && host::movieDoFrame(m)) {
      ++shown;
      host::movieNextFrame(m);
    }
    EXPECT_LT(shown, 10) << c.name;
    // A movie that opened but stopped before its announced number of frames must say that it
    // failed, or the caller would take the damage for a normal end. The case without frames is
    // exempt.
    if (c.damage != qvtools::SmkDamage::ZeroFrames && shown < host::movieInfo(m).frames) {
      EXPECT_TRUE(host::movieFailed(m)) << c.name;
    }
    host::movieClose(m);
  }
}

// Returns what ffprobe prints for the video stream, the rate and then the counted frames, such as
// "25/1,6" with a newline. Its error output is dropped, and the result is empty if the command
// cannot be started. The path stands in single quotes, so it may contain spaces but no single
// quote.
std::string probe(const std::string& path) {
  std::string cmd = "ffprobe -v error -select_streams v -count_frames -show_entries stream=nb_read_frames,r_frame_rate "
                    "-of csv=p=0 '" + path + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  char buf[128] = {};
  std::string out;
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

TEST_F(MovieTest, FrameCountsAndRatesAgreeWithFfprobe) {
  if (std::system("ffprobe -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffprobe not installed";
  // A positive rate is milliseconds per frame, a negative one hundredths of a millisecond: 100
  // gives 10 frames a second, while 40 and -4000 both mean 40 ms and give 25.
  struct Case {
    int frames;
    int32_t rate;
    const char* expected;
  } cases[] = {{10, 100, "10/1,10\n"}, {6, -4000, "25/1,6\n"}, {3, 40, "25/1,3\n"}};
  for (const Case& c : cases) {
    std::string path = testing::TempDir() + "/probe.smk";
    ASSERT_TRUE(qvtools::writeSmkFile(path, qvtools::makePatternMovie(32, 32, c.frames, c.rate)));
    EXPECT_EQ(probe(path), c.expected);
    host::Movie* m = host::movieOpen(path, false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(host::movieInfo(m).frames, c.frames);
    // std::stod stops at the slash, so "25/1,6" reads as 25. That equals the frame rate only
    // because each expected fraction has the denominator 1.
    EXPECT_DOUBLE_EQ(1000.0 / host::movieInfo(m).frameMs, std::stod(c.expected));
    host::movieClose(m);
  }
}

// Without its decoder module a movie does not open: one line on stderr names
// the module that did not load, and every open after that is refused
// quietly; with the module back, movies play again.
TEST_F(MovieTest, AMissingDecoderModuleRefusesMoviesAndSaysWhichFile) {
  std::vector<uint8_t> bytes = qvtools::writeSmk(qvtools::makePatternMovie(32, 32, 2, 100));
  const std::string missing = testing::TempDir() + "/no-such-dir/qvmovie.so";
  host::movieUseDecoderModule(missing);
  // Both opens fall into one capture, so the text shows whether the second refusal stayed quiet.
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::movieOpenMemory(bytes.data(), bytes.size(), false), nullptr);
  EXPECT_EQ(host::movieOpenMemory(bytes.data(), bytes.size(), false), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  host::movieUseDecoderModule("");
  EXPECT_NE(said.find("movie decoder " + missing), std::string::npos) << said;
  // Looks for a second report after the end of the first line. With no newline at all, npos + 1
  // wraps to 0 and the whole text is searched.
  EXPECT_EQ(said.find("movie decoder", said.find('\n') + 1), std::string::npos) << "said twice: " << said;
  // A file that is there but is no module of ours is refused the same way.
  const std::string stranger = testing::TempDir() + "/stranger.so";
  { std::FILE* f = std::fopen(stranger.c_str(), "wb"); ASSERT_NE(f, nullptr); std::fputs("not a library", f); std::fclose(f); }
  // Naming another module starts the reporting afresh: this failure gets its own line although one
  // was already printed for the missing file.
  host::movieUseDecoderModule(stranger);
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::movieOpenMemory(bytes.data(), bytes.size(), false), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("movie decoder " + stranger), std::string::npos);
  host::movieUseDecoderModule("");
  // Neither failed load may stick: once the module choice is changed back, the same bytes open and
  // decode.
  host::Movie* m = host::movieOpenMemory(bytes.data(), bytes.size(), false);
  ASSERT_NE(m, nullptr);
  std::vector<uint8_t> canvas(32 * 32);
  host::movieToBuffer(m, canvas.data(), 32, 32, 32, 0, 0);
  EXPECT_TRUE(host::movieDoFrame(m));
  host::movieClose(m);
}

// The three ways to give a movie its bytes (a copy, handed over, read in
// place) show the same frames; the copy and the handed-over bytes do not
// depend on the caller's buffer after the open.
TEST_F(MovieTest, CopiedHandedOverAndInPlaceBytesShowTheSameFrames) {
  std::vector<uint8_t> bytes = qvtools::writeSmk(qvtools::makeSparseMovie(64, 48, 6, 100));
  // Each way of opening gets its own vector, so wiping or moving one cannot disturb the others.
  // The bytes read in place must stay unchanged until that movie is closed.
  std::vector<uint8_t> scratch = bytes, handed = bytes;
  host::Movie* movies[3] = {host::movieOpenMemory(scratch.data(), scratch.size(), false),
                            host::movieOpenMemory(std::move(handed), false),
                            host::movieOpenInPlace(bytes.data(), bytes.size(), false)};
  // Wiped after the open and before the first frame is decoded, so a movie still reading the
  // caller's buffer would find only zeros.
  std::fill(scratch.begin(), scratch.end(), 0);  // the copy is the movie's own
  std::vector<uint8_t> canvas[3];
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(movies[k], nullptr) << k;
    // Sized before the address is handed to the movie; a later assign could move the storage away
    // from under it.
    canvas[k].assign(64 * 48, 0);
    host::movieToBuffer(movies[k], canvas[k].data(), 64, 64, 48, 0, 0);
  }
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(host::movieDoFrame(movies[k])) << k << " frame " << f;
      host::movieNextFrame(movies[k]);
    }
    // All three movies have drawn frame f by now. Both are compared with the one read in place, so
    // a mismatch shows which way of opening went wrong.
    EXPECT_EQ(canvas[0], canvas[2]) << "frame " << f;
    EXPECT_EQ(canvas[1], canvas[2]) << "frame " << f;
  }
  for (host::Movie* m : movies) host::movieClose(m);
}

}  // namespace
