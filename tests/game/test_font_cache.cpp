// The font cache: shared fonts counted by their users, substitution chains,
// cycles, and the system font for whatever cannot be found.
#include <gtest/gtest.h>

#include <cstring>

#include "game/ContentDiscovery.h"
#include "game/FontCache.h"
#include "game/RResourcePort.h"
#include "platform/font/VXFont.h"
#include "shell_fixture.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/NfntWriter.h"

namespace {

// Checks the font cache against a resource file written afresh for each test, which holds two
// readable fonts, 10 and 20, and an unreadable one, 30. The tests ask for fonts by number or by
// family, style and size, then judge the answer by pointer identity, class name and user count.
// Content has to be discovered before the file is activated, and the cache is shut down before the
// content.
class FontCacheTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::vector<uint8_t> font = qvtools::writeNfnt(qvtools::makeAsciiNfnt(10));
    std::vector<uint8_t> tall = qvtools::writeNfnt(qvtools::makeAsciiNfnt(14));
    qvtools::RscWriter w;
    // Font 30 is present but only three bytes long, so asking for it takes the damaged path, while
    // 99 is in no resource at all.
    w.add("NFNT", 10, font).add("NFNT", 20, tall).add("NFNT", 30, std::vector<uint8_t>{1, 2, 3});
    std::filesystem::create_directories(at("RSC"));
    ASSERT_TRUE(w.write(at("RSC/fonts.rsc")));
    discoverContent();
    RResourcePort::activateFile("fonts.rsc", false);
  }
  void TearDown() override {
    // The substitution and cycle tests never release their fonts, so this shutdown meets entries
    // that still have users.
    FontCache::shutdown();
    shutdownContent();
    ShellTest::TearDown();
  }
  static bool isSystem(VXFont* f) { return f && std::strcmp(f->className(), "VXSysFont") == 0; }
};

TEST_F(FontCacheTest, OneFontPerIdUntilItsLastUserGoes) {
  VXFont* a = FontCache::acquireById(10);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->className(), "VXNFNTFont");
  EXPECT_EQ(FontCache::acquireById(10), a);
  EXPECT_EQ(FontCache::usersOf(a), 2);
  // Two acquires need two releases: the count goes 2, 1, 0, and only then is the entry gone.
  FontCache::release(a);
  FontCache::release(a);
  EXPECT_EQ(FontCache::entryCount(), 0);
  VXFont* b = FontCache::acquireById(10);
  EXPECT_EQ(FontCache::usersOf(b), 1);
  FontCache::release(b);
}

TEST_F(FontCacheTest, MissingOrDamagedFontsGiveTheSystemFont) {
  VXFont* missing = FontCache::acquireById(99);
  VXFont* damaged = FontCache::acquireById(30);
  VXFont* noFamily = FontCache::acquireByName("No Such Family", 0, 12);
  EXPECT_TRUE(isSystem(missing));
  EXPECT_TRUE(isSystem(damaged));
  EXPECT_TRUE(isSystem(noFamily));
  EXPECT_NE(missing, damaged);  // each request its own, released like any other
  for (VXFont* f : {missing, damaged, noFamily}) FontCache::release(f);
  EXPECT_EQ(FontCache::entryCount(), 0);
}

TEST_F(FontCacheTest, SubstitutionsChainAndReplaceEachOther) {
  FontCache::addSubstitution(10, 20);
  VXFont* f = FontCache::acquireById(10);
  // The acquire inside the check counts as well, which makes the two users expected next.
  EXPECT_EQ(f, FontCache::acquireById(20));
  EXPECT_EQ(FontCache::usersOf(f), 2);
  FontCache::addSubstitution("Geneva", 1, 12, 10);
  FontCache::addSubstitution("Chicago", 0, 12, "Geneva", 1, 12);
  EXPECT_EQ(FontCache::acquireByName("Chicago", 0, 12), f);  // Chicago -> Geneva -> 10 -> 20
  EXPECT_EQ(FontCache::usersOf(f), 3);
  EXPECT_TRUE(isSystem(FontCache::acquireByName("GENEVA", 1, 12)));  // names keep their case
  FontCache::addSubstitution(10, 10);  // replaces 10 -> 20
  // Three rules remain, for 10, Geneva and Chicago, because the last call reused the entry for 10.
  EXPECT_EQ(FontCache::substitutionCount(), 3);
}

TEST_F(FontCacheTest, ACycleEndsInTheSystemFont) {
  // Both fonts exist and are readable, yet neither is given, since each one's rule leads to the
  // other.
  FontCache::addSubstitution(10, 20);
  FontCache::addSubstitution(20, 10);
  EXPECT_TRUE(isSystem(FontCache::acquireById(10)));
  // This loop crosses from a name to a number and back, and is entered from both ends.
  FontCache::addSubstitution("A", 0, 9, 30);
  FontCache::addSubstitution(30, "A", 0, 9);
  EXPECT_TRUE(isSystem(FontCache::acquireByName("A", 0, 9)));
  EXPECT_TRUE(isSystem(FontCache::acquireById(30)));
}

}  // namespace
