// Location codes, settings text, the start-up check table and the palette highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LocationCodes.h"
#include "game/Settings.h"

#include "game/SystemChecks.h"

namespace {

TEST(LocationCodes, LookupsBothWays) {
  EXPECT_EQ(locationNumber("HUB"), 11u);
  EXPECT_EQ(locationNumber("hub"), 0u);  // case matters
  EXPECT_EQ(locationNumber(""), 0u);
  EXPECT_EQ(locationNumber("VBA"), 7u);
  char out[12];
  // The return value counts the terminating null: number 8 has no code, so the text is empty and
  // the count 1, while "END" gives 4.
  EXPECT_EQ(locationCode(8, out), 1u);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(locationCode(27, out), 4u);
  EXPECT_STREQ(out, "END");
  EXPECT_EQ(locationCode(0, out), 1u);
  // The table covers items 0 to 6. Item 0 gives 65535, and numbers outside it on either side, 7
  // and -1, give 0.
  EXPECT_EQ(backpackItemGraphicId(0), 65535);
  EXPECT_EQ(backpackItemGraphicId(6), 2101);
  EXPECT_EQ(backpackItemGraphicId(7), 0);
  EXPECT_EQ(backpackItemGraphicId(-1), 0);
}

TEST(Settings, IniValuesMatchSectionAndKeyWithoutCase) {
  std::string text =
      "[Other]\r\nUseDirectDraw=7\r\n[merrowick - cd]\r\n; comment\r\n usedirectdraw = 1 \r\nCDDrive=\"E:\\\"\r\n"
      "DisplayFullScreen\r\n";
  // [Other] holds the same key with 7, so getting 1 proves the section was matched. The blanks
  // around key and value are dropped as well.
  EXPECT_EQ(iniValue(text, "Merrowick - CD", "UseDirectDraw"), "1");
  // The enclosing quotes go, but the backslash before the closing one stays, as it is no escape.
  EXPECT_EQ(iniValue(text, "Merrowick - CD", "CDDrive"), "E:\\");
  // A key without an equals sign reads as empty, just like a missing section, so the result alone
  // can't tell them apart.
  EXPECT_EQ(iniValue(text, "Merrowick - CD", "DisplayFullScreen"), "");
  EXPECT_EQ(iniValue(text, "Missing", "UseDirectDraw"), "");
  EXPECT_EQ(iniValue("", "Merrowick - CD", "UseDirectDraw"), "");
}

// Stands in for the message boxes: it notes the ids shown, in order, and gives the preset answer
// to each warning.
struct Shown {
  std::vector<int32_t> fatals, warnings;
  bool answer = true;
  // The callbacks hold this object's address, so it must stay in place while they are in use.
  CheckDialogs dialogs() {
    return CheckDialogs{[this](int32_t id) { fatals.push_back(id); },
                        [this](int32_t id, int32_t label, const char*) {
                          EXPECT_EQ(label, 1027);
                          warnings.push_back(id);
                          return answer;
                        }};
  }
};

TEST(SystemChecks, CheckTable) {
  struct Case {
    const char* name;
    int32_t w, h, bits, useDD;
    bool ddPresent, ddMode;
    int32_t fullScreen;
    bool answer;
    bool mayStart;
    int32_t mode;
    std::vector<int32_t> fatals, warnings;
  } cases[] = {
      {"640x480x8 passes", 640, 480, 8, 0, false, false, 0, true, true, 3, {}, {}},
      {"800x600 warns", 800, 600, 8, 0, false, false, 0, true, true, 3, {}, {1015}},
      {"800x600 quit", 800, 600, 8, 0, false, false, 0, false, false, 3, {}, {1015}},
      {"640x400 fatal", 640, 400, 32, 0, false, false, 0, true, false, 3, {1016}, {}},
      {"16 bits warns", 640, 480, 16, 0, false, false, 0, true, true, 3, {}, {1017}},
      {"4 bits fatal", 640, 480, 4, 0, false, false, 0, true, false, 3, {1018}, {}},
      {"no exclusive display", 640, 480, 8, 1, false, false, 0, true, true, 3, {}, {1002}},
      {"mode not offered", 640, 480, 8, 1, true, false, 0, true, true, 3, {}, {1001}},
      {"exclusive full screen", 320, 200, 8, 1, true, true, 1, true, true, 5, {}, {}},
      // Ending up in the ordinary display runs its checks too.
      {"exclusive not full screen, small", 640, 400, 8, 1, true, true, 0, true, false, 3, {1016}, {}},
      {"declined, deep screen", 640, 480, 24, 1, false, false, 0, true, true, 3, {}, {1002, 1017}},
  };
  for (const Case& c : cases) {
    // Fresh facts for each row. The fields not set here keep their defaults, which must pass the
    // machine checks for the display checks to be reached.
    SystemFacts f;
    f.screenWidth = c.w;
    f.screenHeight = c.h;
    f.bitsPerPixel = c.bits;
    f.useDirectDraw = c.useDD;
    f.directDrawPresent = c.ddPresent;
    f.directDrawModeOffered = c.ddMode;
    f.displayFullScreen = c.fullScreen;
    Shown shown;
    shown.answer = c.answer;
    CheckResult r = runSystemChecks(f, shown.dialogs());
    EXPECT_EQ(r.mayStart, c.mayStart) << c.name;
    // The mode counts only when the game may start; in refused rows the 3 is a filler that is not
    // compared.
    if (r.mayStart) {
      EXPECT_EQ(r.displayMode, c.mode) << c.name;
    }
    EXPECT_EQ(shown.fatals, c.fatals) << c.name;
    // Order matters too: "declined, deep screen" must warn 1002 for the exclusive display before
    // 1017 for the ordinary one.
    EXPECT_EQ(shown.warnings, c.warnings) << c.name;
  }
}

TEST(SystemChecks, MachineChecksComeFirst) {
  struct Case {
    SystemFacts f;
    int32_t fatal;
  } cases[3];
  cases[0].f.processorIs386 = true;
  cases[0].fatal = 1010;
  cases[1].f.availableVirtualBytes = 1024;
  cases[1].fatal = 1020;
  cases[2].f.soundDeviceOpens = false;
  cases[2].fatal = 1019;
  for (Case& c : cases) {
    c.f.screenWidth = 100;  // would be fatal too, but is not reached
    Shown shown;
    EXPECT_FALSE(runSystemChecks(c.f, shown.dialogs()).mayStart);
    // Exactly one id: the first fatal ends the checks, so the screen size adds no second message.
    EXPECT_EQ(shown.fatals, std::vector<int32_t>{c.fatal});
  }
}

TEST(BrightenPalette, FollowsTheHsvRule) {
  VXColor pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = VXColor::rgb(static_cast<uint8_t>(i), 0, 0);
  pal[20] = VXColor{0xFFFF, 0xFFFF, 0xFFFF, 3};
  pal[21] = VXColor{0, 0, 0, 4};
  pal[22] = VXColor{0x8000, 0x4000, 0, -1};
  VXColor before[256];
  // The palette is changed in place, so the comparison needs a copy.
  std::copy(pal, pal + 256, before);
  brightenPalette(pal);
  // These are the inner and outer edges of the ten entries at each end, which keep their red.
  for (int i : {0, 9, 246, 255}) EXPECT_EQ(pal[i].red, before[i].red);
  // White has no room for the gain and ends at 0xFE00, a little below its old 0xFFFF.
  EXPECT_EQ(pal[20].red, 0xFE00);
  EXPECT_EQ(pal[20].index, -1);
  // Black gains the same 0.13 of value as every other colour.
  EXPECT_EQ(pal[21].red, static_cast<uint16_t>(0.13 * 65535));
  EXPECT_EQ(pal[21].green, pal[21].red);
  // Hue and saturation are kept: red stays twice green.
  EXPECT_NEAR(pal[22].red / static_cast<double>(pal[22].green), 2.0, 0.001);
  EXPECT_EQ(pal[22].blue, 0);
  // Red is the largest part and so sets the value: 0x8000 is about 0.50, and 0.13 more gives about
  // 0.63.
  EXPECT_GT(pal[22].red, 0x8000);
}

}  // namespace
