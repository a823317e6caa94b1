// Platform resource libraries: the program's own resources, libraries read
// from resource-library files, handle locking, and lifetimes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "files_test_util.h"
#include "platform/files/VXAppIcon.h"
#include "platform/files/VXIStreamRes.h"
#include "platform/files/VXResLibrary.h"
#include "tools/fixtures/RscWriter.h"

namespace {

// Writes one good and one damaged library file, then opens resources from them and from the
// program's own set, which a null library pointer selects. A VXResLibrary reports how its loading
// went; VXResHandle finds one resource in it, and lock gives access to the bytes. VXIStreamRes
// shows the same bytes through the stream interface, and both kinds of object count as live
// handles of their library. A library may be destroyed before its handles, which then keep the
// bytes but lose the link.
class ResLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFileLayer();
    qvtools::RscWriter w;
    w.add("CURSOR", 5, std::string("cursor five")).add("WAVE", 5, std::string("wave five"));
    ASSERT_TRUE(w.write(dir / "lib.rsc"));
    // The file exists with the same resources but is written with the noNE option, so loading must
    // fail in a different way from a file that is not there.
    ASSERT_TRUE(w.write(dir / "bad.rsc", {.noNE = true}));
    VXSearchPath::add(dir.path().c_str(), true);
  }
  void TearDown() override {
    resetFileLayer();
    VXResLibrary::freeDefault();
  }
  ScratchDir dir;
};

TEST_F(ResLibrary, OwnResourcesComeFromTheManifest) {
  VXResHandle h(1, "TEXT");
  ASSERT_EQ(h.status(), VXResHandle::kOk);
  const uint8_t* p = nullptr;
  ASSERT_EQ(h.lock(&p), VXResHandle::kOk);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 8), "Quorvane");
  h.unlock();
  // Type names are compared with their letter case, so "text" does not find the "TEXT" resource.
  EXPECT_EQ(VXResHandle(1, "text").status(), VXResHandle::kNotFound);
  std::vector<std::string> types = VXResLibrary::enumTypes(nullptr);
  // Only membership is checked here and for the waves below, so the program can gain resources
  // without breaking the test.
  EXPECT_NE(std::find(types.begin(), types.end(), "TEXT"), types.end());
  std::vector<uint16_t> waves = VXResLibrary::enumIds(nullptr, "WAVE");
  EXPECT_NE(std::find(waves.begin(), waves.end(), 100), waves.end());
}

TEST_F(ResLibrary, LibraryFilesAndTheirErrors) {
  VXResLibrary lib("lib.rsc");
  EXPECT_EQ(lib.error(), VXResLibrary::kLoaded);
  EXPECT_EQ(lib.path(), "lib.rsc");
  VXResLibrary missing("nothere.rsc");
  EXPECT_EQ(missing.error(), VXResLibrary::kNotFound);
  EXPECT_TRUE(missing.path().empty());
  VXResLibrary bad("bad.rsc");
  EXPECT_EQ(bad.error(), VXResLibrary::kLoadFailed);
  struct Case {
    VXResLibrary* lib;
    int32_t id;
    const char* type;
    int32_t status;
  } cases[] = {{&lib, 5, "CURSOR", VXResHandle::kOk},       // numbered type 12
               {&lib, 5, "WAVE", VXResHandle::kOk},         // named type
               {&lib, 6, "WAVE", VXResHandle::kNotFound},
               {&missing, 5, "WAVE", VXResHandle::kNotFound},
               {&bad, 5, "WAVE", VXResHandle::kNotFound}};
  // A library that failed to load still accepts lookups: each one ends in kNotFound, and the cause
  // is told only by the library's own error().
  for (const Case& c : cases) EXPECT_EQ(VXResHandle(c.id, c.type, c.lib).status(), c.status) << c.type << c.id;
  // CURSOR is stored under a number and WAVE under its name, yet both are listed by name.
  EXPECT_EQ(VXResLibrary::enumTypes(&lib), (std::vector<std::string>{"CURSOR", "WAVE"}));
  EXPECT_EQ(VXResLibrary::enumIds(&lib, "CURSOR"), (std::vector<uint16_t>{5}));
}

TEST_F(ResLibrary, LocksBalance) {
  // With a null library the search goes to the program's own resources, which have no CURSOR 5,
  // although lib.rsc does. Locking the empty handle then fails instead of crashing.
  VXResHandle h(5, "CURSOR", nullptr);
  EXPECT_EQ(h.status(), VXResHandle::kNotFound);
  EXPECT_EQ(h.lock(nullptr), VXResHandle::kLockFailed);
  VXResLibrary lib("lib.rsc");
  VXResHandle g(5, "WAVE", &lib);
  const uint8_t* p = nullptr;
  EXPECT_EQ(g.lock(&p), VXResHandle::kOk);
  EXPECT_EQ(g.lock(&p), VXResHandle::kOk);
  EXPECT_EQ(g.unlock(), VXResHandle::kOk);
  EXPECT_EQ(g.unlock(), VXResHandle::kOk);
  // Two locks allow two unlocks; the third has nothing to undo and says so.
  EXPECT_EQ(g.unlock(), VXResHandle::kUnbalanced);
  // The pointer is still read after the last unlock: the bytes stay in place while g lives.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 9), "wave five");
}

TEST_F(ResLibrary, QueryLeavesNothingLoaded) {
  VXResLibrary lib("lib.rsc");
  int32_t size = 0;
  EXPECT_TRUE(VXResHandle::query(5, "WAVE", &lib, &size));
  // The text "wave five" has 9 bytes, but sizes count whole units, so 16 is reported. The streams
  // below deliver 16 bytes for the same reason.
  EXPECT_EQ(size, 16);  // one 16-byte unit
  EXPECT_EQ(lib.liveHandles(), 0);
  EXPECT_FALSE(VXResHandle::query(9, "WAVE", &lib, &size));
  // A failed query clears the size, so the 16 from the call before does not linger.
  EXPECT_EQ(size, 0);
}

// Handles that outlive their library keep its bytes and forget the library.
TEST_F(ResLibrary, HandlesOutliveTheirLibrary) {
  auto lib = std::make_unique<VXResLibrary>("lib.rsc");
  auto h = std::make_unique<VXResHandle>(5, "WAVE", lib.get());
  VXIStreamRes s(5, "WAVE", lib.get(), -1);
  // The handle and the stream each count as one.
  EXPECT_EQ(lib->liveHandles(), 2);
  // The library goes first on purpose. The handle's link must become null here, or its own
  // destruction at the end would reach into freed memory.
  lib.reset();
  EXPECT_EQ(h->library(), nullptr);
  const uint8_t* p = nullptr;
  ASSERT_EQ(h->lock(&p), VXResHandle::kOk);
  EXPECT_EQ(std::memcmp(p, "wave five", 9), 0);
  EXPECT_EQ(s.fillBuffer(), 16);
  EXPECT_EQ(std::memcmp(s.cursor, "wave five", 9), 0);
  std::unique_ptr<VXIStream> c(s.clone());  // its library is gone: empty
  EXPECT_EQ(c->fillBuffer(), 0);
  h.reset();
}

TEST_F(ResLibrary, ResourceStreams) {
  VXIStreamRes whole(1, "TEXT", nullptr, -1);
  EXPECT_STREQ(whole.className(), "VXIStreamRes");
  int32_t n = whole.fillBuffer();
  EXPECT_EQ(n, whole.size);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(whole.cursor), 8), "Quorvane");
  VXIStreamRes win(1, "TEXT", nullptr, 4);
  // Starting at 2 with a window of 4, the fill shows bytes 2 to 5 of "Quorvane", which are "orva".
  win.seek(2);
  EXPECT_EQ(win.fillBuffer(), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(win.cursor), 4), "orva");
  std::unique_ptr<VXIStream> c(win.clone());
  // The clone already shows the window of the original, without a fill of its own.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(c->cursor), 4), "orva");
  // Closing goes back to the start but does not end the stream: the next fill shows bytes 0 to 3.
  win.close();
  EXPECT_EQ(win.fillBuffer(), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(win.cursor), 4), "Quor");
  // Identifier 0, an empty type, a negative window other than -1 and an absent identifier all give
  // a stream that can be used but is empty.
  for (auto* s : {new VXIStreamRes(0, "TEXT"), new VXIStreamRes(1, ""), new VXIStreamRes(1, "TEXT", nullptr, -4),
                  new VXIStreamRes(77, "TEXT")}) {
    EXPECT_EQ(s->fillBuffer(), 0);
    delete s;
  }
}

TEST(ResTypeNames, TableBothWays) {
  EXPECT_EQ(vxResTypeNumber("CURSOR"), 12);
  EXPECT_EQ(vxResTypeNumber("RCDATA"), 10);
  // 0 means that the name has no number in the table. That covers a wrong letter case as well as
  // types such as WAVE that are stored by name.
  EXPECT_EQ(vxResTypeNumber("cursor"), 0);
  EXPECT_EQ(vxResTypeNumber("WAVE"), 0);
  EXPECT_STREQ(vxResTypeName(2), "BITMAP");
  EXPECT_EQ(vxResTypeName(3), nullptr);
}

}  // namespace

// The program's icon: a text picture among its own resources, and the
// reader's refusals of damaged pictures.
TEST(AppIcon, TheOwnIconIsAKestrelOnADiscOfSky) {
  VXIconPicture icon;
  ASSERT_TRUE(vxAppIcon(icon));
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.argb.size(), 32u * 32u);
  EXPECT_EQ(icon.argb[0], 0u);                  // a clear corner
  // Pixels lie row by row, so an index is row * 32 + column: here row 3, column 16. The top byte
  // is the opacity, and a clear pixel is 0 throughout.
  EXPECT_EQ(icon.argb[3 * 32 + 16], 0xFF8EC8F0u);  // sky
  EXPECT_EQ(icon.argb[20 * 32 + 15], 0xFF1A1A1Au);  // the dark stripe below the eye
}

TEST(AppIcon, PicturesAreReadOrRefusedWithTheirFault) {
  VXIconPicture p;
  // One input covers a comment line, CRLF line ends and hex digits in either case. A dot is a
  // clear pixel, so the rows "a." and ".b" give a colour, two zeros and a colour. That is also why
  // no colour can be given to the dot.
  ASSERT_TRUE(vxReadIconPicture("// two pixels\r\nicon 2 2\r\ncolour a FF0000\r\ncolour b 00ff80\r\na.\r\n.b\r\n", p));
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.argb, (std::vector<uint32_t>{0xFFFF0000u, 0, 0, 0xFF00FF80u}));
  struct Bad {
    const char* text;
    const char* fault;
  } bad[] = {
      {"", "the picture does not begin with \"icon WIDTH HEIGHT\""},
      {"colour a FF0000\nicon 1 1\na\n", "the picture does not begin with \"icon WIDTH HEIGHT\""},
      {"icon 0 1\n", "the picture's size is outside 1 to 256"},
      {"icon 257 1\n", "the picture's size is outside 1 to 256"},
      {"icon 1 1\ncolour a FF00\na\n", "a colour line is not \"colour CHARACTER RRGGBB\""},
      {"icon 1 1\ncolour . FF0000\n.\n", "a colour line is not \"colour CHARACTER RRGGBB\""},
      {"icon 1 1\ncolour ab FF0000\na\n", "a colour line is not \"colour CHARACTER RRGGBB\""},
      {"icon 2 1\ncolour a FF0000\na\n", "row 1 is not as wide as the picture"},
      {"icon 1 1\nz\n", "row 1 uses a character with no colour"},
      {"icon 1 1\n.\n.\n", "the picture has more rows than its height"},
      {"icon 1 2\n.\n", "the picture has fewer rows than its height"},
  };
  for (const Bad& b : bad) {
    std::string fault;
    EXPECT_FALSE(vxReadIconPicture(b.text, p, &fault)) << b.text;
    EXPECT_EQ(fault, b.fault) << b.text;
    // The same picture object is used throughout and begins with four pixels from the good text,
    // so an empty result shows that a refusal clears it.
    EXPECT_TRUE(p.argb.empty()) << b.text;
  }
}
