// Content discovery: "resource.map" (and its faults), the directory scan,
// the CD root, activation through the resource port, the loader hooks and
// the speech-sound list.
#include <gtest/gtest.h>

#include "engine/object/RObject.h"
#include "engine/stock/RSelList.h"
#include "engine/stock/RSndWave.h"
#include "engine/stock/RText.h"
#include "engine/stage/VXAnimation.h"
#include "engine/transition/VXTransitionWindow.h"
#include "engine/stage/VXTrinket.h"
#include "engine/stage/VXTrinketWindow.h"
#include "game/FontCache.h"
#include "game/ContentDiscovery.h"
#include "game/LoaderHooks.h"
#include "game/SpeechSounds.h"
#include "game/GameCursors.h"
#include "game/RResourcePort.h"
#include "game/ResourceMap.h"
#include "engine/script/VXScriptCommand.h"
#include "platform/input/VXCursor.h"
#include "shell_fixture.h"
#include "tools/fixtures/RscWriter.h"

namespace {

// Checks how resource files are found, registered and read, from the text of a map to the streams
// the loaders return. Most tests write small files into the scratch directory, run
// discoverContent, activate a file by name and compare the text a loader gives back. Registration
// and activation are separate steps: a file that is registered but inactive answers no load.
// Registered files, cursors and hooks are static, so ContentTest shuts the content down after each
// test.
std::vector<ResourceMapBlock> parse(const std::string& text) {
  return parseResourceMap(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Puts the blocks on one line for comparing, as in "a.rsc: ASEQ=1 NFNT=2;". A block without
// entries still shows, as "b.rsc:;".
std::string describe(const std::vector<ResourceMapBlock>& blocks) {
  std::string out;
  for (const ResourceMapBlock& b : blocks) {
    out += b.name + ":";
    for (const ResourceMapEntry& e : b.entries) out += " " + e.type + "=" + std::to_string(e.id);
    out += ";";
  }
  return out;
}

TEST(ResourceMap, ReadsWholeLinesAndSurvivesItsFaults) {
  // 117 characters: the name ends well before the 79th and "ignored" starts after it. The tail
  // must be dropped with its line, not read as a line of its own.
  std::string longName = "  Long.RSC" + std::string(100, ' ') + "ignored";
  struct Case {
    const char* name;
    std::string text;
    // The expected blocks in the form describe gives. A type is four characters wide, so "TXT  5"
    // yields "TXT " with its blank, and 65537 becomes 1 because 65536 is cut off.
    std::string blocks;
  } cases[] = {
      {"plain", "2\nMenu.RSC\nASEQ 4061\n  WAVE   12\nENDFILE\n", "menu.rsc: ASEQ=4061 WAVE=12;"},
      {"more entries than announced", "1\na.rsc\nASEQ 1\nASEQ 2\nASEQ 3\nENDFILE\n", "a.rsc: ASEQ=1 ASEQ=2 ASEQ=3;"},
      {"no ENDFILE before the end", "1\na.rsc\nASEQ 1\nNFNT 2", "a.rsc: ASEQ=1 NFNT=2;"},
      {"trailing blank lines", "1\na.rsc\nASEQ 1\nENDFILE\n\n  \n", "a.rsc: ASEQ=1;"},
      {"a line longer than 79 characters", "1\n" + longName + "\nASEQ 7\nENDFILE\n", "long.rsc: ASEQ=7;"},
      {"short entries are skipped", "1\na.rsc\nAS\nASEQ\nASEQ x\nRRGB 9\nENDFILE\n", "a.rsc: RRGB=9;"},
      {"CR LF lines", "1\r\nA.rsc\r\nTXT  5\r\nENDFILE\r\nb.rsc\r\nENDFILE\r\n", "a.rsc: TXT =5;b.rsc:;"},
      {"ids keep 16 bits", "1\na.rsc\nASEQ 65537\nENDFILE\n", "a.rsc: ASEQ=1;"},
      {"empty", "", ""},
      {"count only", "3\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(parse(c.text)), c.blocks) << c.name;
}

class ContentTest : public ShellTest {
 protected:
  // Every file gets the same ids, so the tag in the text tells which file answered a load. The
  // font's text is the same in all of them.
  void writeRsc(const std::string& rel, const std::string& tag) {
    qvtools::RscWriter w;
    w.add("ASEQ", 4061, "anim " + tag).add("WAVE", 12, "wave " + tag).add("NFNT", 3, "font");
    std::filesystem::create_directories(std::filesystem::path(at(rel)).parent_path());
    ASSERT_TRUE(w.write(at(rel)));
  }
  void TearDown() override {
    // Runs before the base fixture resets the file layer and shuts the host down.
    shutdownContent();
    ShellTest::TearDown();
  }
  // Names come in registration order, each followed by a blank, so expected lists end with one.
  static std::string names() {
    std::string out;
    for (int32_t i = 0; i < RResourcePort::fileCount(); ++i) out += RResourcePort::fileAt(i)->name + " ";
    return out;
  }
};

TEST_F(ContentTest, ScanRegistersEveryNameContainingRscInactive) {
  writeRsc("RSC/Menu.RSC", "menu");
  writeRsc("RSC/x.rsc.bak", "bak");
  spillFile(at("RSC/notes.txt"), "x");
  discoverContent();
  // Names are kept in lower case, and ".rsc" may stand anywhere in them, which lets the backup in
  // and keeps "notes.txt" out.
  EXPECT_EQ(names(), "menu.rsc x.rsc.bak ");
  EXPECT_EQ(takeText(loadAnimationById(4061)), "(none)");  // every file starts inactive
  RResourcePort::activateFile("MENU.rsc", false);
  EXPECT_EQ(takeText(loadAnimationById(4061)), "anim menu");
  // Id 0 finds nothing even while a file is active.
  EXPECT_EQ(takeText(loadAnimationById(0)), "(none)");
}

TEST_F(ContentTest, AMapListsExactlyWhatIsRegistered) {
  writeRsc("RSC/Menu.RSC", "menu");
  writeRsc("RSC/other.rsc", "other");
  // Lists one of the three resources in menu.rsc and leaves other.rsc out altogether, so the map
  // has to win over both the directory and the file's own table.
  spillFile(at("RSC/resource.map"), "1\r\nmenu.rsc\r\nWAVE 12\r\nENDFILE\r\n");
  discoverContent();
  EXPECT_EQ(names(), "menu.rsc ");
  RResourcePort::activateFile("menu.rsc", false);
  EXPECT_EQ(takeText(loadWaveResource(12, -1)), "wave menu");
  EXPECT_EQ(takeText(loadAnimationById(4061)), "(none)");  // not listed, not found
}

// A map that names nothing that can be loaded is set aside with one line on
// stderr naming it, and the directory is scanned as if it had no map.
TEST_F(ContentTest, AMapWithNothingUsableIsReportedAndTheDirectoryScanned) {
  writeRsc("RSC/Menu.RSC", "menu");
  writeRsc("RSC/other.rsc", "other");
  const std::string reported =
      "kestrl32: RSC\\resource.map lists no resource of a file in RSC\\, so every \".rsc\" file there is "
      "registered instead\n";
  struct Case {
    const char* name;
    // The junk case has a zero byte in it, so its length of 15 is passed; without it the string
    // would end there.
    std::string map;
    std::string files;
    // Compared whole, so an empty string demands that nothing is printed. In the last case one
    // usable entry is enough to keep the map, and with it the name ghost.rsc.
    std::string stderrText;
  } cases[] = {
      {"empty", "", "menu.rsc other.rsc ", reported},
      {"only a count", "2\r\n", "menu.rsc other.rsc ", reported},
      {"junk", std::string("\x7f\x00\xff\x13junk\n\x01\x02 \x03\n\xfe", 15), "menu.rsc other.rsc ", reported},
      {"names that match no file", "2\r\nghost.rsc\r\nASEQ 4061\r\nENDFILE\r\nmenu\r\nWAVE 12\r\nENDFILE\r\n",
       "menu.rsc other.rsc ", reported},
      {"no id that can be asked for", "1\r\nmenu.rsc\r\nASEQ 0\r\nWAVE -3\r\nENDFILE\r\n", "menu.rsc other.rsc ",
       reported},
      {"one usable entry among missing names", "2\r\nghost.rsc\r\nASEQ 1\r\nENDFILE\r\nMENU.RSC\r\nWAVE 12\r\n",
       "ghost.rsc menu.rsc ", ""},
  };
  for (const Case& c : cases) {
    spillFile(at("RSC/resource.map"), c.map);
    testing::internal::CaptureStderr();
    discoverContent();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText) << c.name;
    EXPECT_EQ(names(), c.files) << c.name;
    RResourcePort::activateFile("menu.rsc", false);
    EXPECT_EQ(takeText(loadWaveResource(12, -1)), "wave menu") << c.name;
    // Both resets are needed in the loop: the next case must start with no registered files and
    // read the new map.
    shutdownContent();
    resetFileLayer();
  }
}

// A resource file that is damaged is told once, naming it and the reason, when
// it is first read (the scan reads the tables at once, a map at the first
// load); everything else goes on.
TEST_F(ContentTest, ADamagedResourceFileIsToldOnceAndTheRestGoOn) {
  writeRsc("RSC/menu.rsc", "menu");
  qvtools::RscWriter w;
  w.add("ASEQ", 4061, "anim cut").add("WAVE", 12, "wave cut").add("NFNT", 3, std::string(64, 'f'));
  // The cut falls in the last resource, the 64 byte font; the animation and the wave before it
  // stay whole.
  ASSERT_TRUE(w.write(at("RSC/cut.rsc"), {.truncateData = true}));
  // The count says 2 but three blocks follow, and all three are registered. gone.rsc is never
  // written.
  spillFile(at("RSC/resource.map"), "2\r\nmenu.rsc\r\nWAVE 12\r\nENDFILE\r\ncut.rsc\r\nASEQ 4061\r\nNFNT 3\r\n"
                                    "ENDFILE\r\ngone.rsc\r\nRRGB 7\r\nENDFILE\r\n");
  std::vector<uint8_t> demo = w.build();
  demo.resize(100);  // inside the header
  spillFile(at("cd/RSC/Demo.RSC"), std::string(demo.begin(), demo.end()));
  writeRsc("cd/RSC/extra.rsc", "extra");
  // The CD root has no map, so its directory is scanned, which reads Demo.RSC at once.
  writeIni("CDDrive=" + at("cd") + "\r\n");
  const auto& boxes = host::headless::boxes();
  discoverContent();
  // Only the scanned file has been reported so far; the faults in the mapped files show at their
  // first load.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The resource file \"demo.rsc\" cannot be used: new header past\nthe end of the file.");
  // Files that cannot be used keep their place in the list.
  EXPECT_EQ(names(), "menu.rsc cut.rsc gone.rsc demo.rsc extra.rsc ");
  for (const char* f : {"menu.rsc", "cut.rsc", "gone.rsc", "demo.rsc"}) RResourcePort::activateFile(f, false);
  // The second round must give the same answers without another box: one from discovery and two
  // from the first round make three.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(takeText(loadAnimationById(4061)), "anim cut");
    // An empty text differs from "(none)": the loader returned a stream, but it holds no bytes.
    EXPECT_EQ(takeText(loadFontResourceById(3)), "");  // listed, but cut off
    EXPECT_EQ(takeText(loadPaletteById(7)), "");       // listed, but the file is not there
    EXPECT_EQ(takeText(loadWaveResource(12, -1)), "wave menu");
  }
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text, "The resource file \"cut.rsc\" is damaged: 1 of 3 resources run\npast the end of the file.");
  EXPECT_EQ(boxes[2].text, "The resource file \"gone.rsc\" was not found.");
  RResourcePort::activateFile("extra.rsc", false);
  // Both menu.rsc and extra.rsc hold WAVE 12; the file activated last answers.
  EXPECT_EQ(takeText(loadWaveResource(12, -1)), "wave extra");
  EXPECT_EQ(boxes.size(), 3u);
}

TEST_F(ContentTest, TheLocalCopyOfAFileComesBeforeTheCd) {
  writeRsc("RSC/menu.rsc", "local");
  writeRsc("cd/RSC/MENU.RSC", "disc");
  writeRsc("cd/RSC/extra.rsc", "extra");
  writeIni("CDDrive=" + at("cd") + "\r\n");
  discoverContent();
  // The two copies differ only in case and count as one name, registered from the local directory.
  // The CD adds only what is missing there.
  EXPECT_EQ(names(), "menu.rsc extra.rsc ");
  RResourcePort::activateFile("menu.rsc", false);
  EXPECT_EQ(takeText(loadAnimationById(4061)), "anim local");
}

TEST_F(ContentTest, ScriptsActivateThroughTheResourcePort) {
  writeRsc("RSC/menu.rsc", "menu");
  discoverContent();
  RObject* port = RObject::create("RResourcePort");
  ASSERT_NE(port, nullptr);
  // The second operand "1" makes the file sticky, so a plain deactivateDLL leaves it active.
  EXPECT_NE(port->callMethod("activateDLL", "Menu.rsc", "1"), 0);
  EXPECT_TRUE(RResourcePort::findFile("menu.rsc")->sticky);
  port->callMethod("deactivateDLL", "menu.rsc");
  EXPECT_TRUE(RResourcePort::findFile("menu.rsc")->active);  // sticky
  port->callMethod("activateDLL", "menu.rsc");                // already active: stays sticky
  EXPECT_TRUE(RResourcePort::findFile("menu.rsc")->sticky);
  // With "1" the sticky files are deactivated too.
  port->callMethod("deactivateAllDLLs", "1");
  EXPECT_FALSE(RResourcePort::findFile("menu.rsc")->active);
  EXPECT_EQ(takeText(loadAnimationById(4061)), "(none)");
  delete port;
}

TEST_F(ContentTest, SpeechSoundsStreamOthersReadWhole) {
  writeRsc("RSC/menu.rsc", "menu");
  discoverContent();
  RResourcePort::activateFile("menu.rsc", false);
  markSpeechSound(12);
  markSpeechSound(12);
  // Marking an id twice keeps one entry, so the single unmark below is enough to remove it.
  EXPECT_EQ(speechSoundCount(), 1);
  VXIStream* s = loadWaveById(12);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->whole);
  delete s;
  unmarkSpeechSound(12);
  // An id that was never marked is passed over.
  unmarkSpeechSound(99);
  s = loadSndWaveResource(12, "ignored");
  ASSERT_NE(s, nullptr);
  // The sound is no longer on the list, so the same resource now comes back read whole. The name
  // operand does not affect which sound is found.
  EXPECT_TRUE(s->whole);
  delete s;
  EXPECT_EQ(takeText(loadResourceById(3, "NFNT")), "font");
}

// A global because the cursor hooks are plain function pointers and have nowhere else to leave
// what they were given.
VXPoint gLastHotspot;
struct Made {
  // The maker takes over the stream and has to delete it.
  static VXCursor* make(VXIStream* stream, int32_t) {
    delete stream;
    return new VXCursor;
  }
  static void hot(VXCursor*, const VXPoint& p) { gLastHotspot = p; }
};

TEST_F(ContentTest, CursorsAreMadeOnceWithTheirHotSpots) {
  writeRsc("RSC/menu.rsc", "menu");
  discoverContent();
  RResourcePort::activateFile("menu.rsc", false);
  // This failure must not be remembered, since the same id succeeds once a maker is set.
  EXPECT_EQ(cursorById(4061), nullptr);  // no stage: no cursor
  setAnimCursorMaker(Made::make, Made::hot);
  VXCursor* c = cursorById(4061);
  ASSERT_NE(c, nullptr);
  // The same pointer, so the second request came from the cache and not from the maker.
  EXPECT_EQ(cursorById(4061), c);
  EXPECT_EQ(gLastHotspot, VXPoint(1, 2));
  EXPECT_EQ(cursorById(4062), nullptr);  // missing resource
  // Three successful requests or failures later the cache holds one cursor: 4061 is stored once
  // and the missing 4062 not at all.
  EXPECT_EQ(cachedCursorCount(), 1);
  installCursors();
  EXPECT_EQ(VXTrinketWindow::backgroundCursor, c);
  EXPECT_EQ(VXTrinket::defaultCursor, nullptr);  // 4063 is missing: null is installed
  EXPECT_EQ(RText::cursorHook, &cursorById);
  // Shutdown clears every slot before the cursors go.
  shutdownContent();
  // The slots hold plain pointers to cached cursors, so they must be null once the cache is
  // emptied.
  EXPECT_EQ(VXTrinketWindow::backgroundCursor, nullptr);
  EXPECT_EQ(RText::cursorHook, nullptr);
  EXPECT_EQ(cachedCursorCount(), 0);
  // Puts the static maker back, so that later tests start without one.
  setAnimCursorMaker(nullptr, nullptr);
}

TEST_F(ContentTest, DiscoveryInstallsTheLoaderHooks) {
  discoverContent();
  // These compare addresses, so each slot must hold exactly this function; another loader with the
  // same results would not do.
  EXPECT_EQ(VXAnimation::loaderHook, &loadAnimationById);
  EXPECT_EQ(VXAnimation::soundHook, &loadWaveById);
  EXPECT_EQ(VXAnimation::paletteHook, &loadPaletteById);
  EXPECT_EQ(VXTransitionWindow::pictureLoader(), &loadAnimationById);
  EXPECT_EQ(VXTransitionWindow::paletteLoader(), &loadPaletteById);
  EXPECT_EQ(FontCache::fontLoader(), &loadFontResourceById);
  EXPECT_EQ(RText::fontByIdHook, &FontCache::acquireById);
  EXPECT_EQ(RText::fontReleaseHook, &FontCache::release);
  EXPECT_EQ(RSelList::fontLoaderHook, &loadFontResourceById);
  EXPECT_EQ(RSndWave::soundLoaderHook, &loadSndWaveResource);
  // Discovery also makes this command known to scripts.
  EXPECT_NE(VXScriptCommand::findCommand("InstallCursors"), nullptr);
}

}  // namespace
