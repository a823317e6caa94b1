// The device in game: what opening it plays and records, the map of the
// places visited, travel and closing from it, the refusal map of VBA, the
// unlock word and the extras it brings, the closing movie.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "engine/movie/RSmackerMovie.h"
#include "game/RWorldPort.h"

namespace device_test {
namespace {

class DeviceMap : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    signIn();
  }
  // Opens the device and its map, and forgets what that played.
  void openMap(const std::string& code = "\"\"", const std::string& onClosed = "",
               const std::string& onSelected = "") {
    open(code, "", onClosed, onSelected);
    ASSERT_NE(device(), nullptr);
    click(55);
    ASSERT_EQ(device()->screen(), RTollbeck::kMap);
    played.clear();
    lines.clear();
  }
};

TEST_F(DeviceMap, OpeningPlaysTheGreetingThenItsFollowUpOnce) {
  open();
  ASSERT_NE(device(), nullptr);
  EXPECT_EQ(device()->screen(), RTollbeck::kHome);
  EXPECT_EQ(played, (Ids{31}));
  EXPECT_EQ(player("seenTollbeckInGame"), "1");
  finishSound();
  EXPECT_EQ(played, (Ids{31, 32}));
  finishSound();
  EXPECT_EQ(played, (Ids{31, 32}));
  EXPECT_EQ(device()->soundHandle(), -1);
  // The home screen's buttons in game.
  EXPECT_EQ(blocksShown(), (Ids{51, 52, 53, 54, 55, 57, 58, 59}));
}

TEST_F(DeviceMap, AnotherOpeningPlaysNoFollowUp) {
  setPlayer("seenTollbeckInGame", "1");
  open();
  finishSound();
  EXPECT_EQ(played, (Ids{31}));
}

TEST_F(DeviceMap, TheMapShowsThePlacesVisitedInItsOwnPaletteAboveTheFloor) {
  open();
  click(55);
  EXPECT_EQ(device()->screen(), RTollbeck::kMap);
  EXPECT_TRUE(showing(181) || shownAt(20, 20) == qvtools::deviceColour(181));
  EXPECT_EQ(blocksShown(), (Ids{11, 221, 223}));
  EXPECT_EQ(played, (Ids{31, 191}));
  EXPECT_EQ(player("seenMap"), "1");
  EXPECT_EQ(stage->zFloor(), 2000);
  uint8_t rgb[3];
  qvtools::devicePaletteRgb(181, qvtools::deviceColour(181), rgb);
  EXPECT_EQ(presented(20, 20), (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2]);
  // The current place shows the look of the present place.
  click(11);
  click(55);
  EXPECT_EQ(played, (Ids{31, 191}));  // the map's sound plays once
}

TEST_F(DeviceMap, ThePresentPlaceClosesAndAnotherIsSelected) {
  openMap();
  EXPECT_EQ(player("currentLocation"), "HUB");
  click(221);
  EXPECT_EQ(lines, (Lines{"closed"}));
  lines.clear();
  EXPECT_EQ(device()->getProperty("selectedLocation").value_or("?"), "");
  click(223);
  EXPECT_EQ(lines, (Lines{"selected IWS1"}));
  EXPECT_EQ(device()->getProperty("selectedLocation").value_or("?"), "IWS1");
}

TEST_F(DeviceMap, InVBATheMapOffersOnlyTheWayBack) {
  setPlayer("visitedCount", {"VBA"}, "1");
  openMap("VBA");
  EXPECT_EQ(blocksShown(), (Ids{11, 240}));
  EXPECT_TRUE(shownAt(300, 300) == qvtools::deviceColour(182));
  clickAt(300, 300);
  EXPECT_EQ(played, (Ids{221}));
  EXPECT_EQ(lines, Lines{});
  click(240);
  EXPECT_EQ(lines, (Lines{"closed"}));
}

TEST_F(DeviceMap, TheUnlockWordOpensEveryPlaceAndTheExtras) {
  openMap();
  type("ab");
  type("quartze");
  EXPECT_FALSE(device()->unlocked());  // seven letters of the word
  type("n");
  EXPECT_TRUE(device()->unlocked());
  EXPECT_EQ(blocksShown(), (Ids{11, 221, 222, 223, 224, 225, 226, 227, 229, 230, 231, 232, 233, 234, 235, 236, 238,
                                239, 242, 243, 244, 245, 246, 247, 248, 250}));
  lines.clear();
  click(250);
  EXPECT_EQ(lines, (Lines{"selected END"}));
  click(244);
  EXPECT_EQ(player("backpackItemCount", {"1"}), "1");
}

TEST_F(DeviceMap, UpperCaseCountsAndTheWordWorksOnTheNextMap) {
  open();
  type("QuArTzEn");
  EXPECT_TRUE(device()->unlocked());
  click(55);
  EXPECT_TRUE(showing(250));
}

TEST_F(DeviceMap, LettersWithCtrlOrAltReachTheStage) {
  int32_t stageKeys = 0;
  struct Counter {
    int32_t* n;
    int32_t hit() { return ++*n; }
  } counter{&stageKeys};
  VXMemberFunctor<Counter> onKey(&counter, &Counter::hit);
  stage->setKeyHandler(&onKey);
  openMap();
  type("quartzen", host::kModCtrl);
  EXPECT_FALSE(device()->unlocked());
  EXPECT_GE(stageKeys, 8);
  type("quartzen", host::kModAlt);
  EXPECT_FALSE(device()->unlocked());
  const int32_t before = stageKeys;
  type("abc");
  EXPECT_EQ(stageKeys, before);  // plain letters stay with the device
  EXPECT_EQ(device()->typedLetters(), "abc");
  stage->setKeyHandler(nullptr);
}

}  // namespace
}  // namespace device_test
