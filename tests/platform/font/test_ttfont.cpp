// TrueType and system fonts: registration for the object's life, the face
// fallback, sizes and styles, and the bounds rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/text.h"
#include "platform/font/VXTTFont.h"

namespace {

// Checks outline fonts against the faces installed on the machine, so widths are mostly compared
// between fonts instead of being written as numbers. Fixture tests are skipped when the system
// face is absent, while the first test points the system path at a file that does not exist.
// Registered families are visible to the whole process, which makes the scope of each font object
// part of what is tested.
const char* kDir = "/usr/share/fonts/truetype/dejavu";

class VXTTFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(host::text::systemFontPath())) GTEST_SKIP() << "system face not installed";
  }
};

// Runs first, while no system font is alive: without the font file every
// system font measures 0.
TEST(VXSysFontMissing, MeasuresNothingWithoutItsFile) {
  const std::string saved = host::text::systemFontPath();
  host::text::setSystemFontPath("/nonexistent/DejaVuSans.ttf");
  {
    VXSysFont f;
    EXPECT_FALSE(f.isAvailable());
    EXPECT_EQ(f.ascent() + f.descent() + f.leading() + f.lineHeight(), 0);
    EXPECT_EQ(f.textWidth("Hello"), 0);
    EXPECT_EQ(f.textBounds("Hello"), VXRect(0, 0, 0, 0));
    VXGlyph g;
    EXPECT_FALSE(f.glyph('H', g));
    VXTTFont tt("DejaVu Sans");
    EXPECT_EQ(tt.name(), nullptr);
    EXPECT_EQ(tt.textWidth("Hello"), 0);
  }
  // Restored after the block has destroyed both fonts. The fixture looks for the system face at
  // this path, so leaving the false one would skip the tests that follow.
  host::text::setSystemFontPath(saved);
}

TEST_F(VXTTFontTest, SystemFontMetrics) {
  VXSysFont f;
  ASSERT_TRUE(f.isAvailable());
  EXPECT_STREQ(f.name(), "System font");
  EXPECT_STREQ(f.className(), "VXSysFont");
  EXPECT_EQ(f.style(), 0);
  EXPECT_EQ(f.lineHeight(), f.ascent() + f.descent() + f.leading());
  EXPECT_GT(f.ascent(), 0);
  EXPECT_EQ(f.textBounds(""), VXRect(0, -f.ascent(), 0, f.descent()));
  // System font bounds run from the pen to the full advance width; they do not follow the ink as
  // VXTTFont bounds do.
  EXPECT_EQ(f.textBounds("Hi"), VXRect(0, -f.ascent(), f.textWidth("Hi"), f.descent()));
  VXSysFont g;
  EXPECT_EQ(g.textWidth("Hello"), f.textWidth("Hello"));
}

TEST_F(VXTTFontTest, SizeAndStyle) {
  VXTTFont f("DejaVu Sans");
  EXPECT_STREQ(f.name(), "DejaVu Sans");
  EXPECT_STREQ(f.className(), "VXTTFont");
  EXPECT_EQ(f.lineHeight(), 16);  // the size field
  EXPECT_EQ(f.style(), 0);
  const int32_t w16 = f.textWidth("Hello world");
  f.setSize(32);
  EXPECT_EQ(f.lineHeight(), 32);
  // Twice the size should give about twice the width; asking for more than one and a half times
  // leaves room for rounding.
  EXPECT_GT(f.textWidth("Hello world"), w16 * 3 / 2);
  // Going back must give the first width exactly, so a size change may leave nothing behind.
  f.setSize(16);
  EXPECT_EQ(f.textWidth("Hello world"), w16);

  // Style 5: bold and underlined, upright.
  VXTTFont bold("DejaVu Sans");
  // Bold alone is the reference: underlining has to add ink without changing any advance.
  bold.setStyle(kVXBold);
  f.setStyle(kVXBold | kVXUnderline);
  EXPECT_EQ(f.style(), 5);
  EXPECT_GT(f.textWidth("Hello world"), w16);
  EXPECT_EQ(f.textWidth("Hello world"), bold.textWidth("Hello world"));
  VXGlyph under, plain;
  ASSERT_TRUE(f.glyph(' ', under));  // the underline is ink
  // A space has no ink of its own, so glyph() returns false here, yet true for the underlined
  // font.
  EXPECT_FALSE(bold.glyph(' ', plain));
  ASSERT_TRUE(f.glyph('l', under));
  // The underline can give the two glyphs different boxes, so the loop below walks pen coordinates
  // and subtracts each glyph's own left and top. It stops before row 0, the baseline.
  ASSERT_TRUE(bold.glyph('l', plain));
  // Same stroke above the baseline: not slanted.
  for (int y = plain.top; y < 0; ++y)
    for (int x = -2; x < 12; ++x)
      EXPECT_EQ(under.ink(x - under.left, y - under.top), plain.ink(x - plain.left, y - plain.top)) << x << "," << y;
}

TEST_F(VXTTFontTest, UnknownFaceUsesTheSystemFace) {
  VXTTFont f("No Such Family");
  // A null name marks the fallback, although the font still measures with the system face.
  EXPECT_EQ(f.name(), nullptr);
  EXPECT_FALSE(f.isInstalled());
  VXTTFont sys("DejaVu Sans");
  EXPECT_EQ(f.textWidth("Hello"), sys.textWidth("Hello"));
  EXPECT_FALSE(VXTTFont::familyExists("No Such Family"));
  EXPECT_FALSE(VXTTFont::familyExists(nullptr));
  // Family names are matched with regard to case.
  EXPECT_FALSE(VXTTFont::familyExists("dejavu sans"));
  EXPECT_TRUE(VXTTFont::familyExists("DejaVu Sans"));
}

TEST_F(VXTTFontTest, InstalledWhileTheObjectLives) {
  if (!std::filesystem::exists(std::string(kDir) + "/DejaVuSerif.ttf")) GTEST_SKIP();
  ASSERT_FALSE(VXTTFont::familyExists("DejaVu Serif"));
  {
    VXTTFont f("DejaVu Serif", "DejaVuSerif", kDir, "ignored");
    EXPECT_TRUE(f.isInstalled());
    EXPECT_STREQ(f.name(), "DejaVu Serif");
    EXPECT_TRUE(VXTTFont::familyExists("DejaVu Serif"));
    VXTTFont sans("DejaVu Sans");
    // A differing width shows that the serif face is really in use and not the fallback.
    EXPECT_NE(f.textWidth("Serif faces differ"), sans.textWidth("Serif faces differ"));
    {
      // The same file again, this time with a trailing slash on the directory.
      VXTTFont second("DejaVu Serif", "DejaVuSerif", (std::string(kDir) + "/").c_str());
      EXPECT_TRUE(second.isInstalled());
    }
    EXPECT_TRUE(VXTTFont::familyExists("DejaVu Serif"));  // still held by the first
  }
  EXPECT_FALSE(VXTTFont::familyExists("DejaVu Serif"));
  // A stem that is not there installs nothing; the face then falls back.
  VXTTFont missing("DejaVu Serif", "NoSuchFile", kDir);
  EXPECT_FALSE(missing.isInstalled());
  EXPECT_EQ(missing.name(), nullptr);
}

TEST_F(VXTTFontTest, BoundsFollowTheOuterGlyphs) {
  VXTTFont f("DejaVu Sans");
  f.setSize(40);
  EXPECT_EQ(f.textBounds(""), VXRect(0, -f.ascent(), 0, f.descent()));
  VXGlyph j, w;
  ASSERT_TRUE(f.glyph('j', j));
  ASSERT_TRUE(f.glyph('W', w));
  const VXRect b = f.textBounds("jW");
  EXPECT_EQ(b.left, j.left);
  // The right edge is the total advance less the blank after the last glyph's ink. With an advance
  // of 40, left 1 and width 37, for instance, that blank is 2 pixels.
  EXPECT_EQ(b.right, f.textWidth("jW") - (w.advance - w.left - w.width));
  EXPECT_EQ(b.top, -f.ascent());
  EXPECT_EQ(b.bottom, f.descent());
}

}  // namespace
