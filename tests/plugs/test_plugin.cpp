// The command interface over a generated install folder.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "plugs/Plugin.h"
#include "sibling_tree.h"

namespace {

using vellory::Plugin;
using vellory_test::SiblingTree;

// One call of copyResult. The length is what the caller claims to have room for, and after is null
// in the row that passes no buffer, where there is nothing to compare.
struct Copy {
  const char* text;
  bool buffer;
  int length;
  int result;
  const char* after;   // the buffer afterwards ("untouched": as filled)
};

TEST(Plugin, CopyResult) {
  // "abc" needs 4 bytes with its terminator. Length 4 succeeds; 3 gives code 7 and an empty string
  // rather than a cut "ab"; 0 and below give 7 without a single byte written.
  const Copy cases[] = {
      {"abc", true, 4, 0, "abc"},   {"abc", true, 3, 7, ""},           {"abc", true, 1, 7, ""},
      {"abc", true, 0, 7, "xxxxxxx"}, {"abc", true, -1, 7, "xxxxxxx"}, {"abc", true, INT_MIN, 7, "xxxxxxx"},
      {"abc", false, 100, 7, nullptr}, {"", true, 1, 0, ""},
  };
  for (const Copy& c : cases) {
    char buf[8];
    std::memset(buf, 'x', 7);
    buf[7] = '\0';
    EXPECT_EQ(vellory::copyResult(c.text, c.buffer ? buf : nullptr, c.length), c.result) << c.length;
    if (c.after) {
      EXPECT_STREQ(buf, c.after) << c.length;
    }
  }
  char name[3] = {'A', 'n', 'n'};
  EXPECT_EQ(vellory::hostText(name, 3), "Ann");   // no terminator: bounded by the length
  EXPECT_EQ(vellory::hostText(name, 2), "An");
  EXPECT_EQ(vellory::hostText(name, 0), "");
  EXPECT_EQ(vellory::hostText(name, -1), "");
}

// The order of the members matters: install copies a path from tree, and the callback in plugin
// uses locates and install through this, so plugin comes last.
struct PluginOnTree : testing::Test {
  SiblingTree tree;
  std::string install = tree.install;
  int locates = 0;
  Plugin plugin{[this] {
    ++locates;
    return vellory::InstallFolder{install, ""};
  }};
  // Sends the name in a writable buffer of 64 bytes padded with zeros and returns only the code.
  // Without a name the pointer is null, which makes a selection go by index.
  int call(int command, int index = 0, const char* name = nullptr) {
    std::string text = name ? name : "";
    text.resize(64, '\0');
    int r = plugin.command(command, index, name ? text.data() : nullptr, 64);
    return r;
  }
  // Folds the code into the text, so that one comparison can check either a result or a failure
  // such as "code 9".
  std::string result(int command, int index = 0) {
    char buf[64] = {};
    int r = plugin.command(command, index, buf, sizeof buf);
    return r == 0 ? std::string(buf) : "code " + std::to_string(r);
  }
};

TEST_F(PluginOnTree, TheFirstCommandBuildsTheState) {
  EXPECT_EQ(locates, 0);
  // Command -1 is answered with 5, yet it runs the locator like any first command. Constructing
  // the plugin does not.
  EXPECT_EQ(call(-1), 5);
  EXPECT_EQ(locates, 1);
  EXPECT_EQ(result(2), "5");
  EXPECT_EQ(locates, 1);
}

TEST_F(PluginOnTree, SelectionsThatNameNothingChangeNothing) {
  // The name wins over the index: position 0 is Ann, but Bob gets selected.
  EXPECT_EQ(call(4, 0, "Bob"), 0);
  EXPECT_EQ(call(7, 0), 0);
  EXPECT_EQ(result(14), "7");
  EXPECT_EQ(call(4, 0, "Nobody"), 3);
  EXPECT_EQ(call(4, 5), 3);
  EXPECT_EQ(call(7, 0, "Logical reasoning"), 3);   // subjects compare exactly
  EXPECT_EQ(result(14), "7");
  EXPECT_EQ(result(21), "6");
  EXPECT_EQ(call(4, 2), 0);   // the second "Ann" by position
  EXPECT_EQ(result(14), "99");
  EXPECT_EQ(call(4, 0, "Ann"), 0);   // the first by name
  EXPECT_EQ(result(14), "2");
  EXPECT_EQ(result(3, 1), "Bob");   // listing users leaves the selection alone
  EXPECT_EQ(result(14), "2");
}

TEST_F(PluginOnTree, SelectingTheSameUserAgainReadsItsFileAgain) {
  EXPECT_EQ(call(4, 1), 0);
  EXPECT_EQ(call(7, 0), 0);
  EXPECT_EQ(result(14), "7");
  auto img = vellory_test::freshImage();
  const int32_t v = 31;
  sibling_set_numbers(img.data(), 0, "gActivity.3.1", &v, 1, 0);
  sibling_set_used(img.data(), 1);
  // Replaces Bob's file while he is selected. The 7 that follows still comes from the records read
  // earlier, and selecting position 1 again must not be skipped as no change.
  vellory_test::writeBytes(tree.at("user2.dat"), img);
  EXPECT_EQ(result(14), "7");   // read when selected
  EXPECT_EQ(call(4, 1), 0);
  EXPECT_EQ(result(14), "31");
  EXPECT_EQ(vellory_test::fileBytes(tree.at("user2.dat")), img);
}

TEST_F(PluginOnTree, ResultsInSixtyFourBits) {
  // Levels {count, score}: sums beyond 32 bits, products beyond 32 bits, negative parts.
  auto img = vellory_test::freshImage();
  // Four levels with both numbers at INT_MAX. A percentage still comes out as 100 if the products
  // and sums are 64 bits wide, while the sum of the counts itself does not fit a result and gives
  // code 9.
  const int32_t big[8] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  // The counts add up to -4 + 3 + 21474836 + 0 = 21474835, the scores to -2 + 2 + 21474836 + 5 =
  // 21474841. That score times 100 is 2147484100, just past INT_MAX.
  const int32_t mixed[8] = {-4, -2, 3, 2, 21474836, 21474836, 0, 5};
  sibling_set_numbers(img.data(), 0, "gActivity.3.2", big, 8, 0);
  sibling_set_numbers(img.data(), 1, "gActivity.1.2", mixed, 8, 0);
  sibling_set_used(img.data(), 2);
  vellory_test::writeBytes(tree.at("user1.dat"), img);
  EXPECT_EQ(call(4, 0), 0);
  EXPECT_EQ(call(15, 0), 0);
  EXPECT_EQ(call(7, 0), 0);
  EXPECT_EQ(result(17), "100");      // 2147483647 * 100 / 2147483647
  EXPECT_EQ(result(18), "2147483647");
  EXPECT_EQ(result(19), "100");
  EXPECT_EQ(result(20), "code 9");   // 4 * 2147483647 counts
  // The index of command 7 is not the number in the variable's name: 0 read gActivity.3.2 above,
  // and 1 reads gActivity.1.2.
  EXPECT_EQ(call(7, 1), 0);
  EXPECT_EQ(result(17), "50");       // -2 * 100 / -4
  EXPECT_EQ(result(18), "code 1");
  EXPECT_EQ(call(15, 1), 0);
  EXPECT_EQ(result(17), "66");       // truncated toward zero
  EXPECT_EQ(call(15, 2), 0);
  EXPECT_EQ(result(17), "100");
  EXPECT_EQ(call(15, 3), 0);
  EXPECT_EQ(result(17), "0");        // a level without answers
  EXPECT_EQ(result(19), "100");      // 21474841 * 100 / 21474835
  EXPECT_EQ(result(20), "21474835");
}

TEST(Plugin, WithoutAnInstallFolder) {
  // A missing folder does not stop the commands: the user count is 0, selecting fails with 3 as
  // for an unknown user, and the titles still come because they need no file.
  Plugin plugin([] { return vellory::InstallFolder{"", "!err1"}; });
  char buf[32];
  EXPECT_EQ(plugin.command(2, 0, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "0");
  EXPECT_EQ(plugin.command(4, 0, nullptr, 0), 3);
  EXPECT_EQ(plugin.command(14, 0, buf, sizeof buf), 10);
  EXPECT_EQ(plugin.command(16, 6, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "Reading: Science");   // the titles are the subjects
}

}  // namespace
