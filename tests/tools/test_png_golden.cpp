// The PNG writer and reader of the picture tests (round trips in both forms,
// damaged files refused with the fault named) and the golden-picture check:
// a missing or different expected picture fails with what differs and leaves
// the actual picture beside it, the update switch rewrites it, and pictures
// are cut from what the headless display presented.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>

#include "golden.h"
#include "headless_app.h"
#include "host/display.h"
#include "platform/files/files_test_util.h"
#include "tools/fixtures/PngImage.h"

using qvtools::RgbImage;

namespace {

// Pixels go in row by row, so the colour of (x, y) ends up at index y * w + x. The callback
// returns 0xRRGGBB.
RgbImage picture(int32_t w, int32_t h, uint32_t (*colour)(int32_t x, int32_t y)) {
  RgbImage p{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.pixels.push_back(colour(x, y));
  return p;
}

// The colour type byte of the header (byte 25 of the file): 3 indexed, 2 RGB.
uint8_t colourType(const std::vector<uint8_t>& png) { return png.size() > 25 ? png[25] : 0xFF; }

// The encoder picks the form by counting colours: up to 256 fit a palette and give the indexed
// form, more give RGB. The 17x16 case sits on the limit: its 272 pixels take values modulo 256, so
// exactly 256 colours occur and 16 of them repeat.
TEST(Png, PicturesComeBackAsTheyWereInBothForms) {
  struct Case {
    const char* name;
    RgbImage picture;
    uint8_t form;
  } cases[] = {
      {"one pixel", picture(1, 1, [](int32_t, int32_t) { return 0x123456u; }), 3},
      {"256 colours, odd width", picture(17, 16, [](int32_t x, int32_t y) { return uint32_t(y * 17 + x) % 256 * 0x010101u; }), 3},
      {"257 colours", picture(257, 2, [](int32_t x, int32_t y) { return uint32_t(x) << 8 | uint32_t(y); }), 2},
      // Gradients along every direction, so each row filter gets chosen somewhere.
      {"gradients", picture(64, 48, [](int32_t x, int32_t y) {
         return uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x * y) & 0xFF);
       }), 2},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> png = qvtools::encodePng(c.picture);
    // Without this check a wrong choice of form would go unnoticed, because the picture would
    // still come back intact. Byte 25 follows 8 signature bytes, 4 of length, 4 of type, 4 of
    // width, 4 of height and 1 of depth.
    EXPECT_EQ(colourType(png), c.form) << c.name;
    RgbImage back;
    std::string error;
    // A failed decode ends the test here, since there would be no picture to compare.
    ASSERT_TRUE(qvtools::decodePng(png, back, error)) << c.name << ": " << error;
    EXPECT_EQ(back, c.picture) << c.name;
  }
  // A picture that cannot be written yields no bytes at all, so callers can tell failure by an
  // empty result.
  EXPECT_TRUE(qvtools::encodePng(RgbImage{}).empty());
  EXPECT_TRUE(qvtools::encodePng(RgbImage{2, 2, {1, 2, 3}}).empty());  // fewer pixels than the size says
}

// A file spelled out chunk by chunk; each chunk gets its right CRC.
struct Chunk {
  std::string type;
  std::vector<uint8_t> body;
};
// Puts the signature in front and frames each chunk as length, type, body and CRC. The order,
// sizes and contents of the chunks are not checked, which lets the damage cases build wrong files
// whose CRCs still hold.
std::vector<uint8_t> file(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // PNG numbers are big-endian, so a length of 13 goes out as 0, 0, 0, 13.
  auto put32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  for (const Chunk& c : chunks) {
    // The length counts the body alone, while the CRC below covers type and body together. That is
    // why the two are joined in one buffer first.
    put32(static_cast<uint32_t>(c.body.size()));
    std::vector<uint8_t> typed(c.type.begin(), c.type.end());
    typed.insert(typed.end(), c.body.begin(), c.body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
  }
  return out;
}
// The defaults describe a form the reader accepts, 8-bit indexed without interlacing, so a case
// overrides just the field it wants to spoil. The two fixed zeros are the compression and filter
// methods.
Chunk header(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t type = 3, uint8_t interlace = 0) {
  return {"IHDR", {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w), uint8_t(h >> 24),
                   uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), depth, type, 0, 0, interlace}};
}
// The rows must already carry their filter byte in front of each row; nothing is added here but
// the zlib packing.
Chunk data(const std::vector<uint8_t>& rows) {
  // n first holds the worst-case packed size, and compress then replaces it with the real one.
  // Without the resize below, the chunk would end in unused zero bytes.
  uLongf n = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(n);
  compress(packed.data(), &n, rows.data(), static_cast<uLong>(rows.size()));
  packed.resize(n);
  return {"IDAT", packed};
}
// Index 0 is black and 1 is white, so 2 is the first index past the palette.
const Chunk kTwoColours{"PLTE", {0, 0, 0, 255, 255, 255}};
const Chunk kEnd{"IEND", {}};

// The cases pin the order of the checks as well as the messages. The files with a bad header
// mostly have no palette or data either, so the header's fault must be reported before anything is
// found missing.
TEST(Png, DamagedFilesAreRefusedWithTheFaultNamed) {
  // A 2x1 indexed picture, one row: filter 0, indices 0 and 1.
  const std::vector<uint8_t> good = file({header(2, 1), kTwoColours, data({0, 0, 1}), kEnd});
  std::vector<uint8_t> badCrc = good;
  // The body starts at byte 16 with the width, so byte 20 is the top byte of the height. The flip
  // makes the height 0x01000001, yet the CRC is the fault expected, so it has to be checked before
  // the fields are used.
  badCrc[20] ^= 1;  // inside the header's body
  // Each fault is compared as a whole message, so rewording one in the reader means changing it
  // here. The last case drops 12 bytes, which is the whole IEND chunk: length, type and CRC around
  // an empty body.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
  } cases[] = {
      {"not a PNG file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "not a PNG file (no PNG signature)"},
      {"bad CRC", badCrc, "a chunk's CRC does not match"},
      {"header not first", file({kTwoColours, header(2, 1), data({0, 0, 1}), kEnd}), "the IHDR chunk is not first"},
      {"short header", file({{"IHDR", {0, 0, 0, 2}}, kEnd}), "the IHDR chunk is not 13 bytes"},
      {"no width", file({header(0, 1), kEnd}), "the picture size is out of range"},
      {"huge size", file({header(0x7FFFFFFF, 0x7FFFFFFF), kEnd}), "the picture size is out of range"},
      {"16 bits", file({header(2, 1, 16), kEnd}), "only 8-bit indexed or RGB pictures without interlacing are read"},
      {"grey", file({header(2, 1, 8, 0), kEnd}), "only 8-bit indexed or RGB pictures without interlacing are read"},
      {"interlaced", file({header(2, 1, 8, 3, 1), kEnd}), "only 8-bit indexed or RGB pictures without interlacing are read"},
      {"palette of 1.5 colours", file({header(2, 1), {"PLTE", {1, 2, 3, 4}}, kEnd}), "the palette is not 1 to 256 colours"},
      {"unknown critical chunk", file({header(2, 1), {"ZZZZ", {}}, kEnd}), "an unknown critical chunk"},
      {"no data", file({header(2, 1), kTwoColours, kEnd}), "no IDAT chunk"},
      {"no palette", file({header(2, 1), data({0, 0, 1}), kEnd}), "an indexed picture without a palette"},
      {"data too short", file({header(2, 1), kTwoColours, data({0, 0}), kEnd}), "the picture data is shorter than the picture"},
      {"data too long", file({header(2, 1), kTwoColours, data({0, 0, 1, 0}), kEnd}), "the picture data is longer than the picture"},
      {"not deflated", file({header(2, 1), kTwoColours, {"IDAT", {1, 2, 3}}, kEnd}), "the picture data is damaged or cut short"},
      {"unknown filter", file({header(2, 1), kTwoColours, data({5, 0, 1}), kEnd}), "a row has an unknown filter type"},
      {"index past the palette", file({header(2, 1), kTwoColours, data({0, 0, 2}), kEnd}), "a pixel's index is past the palette"},
      {"no end", std::vector<uint8_t>(good.begin(), good.end() - 12), "the file ends before its IEND chunk"},
  };
  // The undamaged file must be read first, otherwise the refusals below could come from a mistake
  // in the helpers. It also leaves a picture in out, so the first refusal has something to empty.
  RgbImage out;
  std::string error;
  ASSERT_TRUE(qvtools::decodePng(good, out, error)) << error;
  EXPECT_EQ(out, (RgbImage{2, 1, {0x000000, 0xFFFFFF}}));
  // Ancillary chunks are passed over.
  EXPECT_TRUE(qvtools::decodePng(file({header(2, 1), {"tEXt", {'a', 0, 'b'}}, kTwoColours, data({0, 0, 1}), kEnd}),
                                 out, error)) << error;
  for (const Case& c : cases) {
    // Clearing the text keeps a message left by the previous case from passing for this one.
    error.clear();
    EXPECT_FALSE(qvtools::decodePng(c.bytes, out, error)) << c.name;
    EXPECT_EQ(error, c.fault) << c.name;
    EXPECT_TRUE(out.pixels.empty()) << c.name;
  }
  // Cuts the good file at every length from 0 to one byte short, including inside length fields
  // and CRCs. The number printed on failure is the length that was wrongly accepted.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(qvtools::decodePng(std::vector<uint8_t>(good.begin(), good.begin() + n), out, error)) << n;
}

// Rows build on the row above, so one wrong filter also spoils those after it. Average rounds
// down: the first red of row 3 is 15 + (0 + 11) / 2 = 20. Paeth takes the neighbour nearest to
// left + up - upper left: for the second red of row 4 that sum is 25 + 30 - 20 = 35, the nearest
// is 30, and 1 + 30 gives 31.
TEST(Png, EveryRowFilterIsUndone) {
  // 2x5 RGB, the rows filtered with None, Sub, Up, Average and Paeth.
  const std::vector<uint8_t> rows = {
      0, 10, 20, 30, 40, 50, 60,  // (10,20,30) (40,50,60)
      1, 1, 2, 3, 4, 5, 6,        // (1,2,3) (5,7,9)
      2, 10, 10, 10, 10, 10, 10,  // (11,12,13) (15,17,19)
      3, 15, 14, 14, 13, 12, 11,  // (20,20,20) (30,30,30)
      4, 5, 5, 5, 1, 2, 3,        // (25,25,25) (31,32,33)
  };
  RgbImage out;
  std::string error;
  ASSERT_TRUE(qvtools::decodePng(file({header(2, 5, 8, 2), data(rows), kEnd}), out, error)) << error;
  EXPECT_EQ(out, (RgbImage{2, 5, {0x0A141E, 0x28323C, 0x010203, 0x050709, 0x0B0C0D, 0x0F1113, 0x141414, 0x1E1E1E,
                                  0x191919, 0x1F2021}}));
}

// Errors from the file functions begin with the full path, followed by either the open failure or
// the decoder's own message unchanged.
TEST(Png, FilesNameThemselvesInTheirErrors) {
  ScratchDir dir;
  RgbImage p{2, 1, {0xFF0000, 0x00FF00}}, back;
  std::string error;
  ASSERT_TRUE(qvtools::writePngFile(dir / "p.png", p));
  ASSERT_TRUE(qvtools::readPngFile(dir / "p.png", back, error)) << error;
  EXPECT_EQ(back, p);
  EXPECT_FALSE(qvtools::readPngFile(dir / "none.png", back, error));
  EXPECT_EQ(error, dir / "none.png" + ": cannot be opened");
  dir.write("text.png", "hello");
  EXPECT_FALSE(qvtools::readPngFile(dir / "text.png", back, error));
  EXPECT_EQ(error, dir / "text.png" + ": not a PNG file (no PNG signature)");
}

// Each test gets its own scratch directory, so expected and actual pictures of one test cannot
// reach another.
class GoldenCheck : public ::testing::Test {
 protected:
  // The environment belongs to the whole process. If a test ended early with the switch still set,
  // later checks would rewrite their expected pictures instead of comparing them.
  void TearDown() override { unsetenv("QV_UPDATE_GOLDENS"); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  // The failure is recorded with EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  RgbImage read(const std::string& name) const {
    RgbImage p;
    std::string error;
    EXPECT_TRUE(qvtools::readPngFile(dir / name, p, error)) << error;
    return p;
  }
  ScratchDir dir;
  // All six colours differ, so a swapped or shifted pixel cannot go unnoticed.
  const RgbImage pic{3, 2, {0x000000, 0x102030, 0xFFFFFF, 0x808080, 0x00FF00, 0x0000FF}};
};

TEST_F(GoldenCheck, AMissingPictureFailsAndTheUpdateSwitchWritesIt) {
  // The result is kept as a value, so a failing comparison can be examined without failing this
  // test.
  testing::AssertionResult r = golden::matchesIn(dir.path(), "scene", pic);
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find(dir / "scene.png: cannot be opened"), std::string::npos) << r.message();
  EXPECT_EQ(read("scene-actual.png"), pic);

  // With the switch on, the check passes, writes the expected picture and removes the actual one
  // left by the failure above.
  setenv("QV_UPDATE_GOLDENS", "1", 1);
  EXPECT_TRUE(golden::matchesIn(dir.path(), "scene", pic));
  EXPECT_EQ(read("scene.png"), pic);
  EXPECT_FALSE(exists("scene-actual.png"));
  // The switch has to go off again before the last check, which would otherwise rewrite the file
  // and prove nothing about comparing.
  unsetenv("QV_UPDATE_GOLDENS");
  EXPECT_TRUE(golden::matchesIn(dir.path(), "scene", pic));
  EXPECT_FALSE(exists("scene-actual.png"));
}

TEST_F(GoldenCheck, ADifferentPictureFailsWithWhatDiffersAndLeavesTheActualOne) {
  ASSERT_TRUE(qvtools::writePngFile(dir / "scene.png", pic));
  RgbImage changed = pic;
  // Index 5 is 1 * 3 + 2 in a picture three wide. Blue changes by one step, so the comparison must
  // be exact, with no tolerance.
  changed.pixels[5] = 0x0000FE;  // (2, 1)
  testing::AssertionResult r = golden::matchesIn(dir.path(), "scene", changed);
  EXPECT_FALSE(r);
  std::string m = r.message();
  EXPECT_NE(m.find("scene: 1 of 6 pixels differ; the first at (2, 1): expected #0000FF, actual #0000FE"),
            std::string::npos) << m;
  EXPECT_NE(m.find("actual picture written to " + dir / "scene-actual.png"), std::string::npos) << m;
  EXPECT_EQ(read("scene-actual.png"), changed);
  EXPECT_EQ(read("scene.png"), pic);  // never rewritten without the switch

  // The same six pixels in another shape: only the size differs, so it must be compared besides
  // the pixel list.
  r = golden::matchesIn(dir.path(), "scene", RgbImage{2, 3, pic.pixels});
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("the picture is 2x3, the expected one 3x2"), std::string::npos) << r.message();
  // A match clears the actual picture a failure left.
  EXPECT_TRUE(golden::matchesIn(dir.path(), "scene", pic));
  EXPECT_FALSE(exists("scene-actual.png"));
  // An empty picture fails even though a valid expected one is on disk.
  EXPECT_FALSE(golden::matchesIn(dir.path(), "scene", RgbImage{}));
}

// Rectangles are left, top, right, bottom, with right and bottom exclusive. {637, 478, 700, 500}
// is clipped to columns 637 to 639 and rows 478 to 479, which gives 3x2.
TEST(GoldenPresented, PicturesAreCutFromThePresentedFrameAndClippedToIt) {
  startHeadless();
  {
    // The inner block makes the app go away before stopHeadless runs.
    std::unique_ptr<VXApp> app = makeGameApp();
    host::display::Frame f;
    ASSERT_TRUE(host::display::frame(f));
    host::display::Rgb colours[3] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
    host::display::setPalette(0, 3, colours);
    f.pixels[0] = 1;                             // (0, 0) red
    // Rows are pitch bytes apart, which need not equal the width of 640, so offsets are computed
    // from the pitch.
    f.pixels[479 * f.pitch + 639] = 2;           // (639, 479) blue
    f.pixels[479 * f.pitch + 638] = 1;           // (638, 479) red
    // The pixels were written straight into the frame, so the whole of it is marked as changed
    // before presenting.
    host::display::markAllDirty();
    host::display::present();
    EXPECT_EQ(golden::presented({-4, -4, 2, 1}), (RgbImage{2, 1, {0xFF0000, 0x000000}}));
    EXPECT_EQ(golden::presented({637, 478, 700, 500}),
              (RgbImage{3, 2, {0x000000, 0x000000, 0x000000, 0x000000, 0xFF0000, 0x0000FF}}));
    // A rectangle wholly outside the frame gives an empty picture.
    EXPECT_TRUE(golden::presented({700, 0, 710, 10}).pixels.empty());
    RgbImage whole = golden::presented();
    EXPECT_EQ(whole.width, 640);
    EXPECT_EQ(whole.height, 480);
    EXPECT_EQ(whole.at(639, 479), 0x0000FFu);
  }
  stopHeadless();
}

}  // namespace
