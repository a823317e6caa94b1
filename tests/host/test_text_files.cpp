// A font file written by our own writer through the text service: the
// families it registers, its glyphs at the pixel grid, and its removal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/files.h"
#include "host/text.h"
#include "tools/fixtures/TtfWriter.h"

namespace {

namespace ht = host::text;

TEST(HostTextFiles, AWrittenFontRegistersItsFamilyAndDrawsItsOutlines) {
  qvtools::TtfFont font = qvtools::simpleTtf();
  font.family = "Writer Test";
  const std::vector<uint8_t> bytes = qvtools::writeTtf(font);
  const std::string path = "/tmp/qv_test_text_" + std::to_string(getpid()) + ".ttf";
  ASSERT_TRUE(host::writeWholeFile(path, bytes.data(), bytes.size()));
  EXPECT_TRUE(ht::fileFamilies(path).empty());  // not registered yet
  ASSERT_TRUE(ht::addFontFile(path));
  EXPECT_EQ(ht::fileFamilies(path), std::vector<std::string>{"Writer Test"});
  // 1000 units to the em at 20 pixels: the square A (50..550 by 0..700) is
  // 10 pixels wide and 14 high, all ink, standing on the baseline.
  ht::Font* f = ht::openFont("Writer Test", 20, 0);
  ASSERT_NE(f, nullptr);
  const ht::Glyph& a = ht::glyph(f, 'A');
  EXPECT_EQ(a.advance, 12);
  EXPECT_EQ(a.width, 10);
  EXPECT_EQ(a.height, 14);
  EXPECT_EQ(a.top, -14);
  for (int32_t i = 0; i < a.width * a.height; ++i) ASSERT_EQ(a.mask[i], 255) << i;
  EXPECT_EQ(ht::glyph(f, 'Z').width, 0);  // no glyph: no ink
  ht::closeFont(f);
  ht::removeFontFile(path);
  EXPECT_TRUE(ht::fileFamilies(path).empty());
  EXPECT_FALSE(ht::familyExists("Writer Test"));
  unlink(path.c_str());
}

}  // namespace
