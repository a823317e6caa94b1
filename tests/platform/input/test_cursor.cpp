// Cursors: the "CURSOR" reader, construction by id (resources, system ids,
// missing resources), the one current cursor, hide/show counting, and the
// cursor's part in activation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cursor_bytes.h"
#include "host/cursor.h"
#include "input_fixture.h"
#include "platform/input/VXCursor.h"
#include "platform/input/VXCursorImage.h"
#include "platform/files/VXResLibrary.h"
#include "platform/draw/VXWndCanvas.h"
#include "tools/fixtures/RscWriter.h"

namespace {

namespace cur = host::cursor;

// Tests cursors on two levels: the reader that turns CursorBytes output into an ARGB picture or an
// error, and VXCursor objects on the fixture's live window. The object tests compare what VXCursor
// reports with what the host says is shown. The current cursor, image loader, display count and
// g_told are shared by the whole process, so the Cursors fixture resets them between tests.
TEST(CursorImage, ReadsEveryBitCount) {
  for (int bits : {1, 4, 8, 24, 32}) {
    CursorBytes b;
    b.bits = bits;
    // Direct colours replace palette indices here. Their top byte is 0, yet the 32-bit picture
    // must come out opaque: where no pixel carries alpha, the mask decides.
    if (bits >= 24) b.pixel = [](int32_t x, int32_t) -> uint32_t { return x & 1 ? 0x00FFFFFFu : 0x00102030u; };
    std::vector<uint8_t> data = b.build();
    VXCursorImageResult r = vxReadCursorImage(data.data(), data.size());
    ASSERT_TRUE(r.ok) << bits << ": " << r.error;
    EXPECT_EQ(r.image.width, 4);
    EXPECT_EQ(r.image.height, 4);
    EXPECT_EQ(r.image.hotX, 1);
    EXPECT_EQ(r.image.hotY, 2);
    EXPECT_EQ(r.image.argb[0], 0u) << bits;                     // masked: transparent
    EXPECT_EQ(r.image.argb[1], 0xFFFFFFFFu) << bits;            // white
    // Index 4 is the first pixel of the second row, dark and not masked.
    EXPECT_EQ(r.image.argb[4] >> 24, 0xFFu) << bits;            // opaque
  }
}

TEST(CursorImage, AlphaPictureNeedsNoMask) {
  CursorBytes b;
  b.bits = 32;
  b.withMask = false;
  // One pixel with alpha is enough for the picture to stand without a mask; the one-bit "no mask"
  // case below is refused.
  b.pixel = [](int32_t x, int32_t y) -> uint32_t { return (x == 2 && y == 3) ? 0x80FF0000u : 0; };
  std::vector<uint8_t> data = b.build();
  VXCursorImageResult r = vxReadCursorImage(data.data(), data.size());
  ASSERT_TRUE(r.ok) << r.error;
  // Row 3, column 2 of a picture 4 wide, with its half alpha kept as stored.
  EXPECT_EQ(r.image.argb[3 * 4 + 2], 0x80FF0000u);
  EXPECT_EQ(r.image.argb[0], 0u);
}

TEST(CursorImage, RefusesDamagedResources) {
  struct Row {
    const char* what;
    CursorBytes bytes;
    size_t cut;  // bytes to drop from the end
  };
  // Starts from valid bytes and applies one change, so a refusal can be put down to that change.
  auto with = [](auto change) {
    CursorBytes b;
    change(b);
    return b;
  };
  // The default resource has 84 bytes: hot spot 4, header 40, palette 8, picture 16, mask 16.
  // Cutting 20 removes the mask and the last stored picture row; cutting 80 leaves only the hot
  // spot. Hot spot x = 4 is the first column outside a width of 4.
  const Row rows[] = {
      {"header size 39", with([](CursorBytes& b) { b.headerSize = 39; }), 0},
      {"width 0", with([](CursorBytes& b) { b.width = 0; }), 0},
      {"width 300", with([](CursorBytes& b) { b.width = 300; }), 0},
      {"2 bits a pixel", with([](CursorBytes& b) { b.bits = 2; }), 0},
      {"300 colours", with([](CursorBytes& b) { b.bits = 8; b.coloursUsed = 300; }), 0},
      {"hot spot outside", with([](CursorBytes& b) { b.hotX = 4; }), 0},
      {"no mask", with([](CursorBytes& b) { b.withMask = false; }), 0},
      {"picture cut short", CursorBytes{}, 20},
      {"header cut short", CursorBytes{}, 80},
  };
  for (const Row& r : rows) {
    std::vector<uint8_t> data = r.bytes.build();
    // The test before the subtraction keeps the unsigned size from wrapping round.
    data.resize(data.size() > r.cut ? data.size() - r.cut : 0);
    VXCursorImageResult res = vxReadCursorImage(data.data(), data.size());
    EXPECT_FALSE(res.ok) << r.what;
    EXPECT_FALSE(res.error.empty()) << r.what;
  }
  EXPECT_FALSE(vxReadCursorImage(nullptr, 0).ok);
}

// A cursor that records what it is told, and leaves being current itself.
std::vector<std::string> g_told;
class Recording : public VXCursor {
 public:
  Recording() : VXCursor() {}
  // Has to happen here: once the base destructor runs, virtual calls no longer reach this class
  // and the deselect would go unrecorded.
  ~Recording() override { leaveCurrent(); }
  void deselect() override { g_told.push_back("deselect"); }
  void track() override { g_told.push_back("track"); }
  void refresh() override { g_told.push_back("refresh"); }
};

// Stands in for resource loading and knows only id 5. Returning false makes the cursor fall back
// to id -1 and the arrow.
bool pictureFor5(int32_t id, VXResLibrary*, cur::Image& out) {
  if (id != 5) return false;
  std::vector<uint8_t> data = CursorBytes{}.build();
  VXCursorImageResult r = vxReadCursorImage(data.data(), data.size());
  out = r.image;
  return r.ok;
}

class Cursors : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    g_told.clear();
    VXCursor::makeCurrent(nullptr);
  }
  void TearDown() override {
    VXCursor::setImageLoader(nullptr);
    VXCursor::showAll();
    VXCursor::makeCurrent(nullptr);
    // Comes last, because the cursor calls above still need the host.
    InputFixture::TearDown();
  }
};

TEST_F(Cursors, ConstructionById) {
  VXCursor::setImageLoader(pictureFor5);
  struct Row {
    int32_t id;
    int16_t expectedId;
    bool fromResource;
    cur::System system;
  };
  // Ids are reduced to their low 16 bits and read as signed: 0x1FFFE becomes 0xFFFE, which is -2,
  // and 0x10005 becomes 5. The unknown system id -7 is kept but shows the arrow, while the missing
  // resource 6 turns into -1.
  const Row rows[] = {
      {5, 5, true, cur::System::Arrow},          {6, -1, false, cur::System::Arrow},
      {-1, -1, false, cur::System::Arrow},       {-2, -2, false, cur::System::Wait},
      {-3, -3, false, cur::System::IBeam},       {-4, -4, false, cur::System::Cross},
      {-7, -7, false, cur::System::Arrow},       {0x1FFFE, -2, false, cur::System::Wait},
      {0x10005, 5, true, cur::System::Arrow},
  };
  for (const Row& r : rows) {
    // Destroyed at the end of each pass while still current, which is what the checks after the
    // loop rely on.
    VXCursor c(r.id, nullptr);
    EXPECT_EQ(c.id(), r.expectedId) << r.id;
    EXPECT_EQ(c.isFromResource(), r.fromResource) << r.id;
    VXCursor::setCurrentFor(&c, window->canvas());
    EXPECT_EQ(window->canvas()->cursor(), &c);
    EXPECT_EQ(cur::shown().isImage, r.fromResource) << r.id;
    if (r.fromResource) {
      EXPECT_EQ(cur::shown().image, c.imageHandle()) << r.id;
    } else {
      EXPECT_EQ(cur::shown().system, r.system) << r.id;
    }
  }
  // Every destroyed cursor left the canvas and handed over to the arrow.
  EXPECT_EQ(window->canvas()->cursor(), nullptr);
  EXPECT_EQ(VXCursor::current(), nullptr);
  EXPECT_FALSE(cur::shown().isImage);
  EXPECT_EQ(cur::liveCursors(), 0);
}

TEST_F(Cursors, LoadsFromAResourceLibraryFile) {
  // The process id in the name keeps test runs side by side from sharing a directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qv_cursor_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> good = CursorBytes{}.build();
  // 30 bytes end inside the header, which runs to byte 44.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 30);
  std::string path = (dir / "cursors.rsc").string();
  // Resource 7 holds valid cursor bytes under another type, so only the type can be the reason it
  // is not found.
  ASSERT_TRUE(qvtools::RscWriter().add("CURSOR", 5, good).add("CURSOR", 6, cut).add("$WAVE", 7, good).write(path));
  {
    VXResLibrary lib(path.c_str());
    ASSERT_EQ(lib.error(), VXResLibrary::kLoaded);
    VXCursor five(5, &lib), six(6, &lib), seven(7, &lib);
    EXPECT_TRUE(five.isFromResource());
    EXPECT_EQ(five.id(), 5);
    EXPECT_EQ(six.id(), -1);    // damaged
    EXPECT_EQ(seven.id(), -1);  // not a "CURSOR" resource
    EXPECT_EQ(lib.liveHandles(), 1);  // only the loaded cursor keeps its handle
    VXCursor own(5, nullptr);         // the program's own resources hold no cursor 5
    EXPECT_EQ(own.id(), -1);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(Cursors, HideAndShowCountingIsIdempotent) {
  VXCursor::hideAll();
  // The second call must not lower the count again: it stays at -1, not -2.
  VXCursor::hideAll();
  EXPECT_EQ(cur::displayCount(), -1);
  VXCursor::showAll();
  EXPECT_EQ(cur::displayCount(), 0);
  EXPECT_TRUE(cur::visible());
  // Moves the host's count without VXCursor knowing. setVisible() has to bring it to exactly -1 or
  // 0, however far it has drifted, and not just step it by one.
  for (int i = 0; i < 3; ++i) cur::displayCounter(false);
  VXCursor::setVisible(false);
  EXPECT_EQ(cur::displayCount(), -1);
  for (int i = 0; i < 4; ++i) cur::displayCounter(true);
  VXCursor::setVisible(true);
  EXPECT_EQ(cur::displayCount(), 0);
  // While the engine hides the cursor, selecting one keeps it hidden.
  VXCursor::hideAll();
  VXCursor wait(-2, nullptr);
  VXCursor::setCurrentFor(&wait, window->canvas());
  EXPECT_EQ(cur::displayCount(), -1);
  VXCursor::showAll();
  EXPECT_EQ(cur::displayCount(), 0);
}

TEST_F(Cursors, SelectOnlyForTheActiveWindowsCanvas) {
  // This window is not activated, so selecting a cursor for its canvas must leave the arrow
  // showing.
  VXWindow other(VXRect(0, 0, 50, 50), 0, 0);
  VXCursor cross(-4, nullptr);
  cross.select(other.canvas());
  EXPECT_EQ(cur::shown().system, cur::System::Arrow);
  cross.select(window->canvas());
  EXPECT_EQ(cur::shown().system, cur::System::Cross);
}

TEST_F(Cursors, ADerivedCursorIsToldItsOwnDeselectWhenDestroyed) {
  VXCursor* c = new Recording;
  VXCursor::makeCurrent(c);
  EXPECT_EQ(VXCursor::current(), c);
  delete c;  // through the base pointer
  // Comparing the whole list also proves that deselect was told once and nothing else was.
  EXPECT_EQ(g_told, std::vector<std::string>{"deselect"});
  EXPECT_EQ(VXCursor::current(), nullptr);
}

TEST_F(Cursors, CurrentCursorFollowsActivationAndModalLoops) {
  Recording r;
  VXCursor::makeCurrent(&r);
  // Losing the focus should bring a refresh and regaining it a track; the system modal pair below
  // does the same.
  host::headless::focus(false);
  pump();
  host::headless::focus(true);
  pump();
  app->beginSystemModal();
  app->endSystemModal();
  std::vector<std::string> expected{"refresh", "track", "refresh", "track"};
  // Stops the test before the checks below reach into a list that is too short. Extra track
  // entries may sit in the middle, so only the first entry and the last two are pinned.
  ASSERT_GE(g_told.size(), expected.size());
  // Reactivating the window tracks the cursor again as well.
  EXPECT_EQ(g_told.front(), "refresh");
  EXPECT_EQ(std::vector<std::string>(g_told.end() - 2, g_told.end()), (std::vector<std::string>{"refresh", "track"}));
  // The recorder is a local, so it gives up being current before it goes out of scope.
  VXCursor::makeCurrent(nullptr);
}

TEST_F(Cursors, DefaultCursorSurvivesShutdown) {
  // Fetched before the shutdown so that the pointer can be compared afterwards.
  VXCursor* d = VXCursor::defaultCursor();
  VXCursor::shutdown();
  EXPECT_EQ(VXCursor::current(), nullptr);
  {
    Recording late;
    VXCursor::makeCurrent(&late);  // nothing was current: nobody is told deselect
    EXPECT_TRUE(g_told.empty());
  }
  // The late cursor went; the default (never destroyed) is current again.
  EXPECT_EQ(VXCursor::defaultCursor(), d);
  // current() gives nullptr while the default cursor is the one in force.
  EXPECT_EQ(VXCursor::current(), nullptr);
  EXPECT_EQ(d->id(), -1);
}

}  // namespace
