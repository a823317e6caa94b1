// The progress levels (level buttons and their looks, the confirmation
// rules of a level change, the automatic-levelling switches) and the options
// (background music and animations).
#include <gtest/gtest.h>

#include "activities/device/DeviceActivities.h"
#include "device_fixture.h"
#include "game/RScenePort.h"

namespace device_test {
namespace {

// The y of each activity's row of level buttons, and of its switch.
struct Row {
  // The code, as rowOf matches it; it also serves as the key of the player's record for that
  // activity.
  const char* code;
  int32_t panelY, switchY;
};
// The switch stands two or three pixels above its panel, so both values are given for each row
// instead of one being derived.
const Row kRows[] = {{"WBA", 120, 117}, {"IBA", 141, 139}, {"IMA", 163, 160}, {"WWS2", 183, 181},
                     {"VBA", 226, 224}, {"IWS1", 247, 245}, {"WMA", 269, 266}, {"VMA", 315, 313},
                     {"WWS1", 336, 334}, {"IWS2", 387, 385}};

// An unknown code gets the first row, WBA, so a code has to be in kRows for a click to land on its
// own panel.
const Row& rowOf(const std::string& code) {
  for (const Row& r : kRows)
    if (code == r.code) return r;
  return kRows[0];
}

class DeviceLevels : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    signIn();
  }
  // Click 58 leads to the levels. The sounds of the way there are dropped last, so a test that
  // checks them opens the screen itself. The default code is two quote characters, not an empty
  // C++ string. A failed ASSERT returns from this helper only, and the calling test goes on.
  void openLevels(const std::string& code = "\"\"") {
    open(code);
    ASSERT_NE(device(), nullptr);
    click(58);
    ASSERT_EQ(device()->screen(), RTollbeck::kLevels);
    played.clear();
  }
  // The centre of level button n of an activity's panel.
  static int32_t levelX(int32_t n) { return 446 + 24 * (n - 1) + 10; }
  // Seven pixels below the panel's top: IMA gives 163 + 7 = 170.
  static int32_t levelY(const std::string& code) { return rowOf(code).panelY + 7; }
  // The frame a level button shows, read from its colour.
  int32_t levelFrame(const std::string& code, int32_t n) {
    // The frames of a picture have consecutive colours, so the distance from the first frame's
    // colour, plus 1, is the frame number. This holds only while picture 291 is what shows at that
    // point.
    return shownAt(levelX(n), levelY(code)) - qvtools::deviceColour(291) + 1;
  }
  void chooseLevel(const std::string& code, int32_t n) { clickAt(levelX(n), levelY(code)); }
  int32_t switchFrame(const std::string& code) {
    return shownAt(610, rowOf(code).switchY + 7) - qvtools::deviceColour(292) + 1;
  }
};

TEST_F(DeviceLevels, ButtonsShowTheirColourLevelAndSelection) {
  setPlayer("currentLevel", {"WBA"}, "2");
  // The level comes first in the key, then the activity.
  setPlayer("levelColor", {"1", "WBA"}, "1");
  setPlayer("levelColor", {"2", "WBA"}, "2");
  setPlayer("levelColor", {"3", "WBA"}, "3");
  openLevels();
  EXPECT_EQ(played, (Ids{}));  // the screen's first sound was played on the way (none again)
  // 16 x colour + 4 x level - 3, plus 2 when selected.
  EXPECT_EQ(levelFrame("WBA", 1), 17);
  // Colour 2, level 2 and selected: 32 + 8 - 3 + 2 = 39.
  EXPECT_EQ(levelFrame("WBA", 2), 39);
  EXPECT_EQ(levelFrame("WBA", 3), 57);
  // No colour was stored for level 4, which counts as colour 0: 0 + 16 - 3 = 13.
  EXPECT_EQ(levelFrame("WBA", 4), 13);
  // Pressed: one more, while the mouse stays inside.
  press(levelX(4), levelY("WBA"));
  EXPECT_EQ(levelFrame("WBA", 4), 14);
  moveTo(300, 450);
  EXPECT_EQ(levelFrame("WBA", 4), 13);
  release(300, 450);
  EXPECT_EQ(player("currentLevel", {"WBA"}), "2");
}

TEST_F(DeviceLevels, AColourTheArtLacksKeepsTheLook) {
  setPlayer("levelColor", {"2", "WBA"}, "9");    // frame 16 x 9 + 8 - 3: beyond the 64 frames
  // 16 x -5 + 12 - 3 = -71. Like the 149 of level 2, it leaves the button on frame 1, and a press
  // does not move it from there.
  setPlayer("levelColor", {"3", "WBA"}, "-5");   // before the first
  openLevels();
  EXPECT_EQ(levelFrame("WBA", 2), 1);
  EXPECT_EQ(levelFrame("WBA", 3), 1);
  press(levelX(2), levelY("WBA"));
  EXPECT_EQ(levelFrame("WBA", 2), 1);
  release(levelX(2), levelY("WBA"));
}

// Where the player is, the activity, what the record holds, the level asked
// for; the dialog asked for (0 for none) and the level stored after it.
struct LevelCase {
  const char* name;
  const char* here;
  const char* activity;
  // "visitedCount" is stored under the case's activity, the other names on their own.
  std::vector<std::pair<std::string, std::string>> record;
  int32_t level;
  int32_t dialog;
  const char* stored;
};

// The WMA case is both visited and the present activity, and gets 4126: the question about a visit
// goes before the one about being there. For IBA and VBA, being there asks nothing once they are
// solved.
TEST_F(DeviceLevels, WhenALevelChangeAsksFirst) {
  const LevelCase cases[] = {
      {"the level already current", "HUB", "WBA", {}, 1, 0, "1"},
      {"an activity elsewhere", "HUB", "WBA", {}, 3, 0, "3"},
      {"IMA after a visit, not solved", "HUB", "IMA", {{"visitedCount", "1"}}, 3, 4126, "1"},
      {"IMA never visited", "HUB", "IMA", {}, 3, 0, "3"},
      {"IMA solved", "HUB", "IMA", {{"visitedCount", "1"}, {"IMASolved", "1"}}, 3, 0, "3"},
      {"WMA from inside it", "WMA", "WMA", {{"visitedCount", "1"}}, 2, 4126, "1"},
      {"the activity the player is in", "IWS1", "IWS1", {}, 2, 4125, "1"},
      {"IBA, there, solved", "IBA", "IBA", {{"IBASolved", "1"}}, 4, 0, "4"},
      {"IBA, there, not solved", "IBA", "IBA", {}, 4, 4125, "1"},
      {"VBA, there, solved", "VBA", "VBA", {{"VBASolved", "1"}}, 2, 0, "2"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    setPlayer("currentLevel", {c.activity}, "1");
    for (const auto& [name, value] : c.record) {
      if (name == "visitedCount") setPlayer("visitedCount", {c.activity}, value);
      else setPlayer(name.c_str(), value);
    }
    // openLevels clears only the sounds, so the dialogs of the case before would still be listed.
    dialogs.clear();
    openLevels(c.here);
    chooseLevel(c.activity, c.level);
    EXPECT_EQ(dialogs, c.dialog ? Ids{c.dialog} : Ids{});
    EXPECT_EQ(player("currentLevel", {c.activity}), c.stored);
    // 4114 refuses. Where a dialog was asked for, the level stays at 1; where none was, the level
    // already stored must stay too.
    answerDialog(4114);
    EXPECT_EQ(player("currentLevel", {c.activity}), c.stored);
    // Put back for the next case.
    delete script;
    // delete leaves the fixture's pointer dangling, so it is nulled before the next case opens a
    // device.
    script = nullptr;
    table().clear();
    // The values go back to "0" instead of being removed. The cases rely on "0" meaning no: "IMA
    // never visited" runs right after a case that stored one visit.
    for (const auto& [name, value] : c.record) {
      if (name == "visitedCount") setPlayer("visitedCount", {c.activity}, "0");
      else setPlayer(name.c_str(), "0");
    }
  }
}

TEST_F(DeviceLevels, TheAnswerDecidesAndOneChangeInAPanelFreesTheNext) {
  openLevels("IWS1");
  chooseLevel("IWS1", 2);
  EXPECT_EQ(dialogs, (Ids{4125}));
  answerDialog(4114);
  EXPECT_EQ(player("currentLevel", {"IWS1"}), "1");
  // Level 1 selected without a colour: 4 - 3 + 2 = 3. Level 2 is 8 - 3 = 5, and becomes 7 once it
  // is chosen.
  EXPECT_EQ(levelFrame("IWS1", 1), 3);
  EXPECT_EQ(levelFrame("IWS1", 2), 5);
  // A refusal does not free the panel, so the same choice asks a second time.
  chooseLevel("IWS1", 2);
  answerDialog(4113);
  EXPECT_EQ(player("currentLevel", {"IWS1"}), "2");
  EXPECT_EQ(levelFrame("IWS1", 1), 1);
  EXPECT_EQ(levelFrame("IWS1", 2), 7);
  // The panel changed once: the next change needs no answer.
  chooseLevel("IWS1", 4);
  EXPECT_EQ(dialogs, (Ids{4125, 4125}));
  EXPECT_EQ(player("currentLevel", {"IWS1"}), "4");
}

// Frame 2 is the look of a pressed switch and also of one that is off, so the stored value is
// checked beside the frame.
TEST_F(DeviceLevels, ASwitchFlipsOnlyOnAReleaseInsideIt) {
  setPlayer("isAutoLevelingEnabled", {"WBA"}, "1");
  openLevels();
  EXPECT_EQ(switchFrame("WBA"), 1);
  press(610, rowOf("WBA").switchY + 7);
  EXPECT_EQ(switchFrame("WBA"), 2);
  moveTo(300, 450);
  EXPECT_EQ(switchFrame("WBA"), 1);
  release(300, 450);
  EXPECT_EQ(player("isAutoLevelingEnabled", {"WBA"}), "1");
  clickAt(610, rowOf("WBA").switchY + 7);
  EXPECT_EQ(switchFrame("WBA"), 2);
  EXPECT_EQ(player("isAutoLevelingEnabled", {"WBA"}), "0");
  clickAt(610, rowOf("WBA").switchY + 7);
  EXPECT_EQ(player("isAutoLevelingEnabled", {"WBA"}), "1");
}

TEST_F(DeviceLevels, TheScreenMarksThePresentActivityAndPlaysItsSoundOnce) {
  open("IBA");
  click(58);
  EXPECT_EQ(played, (Ids{31, 275}));
  EXPECT_TRUE(showing(347));
  EXPECT_EQ(shownAt(21 + 8, 137 + 7), qvtools::deviceColour(346));
  EXPECT_EQ(player("seenProgressLevels"), "1");
  // Click 11 leads back to where 58 can be clicked again. The second visit adds no sound, now that
  // "seenProgressLevels" is stored.
  click(11);
  click(58);
  EXPECT_EQ(played, (Ids{31, 275}));
}

TEST_F(DeviceLevels, WithoutThePanelArtTheRestStillShows) {
  leaveOut({{"ASEQ", 291}});
  openLevels();
  // Without picture 291 the background, 261, shows where the button would be. The switches come
  // from picture 292 and are not affected.
  EXPECT_EQ(shownAt(levelX(1), levelY("WBA")), qvtools::deviceColour(261));
  EXPECT_EQ(switchFrame("WBA"), 1);
  EXPECT_TRUE(showing(11));
}

class DeviceOptions : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    signIn();
    RScenePort::setMusicEnabled(1);
  }
  // The music setting is static and outlives the test, so it is put back even when a test stops
  // with the music off.
  void TearDown() override {
    RScenePort::setMusicEnabled(1);
    DeviceTest::TearDown();
  }
  // Frame 1 is the plain look, 2 pressed, 3 selected. Both rows of options use pictures 331 and
  // 332, so the point tells which row is read; ownFrame reads the music row, at the pictures' own
  // places.
  int32_t frameAt(int32_t id, int32_t x, int32_t y) { return shownAt(x, y) - qvtools::deviceColour(id) + 1; }
  int32_t ownFrame(int32_t id) {
    const VXRect r = qvtools::deviceBlock(id);
    return frameAt(id, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(DeviceOptions, MusicOffAndOnAgain) {
  open();
  click(54);
  ASSERT_EQ(device()->screen(), RTollbeck::kOptions);
  EXPECT_EQ(ownFrame(331), 3);
  EXPECT_EQ(ownFrame(332), 1);
  EXPECT_EQ(frameAt(331, 298, 323), 3);  // the animations' row, at (284, 314) and (337, 314)
  EXPECT_EQ(frameAt(332, 351, 323), 1);
  click(332);
  EXPECT_EQ(player("isBackgroundMusicOff"), "1");
  EXPECT_FALSE(RScenePort::musicEnabled());
  EXPECT_EQ(ownFrame(331), 1);
  EXPECT_EQ(ownFrame(332), 3);
  click(331);
  EXPECT_EQ(player("isBackgroundMusicOff"), "0");
  EXPECT_TRUE(RScenePort::musicEnabled());
  // The animations' "off" button, reached by its point because click(332) would hit the music row.
  clickAt(351, 323);
  EXPECT_EQ(player("areBackgroundAnimationsOff"), "1");
  EXPECT_EQ(player("isBackgroundMusicOff"), "0");
}

TEST_F(DeviceOptions, AReleaseOnTheSelectedOptionCallsNothing) {
  open();
  click(54);
  // The record is changed behind the screen's back, so 331 stays selected and a call would show as
  // a "0".
  setPlayer("isBackgroundMusicOff", "7");  // what a call would overwrite
  click(331);
  EXPECT_EQ(player("isBackgroundMusicOff"), "7");
  EXPECT_EQ(ownFrame(331), 3);
  // Pressed and released outside: nothing either.
  const VXRect r = qvtools::deviceBlock(332);
  press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(ownFrame(332), 2);
  moveTo(300, 450);
  EXPECT_EQ(ownFrame(332), 1);
  release(300, 450);
  EXPECT_EQ(player("isBackgroundMusicOff"), "7");
}

}  // namespace
}  // namespace device_test

namespace device_test {
namespace {

// The confirmation as the game makes it: a dialog of the device, deleted
// inside its own callback.
class DeviceLevelDialog : public DeviceLevels {
 protected:
  // The maker is set after the base SetUp, so it holds over whatever maker that put in place. The
  // key handler gives the dialog something to take and give back.
  void SetUp() override {
    DeviceLevels::SetUp();
    TollbeckLevelPanel::setConfirmMaker(makeLevelDialog);
    VXMemberFunctor<DeviceLevelDialog> onKey(this, &DeviceLevelDialog::stageKey);
    stage->setKeyHandler(&onKey);
  }
  void TearDown() override {
    // The handler refers to this fixture, so it goes before the fixture does.
    stage->setKeyHandler(nullptr);
    DeviceLevels::TearDown();
  }
  int32_t stageKey() { return 0; }
};

TEST_F(DeviceLevelDialog, TheAnswerDecidesAndTheDialogGoes) {
  openLevels("IWS1");
  chooseLevel("IWS1", 2);
  EXPECT_EQ(shownAt(300, 300), qvtools::deviceColour(4125));
  EXPECT_TRUE(showing(4111));
  EXPECT_EQ(stage->keyHandler(), nullptr);  // the dialog holds the keys
  clickAt(300, 300);                         // outside its buttons: nothing
  EXPECT_EQ(shownAt(300, 300), qvtools::deviceColour(4125));
  click(4114);
  EXPECT_EQ(shownAt(300, 300), qvtools::deviceColour(261));
  EXPECT_EQ(player("currentLevel", {"IWS1"}), "1");
  EXPECT_NE(stage->keyHandler(), nullptr);
  chooseLevel("IWS1", 2);
  click(4113);
  EXPECT_EQ(shownAt(300, 300), qvtools::deviceColour(261));
  EXPECT_EQ(player("currentLevel", {"IWS1"}), "2");
  EXPECT_EQ(levelFrame("IWS1", 2), 7);
  // IMA asks with the other picture.
  setPlayer("visitedCount", {"IMA"}, "1");
  // The visit was stored with the screen already open, so the record is read when a level is
  // chosen. The change made in IWS1's panel does not free IMA's.
  chooseLevel("IMA", 3);
  EXPECT_EQ(shownAt(300, 300), qvtools::deviceColour(4126));
  click(4113);
  EXPECT_EQ(player("currentLevel", {"IMA"}), "3");
}

// No button is pressed here: deleting the script must take the device and its open dialog along,
// and the stage must get its key handler back.
TEST_F(DeviceLevelDialog, DeletingTheDeviceWithItsDialogOpen) {
  openLevels("IWS1");
  chooseLevel("IWS1", 2);
  ASSERT_EQ(shownAt(300, 300), qvtools::deviceColour(4125));
  delete script;
  script = nullptr;
  table().clear();
  EXPECT_EQ(RTollbeck::liveDevices(), 0);
  EXPECT_NE(stage->keyHandler(), nullptr);
}

}  // namespace
}  // namespace device_test
