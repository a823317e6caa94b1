// The FreeType text service: registry, system face, mono glyphs and the cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/text.h"

namespace {

namespace ht = host::text;

// A second face that need not be installed; the tests that use it skip themselves when it is
// absent.
const char* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Asks for the path on each call, so the answer follows setSystemFontPath.
bool haveSystemFace() { return std::filesystem::exists(ht::systemFontPath()); }

// A skip in SetUp also keeps the test body from running, so the tests below may rely on the system
// face being there.
class HostText : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveSystemFace()) GTEST_SKIP() << "system face not installed";
  }
};

TEST_F(HostText, SystemFaceIsMonoWithSaneMetrics) {
  ht::Font* f = ht::openSystemFont();
  ASSERT_NE(f, nullptr);
  ht::Metrics m = ht::metrics(f);
  EXPECT_GT(m.ascent, 8);
  EXPECT_GT(m.descent, 1);
  EXPECT_GE(m.leading, 0);
  // The reference is used again further down, after other glyphs have been fetched, so a later
  // lookup must not move this one.
  const ht::Glyph& a = ht::glyph(f, 'A');
  ASSERT_GT(a.width, 0);
  // Vertical positions grow downwards from the baseline at 0, so a top above it is negative.
  EXPECT_LT(a.top, 0);  // above the baseline
  EXPECT_GE(a.top, -m.ascent - 1);
  int ink = 0;
  // The mask holds width times height bytes, row after row without padding, and each is either 0
  // or 255.
  for (int i = 0; i < a.width * a.height; ++i) {
    ASSERT_TRUE(a.mask[i] == 0 || a.mask[i] == 255) << "grey level " << int(a.mask[i]);
    ink += a.mask[i] != 0;
  }
  EXPECT_GT(ink, 5);
  const ht::Glyph& space = ht::glyph(f, ' ');
  EXPECT_GT(space.advance, 0);
  // A plain space moves the pen but has no picture.
  EXPECT_EQ(space.width, 0);
  EXPECT_GT(ht::glyph(f, 0x80).width, 0);  // the euro sign of the single-byte encoding
  // A width is the sum of the advances, with the trailing space included: two letters and one
  // space.
  EXPECT_EQ(ht::textWidth(f, "AA "), 2 * a.advance + space.advance);
  EXPECT_EQ(ht::textWidth(f, ""), 0);
  ht::closeFont(f);
}

TEST_F(HostText, GlyphsAreRenderedOnceAndStayPut) {
  ht::Font* f = ht::openFont(ht::systemFamily(), 20, 0);
  ASSERT_NE(f, nullptr);
  const ht::Glyph* first = &ht::glyph(f, 'g');
  const uint8_t* mask = first->mask;
  // Taken after the first lookup has drawn the letter, so the 400 lookups in the loop must add
  // nothing to it.
  uint64_t before = ht::renderedGlyphCount();
  for (int i = 0; i < 100; ++i) ht::textWidth(f, "gggg");
  EXPECT_EQ(ht::renderedGlyphCount(), before);
  EXPECT_EQ(&ht::glyph(f, 'g'), first);
  EXPECT_EQ(ht::glyph(f, 'g').mask, mask);
  EXPECT_GT(first->top + first->height, 0);  // the descender reaches below the baseline
  ht::closeFont(f);
}

TEST_F(HostText, StylesChangeTheGlyphs) {
  ht::Font* plain = ht::openFont(ht::systemFamily(), 24, 0);
  ht::Font* bold = ht::openFont(ht::systemFamily(), 24, ht::kBold);
  ht::Font* under = ht::openFont(ht::systemFamily(), 24, ht::kUnderline);
  ASSERT_TRUE(plain && bold && under);
  EXPECT_GT(ht::textWidth(bold, "Hello world"), ht::textWidth(plain, "Hello world"));
  // An underlined space carries ink below the baseline across its whole advance.
  const ht::Glyph& sp = ht::glyph(under, ' ');
  ASSERT_GT(sp.width, 0);
  EXPECT_GT(sp.top, 0);
  EXPECT_EQ(sp.left, 0);
  EXPECT_EQ(sp.width, sp.advance);
  // The underlined letter keeps the letter's ink above the line.
  const ht::Glyph& ua = ht::glyph(under, 'A');
  const ht::Glyph& pa = ht::glyph(plain, 'A');
  // The line changes the picture only, so underlined text takes the same room as plain text.
  EXPECT_EQ(ua.advance, pa.advance);
  EXPECT_LE(ua.top, pa.top);
  // Top plus height is the lower edge; the line pushes it down past the letter's own.
  EXPECT_GT(ua.top + ua.height, pa.top + pa.height);
  ht::closeFont(plain);
  ht::closeFont(bold);
  ht::closeFont(under);
}

TEST_F(HostText, ObliqueIsMadeWhenTheFamilyHasNone) {
  if (!std::filesystem::exists(kSerif)) GTEST_SKIP();
  ASSERT_TRUE(ht::addFontFile(kSerif));
  ht::Font* up = ht::openFont("DejaVu Serif", 30, 0);
  ht::Font* it = ht::openFont("DejaVu Serif", 30, ht::kItalic);
  ASSERT_TRUE(up && it);
  // Slanting moves the top of an upright stroke to the right.
  EXPECT_GT(ht::glyph(it, 'l').left + ht::glyph(it, 'l').width, ht::glyph(up, 'l').left + ht::glyph(up, 'l').width);
  ht::closeFont(up);
  ht::closeFont(it);
  // The registry outlives the test, and RegistryIsCountedAndExact expects this family to be absent
  // at its start.
  ht::removeFontFile(kSerif);
}

TEST_F(HostText, RegistryIsCountedAndExact) {
  if (!std::filesystem::exists(kSerif)) GTEST_SKIP();
  EXPECT_TRUE(ht::familyExists(ht::systemFamily()));
  EXPECT_FALSE(ht::familyExists("DejaVu Serif"));
  EXPECT_EQ(ht::openFont("DejaVu Serif", 12, 0), nullptr);
  ASSERT_TRUE(ht::addFontFile(kSerif));
  // Registered twice, the file needs two removals: the family is still there after the first and
  // gone after the second.
  ASSERT_TRUE(ht::addFontFile(kSerif));
  EXPECT_TRUE(ht::familyExists("DejaVu Serif"));
  // Names must match whole and in the same letter case.
  EXPECT_FALSE(ht::familyExists("dejavu serif"));
  EXPECT_FALSE(ht::familyExists("DejaVu Seri"));
  EXPECT_FALSE(ht::familyExists(""));
  ht::removeFontFile(kSerif);
  EXPECT_TRUE(ht::familyExists("DejaVu Serif"));
  // A font opened from the family outlives the registration.
  ht::Font* f = ht::openFont("DejaVu Serif", 12, 0);
  ASSERT_NE(f, nullptr);
  ht::removeFontFile(kSerif);
  EXPECT_FALSE(ht::familyExists("DejaVu Serif"));
  // This letter is first asked for after the last removal, so the open font must still be able to
  // draw new glyphs and not only return cached ones.
  EXPECT_GT(ht::glyph(f, 'x').width, 0);
  ht::closeFont(f);
  ht::removeFontFile(kSerif);  // one remove too many does nothing
  EXPECT_FALSE(ht::familyExists("DejaVu Serif"));
}

TEST_F(HostText, BadFilesAreRefused) {
  auto dir = std::filesystem::temp_directory_path() / "qv_text_test";
  std::filesystem::create_directories(dir);
  auto junk = dir / "junk.ttf";
  std::ofstream(junk, std::ios::binary) << "not a font at all, just bytes";
  auto empty = dir / "empty.ttf";
  // Opening the stream is enough to create the file, which stays at zero bytes.
  std::ofstream(empty, std::ios::binary).flush();
  EXPECT_FALSE(ht::addFontFile(junk.string()));
  EXPECT_FALSE(ht::addFontFile(empty.string()));
  EXPECT_FALSE(ht::addFontFile((dir / "missing.ttf").string()));
  EXPECT_FALSE(ht::addFontFile(dir.string()));
  std::filesystem::remove_all(dir);
}

// Stands outside the fixture, so it also runs on a machine without the system face.
TEST(HostTextMissing, NoSystemFaceFailsCleanly) {
  // The path is shared by the whole process and is put back below for the other tests.
  const std::string saved = ht::systemFontPath();
  ht::setSystemFontPath("/nonexistent/fonts/DejaVuSans.ttf");
  EXPECT_EQ(ht::openSystemFont(), nullptr);
  EXPECT_FALSE(ht::familyExists(ht::systemFamily()));
  // A null font gives zero metrics, an empty glyph and zero width, so a caller whose open failed
  // measures nothing instead of crashing.
  EXPECT_EQ(ht::metrics(nullptr).ascent, 0);
  EXPECT_EQ(ht::glyph(nullptr, 'A').width, 0);
  EXPECT_EQ(ht::textWidth(nullptr, "abc"), 0);
  ht::setSystemFontPath(saved);
  if (haveSystemFace()) {
    ht::Font* f = ht::openSystemFont();
    EXPECT_NE(f, nullptr);
    ht::closeFont(f);
  }
}

}  // namespace
