// Read streams over plain files: windows, whole reads, seeking, clones, the
// located file's handle, cached memory, and damaged or shrinking files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "files_test_util.h"
#include "platform/files/VXByteOrder.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamFile.h"

namespace {

// Reads a file of 10000 patterned bytes through VXIStreamFile and compares every window with the
// data in memory. A stream has a position; fillBuffer loads the next window from there, sets
// cursor and windowStart, and returns the byte count, 0 at the end. A window size of -1 asks for
// the whole file in one fill and 0 for the default of 4096. The located handle and the file cache
// are shared between streams, so the file layer is reset around each test.
class StreamFile : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFileLayer();
    data = patternBytes(10000);
    path = dir.write("data.bin", data);
  }
  void TearDown() override { resetFileLayer(); }
  // The bytes of the window just filled match the file at the window start.
  void expectWindow(VXIStream& s, int32_t n) {
    // A fatal assertion leaves only this helper, not the calling test, but it does prevent the
    // comparison through a null cursor.
    ASSERT_NE(s.cursor, nullptr);
    EXPECT_EQ(std::memcmp(s.cursor, data.data() + s.windowStart, static_cast<size_t>(n)), 0);
  }
  ScratchDir dir;
  std::vector<uint8_t> data;
  std::string path;
};

TEST_F(StreamFile, DefaultWindowsThenEnd) {
  VXIStreamFile s(path.c_str());
  EXPECT_EQ(s.size, 10000);
  // Two full windows cover 8192 bytes, which leaves 10000 - 8192 = 1808 for the third.
  int32_t expected[] = {4096, 4096, 1808, 0};
  for (int32_t n : expected) {
    int32_t got = s.fillBuffer();
    EXPECT_EQ(got, n);
    if (got) expectWindow(s, got);
  }
}

TEST_F(StreamFile, WholeStreamDeliversTheRestInOneFill) {
  VXIStreamFile s(path.c_str(), -1);
  s.seek(1234);
  EXPECT_EQ(s.fillBuffer(), 10000 - 1234);
  EXPECT_EQ(s.cursor[0], data[1234]);
  EXPECT_EQ(s.fillBuffer(), 0);
  // Reaching the end is not final: a seek back makes the remaining bytes available again, here
  // just the last one.
  s.seek(9999);
  EXPECT_EQ(s.fillBuffer(), 1);
  EXPECT_EQ(s.cursor[0], data[9999]);
}

TEST_F(StreamFile, SeekClampsToTheData) {
  VXIStreamFile s(path.c_str(), 100);
  s.seek(-5);
  EXPECT_EQ(s.position, 0);
  // A seek drops the current window, so cursor is null until the next fill.
  EXPECT_EQ(s.cursor, nullptr);
  s.seek(10010);
  EXPECT_EQ(s.position, 10000);
  EXPECT_EQ(s.fillBuffer(), 0);
  s.seek(50);
  EXPECT_EQ(s.fillBuffer(), 100);
  EXPECT_EQ(s.cursor[0], data[50]);
}

TEST_F(StreamFile, InvalidArgumentsAndMissingFilesGiveEmptyStreams) {
  std::string missing = dir / "none.bin";
  struct Case {
    const char* path;
    // Here 0 and -1 are valid sizes and fail only through the path; -2 is refused although the
    // file exists.
    int32_t window;
  } cases[] = {{nullptr, 0}, {"", 0}, {path.c_str(), -2}, {missing.c_str(), 0}, {missing.c_str(), -1}};
  for (const Case& c : cases) {
    VXIStreamFile s(c.path, c.window);
    EXPECT_EQ(s.size, 0);
    EXPECT_EQ(s.fillBuffer(), 0);
  }
}

TEST_F(StreamFile, CloneInTheMiddleShowsTheSameWindow) {
  VXIStreamFile s(path.c_str(), 1000);
  s.fillBuffer();
  s.fillBuffer();
  std::unique_ptr<VXIStream> c(s.clone());
  EXPECT_STREQ(c->className(), "VXIStreamFile");
  EXPECT_EQ(c->windowStart, s.windowStart);
  ASSERT_NE(c->cursor, nullptr);
  // The clone has its own buffer, so filling either stream leaves the other's window alone. Two
  // fills of 1000 were made, so the clone goes on at byte 2000.
  EXPECT_NE(c->buffer, s.buffer);
  EXPECT_EQ(std::memcmp(c->cursor, s.cursor, 1000), 0);
  EXPECT_EQ(c->fillBuffer(), 1000);
  EXPECT_EQ(c->cursor[0], data[2000]);
}

// A windowed stream takes the located handle over; a second stream of the
// same file must open its own instead of reusing the taken one.
TEST_F(StreamFile, TakenOverLocatedHandleIsNotReused) {
  ASSERT_TRUE(VXIStreamFile::locate(path.c_str()).found);
  EXPECT_TRUE(VXIStreamFile::locatedHandleOpen());
  auto a = std::make_unique<VXIStreamFile>(path.c_str(), 512);
  EXPECT_EQ(a->fillBuffer(), 512);
  EXPECT_FALSE(VXIStreamFile::locatedHandleOpen());
  // If the shared record still named this handle, stream b would now read from a closed one.
  a.reset();  // closes the handle it took
  VXIStreamFile b(path.c_str(), 512);
  b.seek(4096);
  EXPECT_EQ(b.fillBuffer(), 512);
  EXPECT_EQ(b.cursor[0], data[4096]);
}

TEST_F(StreamFile, WholeStreamBorrowsTheLocatedHandle) {
  ASSERT_TRUE(VXIStreamFile::locate(path.c_str()).found);
  {
    VXIStreamFile s(path.c_str(), -1);
    EXPECT_EQ(s.fillBuffer(), 10000);
  }
  // A whole stream only borrows the handle, so it is still open after the stream's destruction.
  EXPECT_TRUE(VXIStreamFile::locatedHandleOpen());
}

// The file shrinks between locate and the read: only the bytes that exist are shown.
TEST_F(StreamFile, ShortWholeReadShowsOnlyTheBytesRead) {
  VXIStreamFile s(path.c_str(), -1);
  ASSERT_EQ(s.size, 10000);
  // The stream keeps the size of 10000 it learned when it was made, but with the shared handle
  // closed the read meets the shortened file.
  VXIStreamFile::closeLocated();
  std::filesystem::resize_file(path, 300);
  EXPECT_EQ(s.fillBuffer(), 300);
  // The size is corrected to what was read, so the next fill reports the end instead of asking for
  // the 9700 lost bytes.
  EXPECT_EQ(s.size, 300);
  EXPECT_EQ(s.fillBuffer(), 0);
}

TEST_F(StreamFile, SetBufferRules) {
  VXIStreamFile s(path.c_str(), 0);
  s.setBuffer(-3);
  EXPECT_EQ(s.bufferSize, 0);  // refused before the first fill too
  uint8_t mine[256];
  // The stream now fills memory owned by the caller, which must stay valid for as long as the
  // stream uses it.
  s.setBuffer(256, mine);
  EXPECT_EQ(s.fillBuffer(), 256);
  EXPECT_EQ(s.buffer, mine);
  s.setBuffer(-1);  // a windowed stream cannot become whole
  EXPECT_EQ(s.bufferSize, 256);
  EXPECT_FALSE(s.whole);
  // Size 0 brings back a default buffer of the stream's own. The position is kept, so the next
  // fill starts at byte 256, just after the first window.
  s.setBuffer(0);
  EXPECT_EQ(s.bufferSize, 4096);
  EXPECT_NE(s.buffer, mine);
  EXPECT_EQ(s.fillBuffer(), 4096);
  EXPECT_EQ(s.cursor[0], data[256]);

  VXIStreamFile w(path.c_str(), -1);
  EXPECT_EQ(w.fillBuffer(), 10000);
  w.setBuffer(100);  // a whole stream keeps its one window
  EXPECT_EQ(w.bufferSize, 10000);
}

TEST_F(StreamFile, CloseReopensOnTheNextFill) {
  VXIStreamFile s(path.c_str(), 1000);
  s.seek(5000);
  s.fillBuffer();
  s.close();
  // Closing rewinds and unloads but keeps the known size; the next fill opens the file again.
  EXPECT_EQ(s.position, 0);
  EXPECT_FALSE(s.loaded);
  EXPECT_EQ(s.size, 10000);
  EXPECT_EQ(s.fillBuffer(), 1000);
  EXPECT_EQ(s.cursor[0], data[0]);
}

TEST_F(StreamFile, CachedFileIsReadFromMemoryOnly) {
  // The file must be cached before it is removed, as the stream below can then take its bytes only
  // from memory.
  VXFileCache* r = VXFileCache::cache(path.c_str());
  ASSERT_NE(r, nullptr);
  std::filesystem::remove(path);  // the disk is never touched again
  VXIStreamFile s(path.c_str(), 100);
  EXPECT_TRUE(s.isCached());
  // The requested window of 100 is overridden: a cached file is shown whole, directly from the
  // cache's memory.
  EXPECT_TRUE(s.whole);
  EXPECT_EQ(s.buffer, r->bytes());
  s.seek(10);
  EXPECT_EQ(s.fillBuffer(), 9990);
  EXPECT_EQ(s.cursor[0], data[10]);
  s.close();
  // Closing a cached stream only rewinds it. It still counts as open on the cache entry, and a
  // clone adds one more.
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.fillBuffer(), 10000);
  EXPECT_EQ(r->openStreams(), 1);
  std::unique_ptr<VXIStream> c(s.clone());
  EXPECT_EQ(c->buffer, r->bytes());
  EXPECT_EQ(r->openStreams(), 2);
}

TEST(ByteOrder, SwapsInPlace) {
  uint8_t b[4] = {1, 2, 3, 4};
  uint32_t w;
  // The word is copied in and out through bytes, so the expected reversal is the same on machines
  // of either byte order.
  std::memcpy(&w, b, 4);
  swapBytes32Array(&w, 1);
  std::memcpy(b, &w, 4);
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(b[1], 3);
  EXPECT_EQ(b[2], 2);
  EXPECT_EQ(b[3], 1);
  uint16_t h[2] = {0x1234, 0xABCD};
  swapBytes16Array(h, 2);
  EXPECT_EQ(h[0], 0x3412);
  EXPECT_EQ(h[1], 0xCDAB);
  // A count of zero or below must leave the data untouched.
  swapBytes16Array(h, 0);
  swapBytes32Array(&w, -1);
  EXPECT_EQ(h[0], 0x3412);
}

}  // namespace
