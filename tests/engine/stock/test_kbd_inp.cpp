// The keyboard listener: key names, keys from the headless keyboard through
// the frame to a script's "keyPressed" handler, and the stack of listeners.
#include <gtest/gtest.h>

#include "engine/stock/RKbdInp.h"
#include "host/headless/headless.h"
#include "platform/input/VXFrameInput.h"
#include "platform/draw/VXWindow.h"
#include "stock_stage_fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(RKbdInpNames, KeysReadByName) {
  struct Row {
    int32_t code;
    bool ctrl;
    const char* name;
  };
  const Row rows[] = {
      {'a', false, "a"},        {0x01, true, "Ctrl-A"},      {0x1A, true, "Ctrl-Z"},
      {0xE800, false, "Backspace"}, {0xE804, false, "Esc"},  {0xE808, false, "Home"},
      {0xE808, true, "Ctrl-H"},  // 0xE848 is not in the table: its low byte names it
      {0xE81A, false, "F12"},   {0xE81B, false, "\x1B"},     {0, false, ""},
      {0x141, false, "A"},      // only the low byte of a character counts
  };
  for (const Row& r : rows) EXPECT_EQ(RKbdInp::nameOf(r.code, r.ctrl), r.name) << std::hex << r.code;
}

class KbdInpTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    vxInstallInput();
    VXScript::setRunToCompletion(true);
    window = new VXWindow(VXRect(0, 0, 640, 480), 0, 0);
    VXMemberFunctor<KbdInpTest> before(this, &KbdInpTest::onOriginal);
    window->setKeyHandler(&before);
    window->activate();
    pump();
    RKbdInp::setKeyWindow(window);
  }
  void TearDown() override {
    delete script;
    script = nullptr;
    table().clear();
    RKbdInp::setKeyWindow(nullptr);
    delete window;
    ScriptTest::TearDown();
  }
  void pump() {
    for (int i = 0; i < 100 && app->runPass(); ++i) {
    }
  }
  // One key pressed and released; `typed` is its text (empty for special keys).
  void press(uint32_t vk, const char* typed, uint32_t mods = 0) {
    if (mods & host::kModCtrl) host::headless::keyDown(host::kVkControl, 224, host::kModCtrl);
    host::headless::keyDown(vk, 30, mods);
    if (*typed) host::headless::text(typed, mods);
    host::headless::keyUp(vk, 30, mods);
    if (mods & host::kModCtrl) host::headless::keyUp(host::kVkControl, 224, 0);
    pump();
  }
  int32_t onOriginal() { return ++originalKeys; }

  VXWindow* window = nullptr;
  int originalKeys = 0;
};

TEST_F(KbdInpTest, ScriptReceivesKeysByName) {
  run("procedure onKey\n[\nget k key n\nsay n\nget k key n\nsay again n\n]\nk=RKbdInp\nset k keyPressed onKey\n"
      "say ready", 20);
  ASSERT_EQ(lines, Lines{"ready"});
  lines.clear();
  press(host::kVkA, "a");
  press(host::kVkA, "a", host::kModCtrl);
  press(host::kVkHome, "");
  press(host::kVkHome, "", host::kModCtrl);
  press(host::kVkF1 + 4, "");
  EXPECT_EQ(lines, (Lines{"a", "again a", "Ctrl-A", "again Ctrl-A", "Home", "again Home", "Ctrl-H", "again Ctrl-H",
                          "F5", "again F5"}));
  EXPECT_EQ(originalKeys, 0);
  table().clear();  // the variable lets the listener go: the earlier handler is back
  press(host::kVkA, "a");
  EXPECT_EQ(originalKeys, 1);
}

struct Heard {
  RKbdInp* listener;
  int keys = 0;
  int32_t onKey() { return ++keys; }
};

RKbdInp* listen(Heard& h) {
  h.listener = static_cast<RKbdInp*>(RObject::create("RKbdInp", kArgEnd));
  VXMemberFunctor<Heard> f(&h, &Heard::onKey);
  h.listener->bindEvent("keyPressed", &f, nullptr);
  return h.listener;
}

TEST_F(KbdInpTest, NewestLiveListenerHearsWhateverOrderTheyDie) {
  for (bool reverse : {true, false}) {
    Heard a, b;
    listen(a);
    listen(b);
    press(host::kVkA, "a");
    EXPECT_EQ(a.keys, 0);
    EXPECT_EQ(b.keys, 1);
    if (reverse) {
      delete b.listener;  // the first listener hears again
      press(host::kVkA, "a");
      EXPECT_EQ(a.keys, 1);
      delete a.listener;
    } else {
      delete a.listener;  // out of order: the live one keeps the handler
      press(host::kVkA, "a");
      EXPECT_EQ(b.keys, 2);
      delete b.listener;
    }
    EXPECT_EQ(RKbdInp::liveListeners(), 0);
    originalKeys = 0;
    press(host::kVkA, "a");
    EXPECT_EQ(originalKeys, 1) << "reverse " << reverse;
  }
}

TEST_F(KbdInpTest, ListenerWithoutKeyWindowIsMadeAndHearsNothing) {
  RKbdInp::setKeyWindow(nullptr);
  Heard h;
  ASSERT_NE(listen(h), nullptr);
  EXPECT_FALSE(h.listener->listening());
  RKbdInp::setKeyWindow(window);
  press(host::kVkA, "a");
  EXPECT_EQ(h.keys, 0);
  EXPECT_EQ(originalKeys, 1);
  delete h.listener;
  press(host::kVkA, "a");
  EXPECT_EQ(originalKeys, 2);
}

TEST_F(KbdInpTest, ListenersFollowANewKeyWindow) {
  Heard h;
  listen(h);
  VXWindow other(VXRect(0, 0, 100, 100), 0, 0);
  RKbdInp::setKeyWindow(&other);
  press(host::kVkA, "a");  // the old window has its own handler back
  EXPECT_EQ(originalKeys, 1);
  EXPECT_EQ(h.keys, 0);
  other.activate();
  pump();
  press(host::kVkA, "a");
  EXPECT_EQ(h.keys, 1);
  delete h.listener;
  EXPECT_EQ(other.keyHandler(), nullptr);
  RKbdInp::setKeyWindow(window);
}

// The game makes the stage the key window: keys reach the listener through
// the stage while no display object holds the capture.
class StageKeysTest : public StockStageTest {};

TEST_F(StageKeysTest, ListenerOnTheStage) {
  VXScript::setRunToCompletion(true);
  RKbdInp::setKeyWindow(stage);
  run("procedure onKey\n[\nget k key n\nsay n\n]\nk=RKbdInp\nset k keyPressed onKey", 20);
  host::headless::keyDown(host::kVkF1 + 11, 30);
  host::headless::keyUp(host::kVkF1 + 11, 30);
  passes(3);
  host::headless::keyDown(host::kVkA + 1, 31);
  host::headless::text("b");
  host::headless::keyUp(host::kVkA + 1, 31);
  passes(3);
  EXPECT_EQ(lines, (Lines{"F12", "b"}));
  table().clear();
  RKbdInp::setKeyWindow(nullptr);
}

}  // namespace
