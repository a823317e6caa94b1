// The resource registry: most recent active source first, activation and
// reference counts, bisection bounds, exact type names, the table limit.
#include <gtest/gtest.h>

#include <memory>

#include "files_test_util.h"
#include "platform/files/VXResSource.h"
#include "tools/fixtures/RscWriter.h"

namespace {

// Builds two resource files that share WAVE 5, registers them with VXResSource and checks which
// one answers a lookup. Registering puts a source's identifiers into one table per type name; find
// and openResource search that table and use only sources whose activation count is above zero.
// The registry is shared by the whole process, so it is reset before and after each test. The
// search path must be set before a source is opened by its bare name.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFileLayer();
    qvtools::RscWriter a, b;
    // The identifiers are added out of order, 5, 9, 2, so a search by bisection works only if they
    // are sorted somewhere on the way to the table.
    a.add("WAVE", 5, std::string("from a")).add("WAVE", 9, std::string("a nine")).add("WAVE", 2, std::string("a two"));
    b.add("WAVE", 5, std::string("from b")).add("CURSOR", 1, std::string("b cursor"));
    ASSERT_TRUE(a.write(dir / "a.rsc"));
    ASSERT_TRUE(b.write(dir / "b.rsc"));
    VXSearchPath::add(dir.path().c_str(), true);
  }
  void TearDown() override { resetFileLayer(); }
  // Opens the resource as one whole window and returns its first six bytes, enough to tell "from
  // a" from "from b". An empty string means that nothing was found or read. The caller owns the
  // opened stream, hence the unique_ptr.
  std::string firstBytes(int32_t id, const char* type) {
    std::unique_ptr<VXIStream> s(VXResSource::openResource(id, type, -1));
    if (!s || s->fillBuffer() <= 0) return "";
    return std::string(reinterpret_cast<char*>(s->cursor), 6);
  }
  ScratchDir dir;
};

TEST_F(Registry, LaterActiveSourceWins) {
  VXResSource::registerDLL16("a.rsc", true);
  VXResSource::registerDLL16("b.rsc", true);
  EXPECT_EQ(firstBytes(5, "WAVE"), "from b");
  std::string source;
  EXPECT_TRUE(VXResSource::find(5, "WAVE", &source));
  EXPECT_EQ(source, "b.rsc");
  // The source was registered as "b.rsc", so this also shows that source names match in any letter
  // case, unlike type names.
  VXResSource::deactivate("B.RSC");
  EXPECT_EQ(firstBytes(5, "WAVE"), "from a");
  VXResSource::deactivate("a.rsc");
  EXPECT_EQ(VXResSource::openResource(5, "WAVE", 0), nullptr);
}

TEST_F(Registry, LookupBoundsAndNames) {
  VXResSource::registerDLL16("a.rsc", true);
  struct Case {
    int32_t id;
    const char* type;
    bool found;
  } cases[] = {{2, "WAVE", true}, {9, "WAVE", true}, {5, "WAVE", true}, {1, "WAVE", false},
               {10, "WAVE", false}, {4, "WAVE", false}, {5, "wave", false}, {5, "", false},
               {5, nullptr, false}, {0, "WAVE", false}, {-3, "WAVE", false}};
  // The table holds 2, 5 and 9: the cases hit both ends and the middle, then miss below (1), above
  // (10) and in a gap (4).
  for (const Case& c : cases) EXPECT_EQ(VXResSource::find(c.id, c.type), c.found) << c.id << " " << (c.type ? c.type : "null");
}

TEST_F(Registry, ActivationAndReferenceCounts) {
  VXResSource::registerDLL16("a.rsc", false);
  VXResSource* s = VXResSource::sourceByName("a.rsc");
  ASSERT_NE(s, nullptr);
  // Deactivating a source at zero leaves it at zero, whereas the release below does take the count
  // to -1.
  VXResSource::deactivate("a.rsc");
  EXPECT_EQ(s->activationCount(), 0);
  VXResSource::registerDLL16("a.rsc", false);
  EXPECT_EQ(s->referenceCount(), 2);
  VXResSource::releaseByName("a.rsc", true);
  EXPECT_EQ(s->referenceCount(), 1);
  EXPECT_EQ(s->activationCount(), -1);
  // From -1 one activation only reaches 0, which is still inactive, so the lookup fails; the
  // second reaches 1 and the source is found.
  VXResSource::activate("a.rsc");
  EXPECT_EQ(s->activationCount(), 0);
  EXPECT_FALSE(VXResSource::find(5, "WAVE"));
  VXResSource::activate("a.rsc");
  VXResSource::releaseByName("a.rsc", false);  // reference 0 but still active: stays
  ASSERT_EQ(VXResSource::sourceByName("a.rsc"), s);
  EXPECT_TRUE(VXResSource::find(5, "WAVE"));
  VXResSource::releaseByName("a.rsc", true);   // now both counts allow it
  EXPECT_EQ(VXResSource::sourceByName("a.rsc"), nullptr);
  EXPECT_EQ(VXResSource::tableCount("WAVE"), 0);
}

TEST_F(Registry, DestroyedSourceLeavesTheTables) {
  VXResSource::registerDLL16("a.rsc", true);
  VXResSource::registerDLL16("b.rsc", true);
  // Three entries come from a.rsc and one from b.rsc; both copies of WAVE 5 stay in the table,
  // which is what lets a.rsc answer once b.rsc is gone.
  EXPECT_EQ(VXResSource::tableCount("WAVE"), 4);
  VXResSource::releaseByName("b.rsc", true);
  EXPECT_EQ(VXResSource::tableCount("WAVE"), 3);
  EXPECT_EQ(VXResSource::tableCount("CURSOR"), 0);
  EXPECT_EQ(firstBytes(5, "WAVE"), "from a");
}

TEST_F(Registry, IndexFromGivenListsAndText) {
  // The last entry, with identifier 0 and no type, is passed over. Identifier 3 may stand under
  // two types because each type has its own table.
  VXResIdEntry entries[] = {{7, "TEXT"}, {3, "TEXT"}, {3, "ASEQ"}, {0, nullptr}};
  VXResSource::registerDLL16WithIds("map.rsc", entries, 4, true);
  EXPECT_EQ(VXResSource::tableCount("TEXT"), 2);
  EXPECT_TRUE(VXResSource::find(3, "ASEQ"));
  // Lines without both a number and a type are skipped, and words after the type are ignored, so
  // only 12 and 13 are indexed.
  VXResSource::registerDLL16WithText("text.rsc", "12 WAVE\nnot a line\n4\n13 WAVE trailing\n", true);
  EXPECT_TRUE(VXResSource::find(12, "WAVE"));
  EXPECT_TRUE(VXResSource::find(13, "WAVE"));
  EXPECT_EQ(VXResSource::tableCount("WAVE"), 2);
  VXResSource::registerDLL16WithText("big.rsc", std::string(65536, ' ') + "\n5 BIG", true);
  EXPECT_FALSE(VXResSource::find(5, "BIG"));
}

TEST_F(Registry, TableHoldsAtMostTheLimit) {
  std::vector<VXResIdEntry> many;
  for (int32_t i = 1; i <= VXResSource::kMaxTableEntries; ++i) many.push_back({i, "TEXT"});
  VXResSource::registerDLL16WithIds("full.rsc", many.data(), static_cast<int32_t>(many.size()), true);
  EXPECT_EQ(VXResSource::tableCount("TEXT"), VXResSource::kMaxTableEntries);
  // The limit applies to each type by itself: the TEXT entry is refused while OTHER from the same
  // source is accepted.
  VXResIdEntry one[] = {{5, "TEXT"}, {5, "OTHER"}};
  VXResSource::registerDLL16WithIds("more.rsc", one, 2, true);  // the merged table would be too big
  EXPECT_EQ(VXResSource::tableCount("TEXT"), VXResSource::kMaxTableEntries);
  EXPECT_TRUE(VXResSource::find(5, "OTHER"));
  // The list is now one entry over the limit. Such a table is refused whole rather than cut to
  // fit, so its count is 0.
  many.push_back({VXResSource::kMaxTableEntries + 1, "HUGE"});
  for (auto& e : many) e.typeName = "HUGE";
  VXResSource::registerDLL16WithIds("huge.rsc", many.data(), static_cast<int32_t>(many.size()), true);
  EXPECT_EQ(VXResSource::tableCount("HUGE"), 0);
}

}  // namespace
