// Message boxes over the headless backend: texts wrapped to fit the screen,
// the buttons Return and Escape press, and a box that cannot be shown.
#include <gtest/gtest.h>

#include <string>

#include "host/headless/headless.h"
#include "host/host.h"
#include "host/msgbox.h"

namespace {

TEST(BoxText, LongLinesBreakAtSpacesWithinSixtyColumns) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"Quorvane is paused.", "Quorvane is paused."},
      // Exactly 60 characters stay on one line.
      {"123456789 123456789 123456789 123456789 123456789 1234567890",
       "123456789 123456789 123456789 123456789 123456789 1234567890"},
      // The spaces at a break go; two spaces after a full stop too.
      {"Quorvane cannot switch to the optimal display mode.  Click on Continue to play in your current display "
       "mode.",
       "Quorvane cannot switch to the optimal display mode.  Click\n"
       "on Continue to play in your current display mode."},
      // Line breaks in the text stay, and each line is wrapped on its own.
      {"can't find scripts/Startup.mps\nThe first script could not be loaded, so the game cannot start at all.",
       "can't find scripts/Startup.mps\nThe first script could not be loaded, so the game cannot\nstart at all."},
      // A word longer than a line is cut at the column.
      {"see /a/very/long/path/that/goes/on/and/on/and/on/without/any/space/at/all.mps here",
       "see\n/a/very/long/path/that/goes/on/and/on/and/on/without/any/spa\nce/at/all.mps here"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::wrapBoxText(c.text), c.shown) << c.text;
}

class BoxTest : public testing::Test {
 protected:
  void SetUp() override { host::init(host::BackendKind::Headless); }
  void TearDown() override { host::shutdown(); }
};

TEST_F(BoxTest, EveryBoxShowsItsTextWrapped) {
  const std::string text(70, 'x');
  host::messageBox(text + " end", "Alert", host::kMbOk);
  const std::string buttons[2] = {"Quit", "Continue"};
  host::choiceBox(text + " end", "Quorvane", buttons, 2, 1, 1);
  ASSERT_EQ(host::headless::boxes().size(), 2u);
  for (const host::headless::BoxRecord& b : host::headless::boxes())
    EXPECT_EQ(b.text, std::string(60, 'x') + "\nxxxxxxxxxx end");
}

TEST_F(BoxTest, ChoiceBoxesNameTheirReturnAndEscapeButtons) {
  const std::string buttons[3] = {"Continue", "Quit", "Continue, don't ask again"};
  EXPECT_EQ(host::choiceBox("Go on?", "Quorvane", buttons, 3, 0, 1), 0);
  EXPECT_EQ(host::choiceBox("Go on?", "Quorvane", buttons, 3, 2), 2);  // Escape: the default
  ASSERT_EQ(host::headless::boxes().size(), 2u);
  EXPECT_EQ(host::headless::boxes()[0].buttons,
            (std::vector<std::string>{"Continue", "Quit", "Continue, don't ask again"}));
  EXPECT_EQ(host::headless::boxes()[0].defaultIndex, 0);
  EXPECT_EQ(host::headless::boxes()[0].escapeIndex, 1);
  EXPECT_EQ(host::headless::boxes()[1].escapeIndex, 2);
}

TEST_F(BoxTest, AChoiceThatCannotBeShownAnswersNoButton) {
  host::headless::answerBoxes([](const host::headless::BoxRecord&) { return -1; });
  const std::string buttons[2] = {"Quit", "Continue"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::choiceBox("Quorvane is paused.", "Quorvane", buttons, 2, 1, 1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quorvane: Quorvane is paused.\n");
  // A plain message box still answers its first button.
  EXPECT_EQ(host::messageBox("Gone.", "Alert", host::kMbOkCancel), host::kIdOk);
}

}  // namespace
