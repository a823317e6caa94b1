// The file cache: names in any case, counted owners and streams, background
// loads finished on demand, copies and what is deleted with them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "files_test_util.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamFile.h"

namespace {

// Shared by the whole test program, so SetUp sets it back to zero and each test counts only its
// own completions.
int g_completions = 0;
int32_t countCompletion(VXWord) { return ++g_completions; }

class FileCache : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFileLayer();
    g_completions = 0;
    data = patternBytes(20000);
    dir.write("Data/Big.BIN", data);
    VXSearchPath::setStrict(true);
    VXSearchPath::add((dir.path() + "\\Data").c_str(), true);
  }
  // Runs before the fixture's members are destroyed, so the file layer is reset while dir still
  // exists.
  void TearDown() override { resetFileLayer(); }
  ScratchDir dir;
  std::vector<uint8_t> data;
};

TEST_F(FileCache, NamesMatchInAnyCaseAndOwnersAreCounted) {
  VXFileCache* r = VXFileCache::cache("BIG.BIN");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(VXFileCache::find("big.bin"), r);
  EXPECT_EQ(VXFileCache::size(r), 20000);
  // A record loaded by cache() reports -1 here, while one still loading in the background reports
  // its chunk size, 8192 at first.
  EXPECT_EQ(VXFileCache::chunkSizeOf("big.bin"), -1);
  EXPECT_EQ(VXFileCache::cache("big.bin"), r);
  EXPECT_EQ(r->referenceCount(), 2);
  VXFileCache::release("big.bin");
  EXPECT_TRUE(VXFileCache::isCached("big.bin"));
  VXFileCache::release("big.bin");
  EXPECT_FALSE(VXFileCache::isCached("big.bin"));
}

TEST_F(FileCache, OpenStreamKeepsTheRecordUntilReleasedAgain) {
  VXFileCache::cache("big.bin");
  // With a window of 0 the stream delivers the whole file in one fill, hence the 20000 below; a
  // window of 4096 would cap each fill.
  auto s = std::make_unique<VXIStreamFile>("big.bin", 0);
  VXFileCache::release("big.bin");
  EXPECT_TRUE(VXFileCache::isCached("big.bin"));
  s->seek(0);
  EXPECT_EQ(s->fillBuffer(), 20000);
  s.reset();
  // Closing the stream does not drop the record by itself: the release made while it was open left
  // the record in place, and one more is needed now.
  EXPECT_TRUE(VXFileCache::isCached("big.bin"));
  VXFileCache::release("big.bin");
  EXPECT_FALSE(VXFileCache::isCached("big.bin"));
}

TEST_F(FileCache, MissingFilesAreNotCached) {
  EXPECT_EQ(VXFileCache::cache("none.bin"), nullptr);
  EXPECT_FALSE(VXFileCache::isCached("none.bin"));
  VXStaticFunctor done(&countCompletion);
  EXPECT_EQ(VXFileCache::cacheAsync("none.bin", &done, 0, true), nullptr);
  // The completion runs even though no record comes back, so a caller waiting on it still hears of
  // the failure.
  EXPECT_EQ(g_completions, 1);
  EXPECT_EQ(VXFileCache::cache(""), nullptr);
  EXPECT_EQ(VXFileCache::cache(nullptr), nullptr);
  EXPECT_FALSE(VXFileCache::isCached(""));
}

TEST_F(FileCache, AsyncLoadCompletesOnDemand) {
  VXStaticFunctor done(&countCompletion);
  VXFileCache* r = VXFileCache::cacheAsync("big.bin", &done, 3, false);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->isLoading());
  // Unlike cache(), which counts an owner on each call, a background request starts the record
  // with none.
  EXPECT_EQ(r->referenceCount(), 0);
  EXPECT_EQ(VXFileCache::chunkSizeOf("big.bin"), 8192);
  VXFileCache::setChunkSize(r, 1000);
  // No loop pass runs in this test: asking for the bytes finishes the load on the spot and fires
  // the completion.
  const uint8_t* bytes = VXFileCache::data(r);
  ASSERT_NE(bytes, nullptr);
  EXPECT_FALSE(r->isLoading());
  EXPECT_EQ(VXFileCache::size(r), 20000);
  EXPECT_EQ(std::memcmp(bytes, data.data(), data.size()), 0);
  EXPECT_EQ(g_completions, 1);
  EXPECT_EQ(VXFileCache::cacheAsync("big.bin", &done, 3, false), r);  // unchanged
}

TEST_F(FileCache, CopyIsServedAndDeletedWithTheRecord) {
  std::string copy = dir / "fast/big.copy";
  std::filesystem::create_directories(dir / "fast");
  VXFileCache* r = VXFileCache::cacheAs("big.bin", copy.c_str());
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(std::filesystem::exists(copy));
  // The record is backed by the copy on disk, so there are no bytes in memory to hand out.
  EXPECT_EQ(VXFileCache::data(r), nullptr);
  std::filesystem::remove(dir / "Data/Big.BIN");  // the stream reads the copy
  {
    VXIStreamFile s("big.bin", 4096);
    EXPECT_EQ(s.size, 20000);
    s.seek(10000);
    // The window is full because 10000 + 4096 = 14096 lies inside the 20000 bytes.
    EXPECT_EQ(s.fillBuffer(), 4096);
    EXPECT_EQ(s.cursor[0], data[10000]);
  }
  // The stream's scope has ended, so this single release drops the record and deletes its copy.
  VXFileCache::release("big.bin");
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_FALSE(VXIStreamFile::locatedHandleOpen());
}

// A copy whose target is the source itself is refused; the source survives.
TEST_F(FileCache, CopyOntoItsOwnSourceIsRefused) {
  std::string same = dir / "data/big.bin";  // another spelling of the source
  EXPECT_EQ(VXFileCache::cacheAs("big.bin", same.c_str()), nullptr);
  host::FileStatus st;
  ASSERT_TRUE(host::statPath(same, st));
  // The full size shows that the source was not truncated before the refusal.
  EXPECT_EQ(st.size, 20000);
  std::filesystem::create_symlink(dir / "Data/Big.BIN", dir / "link.bin");
  EXPECT_EQ(VXFileCache::cacheAs("big.bin", (dir / "link.bin").c_str()), nullptr);
  ASSERT_TRUE(host::statPath(same, st));
  EXPECT_EQ(st.size, 20000);
}

TEST_F(FileCache, RecordGoneClosesTheLocatedFile) {
  VXFileCache::cache("big.bin");
  EXPECT_TRUE(VXIStreamFile::locate("big.bin").found);
  VXFileCache::release("big.bin");
  // The located answer came from the record's memory; it must not survive it.
  std::filesystem::remove(dir / "Data/Big.BIN");
  EXPECT_FALSE(VXIStreamFile::locate("big.bin").found);
}

}  // namespace
