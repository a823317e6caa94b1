// The menu model: mnemonics, renumbering and dispatch of the application's
// bar, item states, the bar's life cycle, the frame's system menu, popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "host/windows.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"
#include "platform/input/VXFrameInput.h"
#include "platform/input/VXMenu.h"
#include "platform/input/VXPopupMenu.h"
#include "platform/draw/VXWindow.h"

namespace {

// Builds menus whose items all call choose() with a tag of their own, sends commands by id, and
// reads from g_chosen which handlers ran and in what order. A command goes to the frame window,
// from there to the application's bar, and on to the item holding that id. Popups take another
// path: their command arrives through the window they were tracked on, and the popup is deleted in
// the idle pass that follows. g_chosen is shared by the tests, so the Menus fixture empties it
// before each one.
std::vector<VXWord> g_chosen;
int32_t choose(VXWord tag) {
  g_chosen.push_back(tag);
  return 0;
}

// The input hooks are installed before the application is built, and one pass runs before the test
// body starts. On the way down the application goes first, while the host it uses is still
// running.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    host::init(host::BackendKind::Headless);
    vxInstallInput();
    g_chosen.clear();
    app = new VXApp(0, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    app->runPass();
  }
  void TearDown() override {
    delete app;
    host::shutdown();
  }
  // A menu with items tagged first..first+n-1.
  static VXMenu* menuOf(const std::string& title, VXWord first, int n) {
    auto* m = new VXMenu(title, "");
    for (int i = 0; i < n; ++i) {
      // This functor lives for one turn of the loop, but the item is chosen long afterwards, so
      // insertItem has to take what it needs before it returns.
      VXStaticFunctor f(choose, first + static_cast<VXWord>(i));
      m->insertItem(-1, "Item " + std::to_string(i), "", &f);
    }
    return m;
  }
  VXApp* app = nullptr;
};

// The mnemonic is '&' and a letter; the '&' is put before the first match of that letter, so "&a"
// turns Banana into B&anana. Without the '&', with empty text or with a letter that does not
// occur, the caption comes back unchanged.
TEST(InsertMnemonic, MarksTheFirstOccurrenceOnly) {
  struct Row {
    const char* text;
    const char* mnemonic;
    const char* expected;
  };
  const Row rows[] = {
      {"File", "&F", "&File"},     {"Options", "&t", "Op&tions"}, {"Banana", "&a", "B&anana"},
      {"Edit", "E", "Edit"},        {"Edit", "", "Edit"},          {"Edit", "&z", "Edit"},
  };
  for (const Row& r : rows) EXPECT_EQ(insertMnemonic(r.text, r.mnemonic), r.expected) << r.text << " " << r.mnemonic;
}

TEST_F(Menus, ApplicationBarRenumbersAndDispatchesThroughTheFrame) {
  VXMenuBar* bar = app->menuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, VXMenuBar::own());
  EXPECT_FALSE(bar->dispatchCommand(0));  // the empty bar answers no command
  bar->addMenu(menuOf("File", 10, 2), -1);
  VXMenu* edit = menuOf("Edit", 20, 1);
  auto* sub = menuOf("More", 30, 2);
  edit->insertSeparator(0);
  edit->insertSubMenu(-1, sub);
  bar->addMenu(edit, -1);
  // Command items in order, sub-menus included: 0 1 | (sep) 2 [3 4].
  EXPECT_EQ(bar->menu(0)->item(1)->id, 1);
  EXPECT_EQ(edit->item(1)->id, 2);
  EXPECT_EQ(sub->item(0)->id, 3);
  EXPECT_EQ(sub->item(1)->id, 4);
  // Ids run across the whole bar: File has 0 and 1, Edit has 2, More has 3 and 4. So 4, 0, 2 reach
  // the tags 31, 10, 20. Separators and the entry that opens a sub-menu use up no id.
  for (int32_t id : {4, 0, 2}) host::sendMessage(app->frameWindow(), host::kMsgCommand, static_cast<uintptr_t>(id), 0);
  EXPECT_EQ(g_chosen, (std::vector<VXWord>{31, 10, 20}));
  EXPECT_EQ(VXMenu::chosenLast(), 1);  // index of the Edit item after its separator
  EXPECT_FALSE(bar->dispatchCommand(5));
  // An item inserted later gets a place in the numbering too.
  VXStaticFunctor f(choose, 99);
  // Inserting at the front moves all later ids up by one: New becomes 0, and the last item of More
  // goes from 4 to 5, an id that was refused just above. An id must not be kept across a change to
  // the bar.
  bar->menu(0)->insertItem(0, "New", "&N", &f);
  EXPECT_EQ(bar->menu(0)->caption(0), "&New");
  EXPECT_TRUE(bar->dispatchCommand(0));
  EXPECT_EQ(g_chosen.back(), 99u);
  EXPECT_TRUE(bar->dispatchCommand(5));
  EXPECT_EQ(g_chosen.back(), 31u);
}

TEST_F(Menus, RefreshRunsBeforeAMenuOpens) {
  VXMenu* m = menuOf("File", 1, 1);
  VXStaticFunctor r(choose, 77);
  m->setRefreshHandler(&r);
  auto* sub = menuOf("Sub", 1, 1);
  VXStaticFunctor r2(choose, 78);
  sub->setRefreshHandler(&r2);
  m->insertSubMenu(-1, sub);
  app->menuBar()->addMenu(m, 0);
  host::sendMessage(app->frameWindow(), host::kMsgInitMenu, 0, 0);
  // One message refreshes the menu and then its sub-menu, in that order. Exactly two entries also
  // show that building the menus ran no refresh handler.
  EXPECT_EQ(g_chosen, (std::vector<VXWord>{77, 78}));
}

TEST_F(Menus, CheckAndEnableOnlyCommandItemsInRange) {
  VXMenu* m = menuOf("File", 1, 2);
  m->insertSeparator(1);
  app->menuBar()->addMenu(m, 0);
  struct Row {
    int32_t index;
    bool takes;
  };
  // The separator at 1 leaves commands at 0 and 2; 3 and -1 are out of range. Checking or enabling
  // anything but a command is ignored.
  for (Row r : {Row{0, true}, Row{1, false}, Row{2, true}, Row{3, false}, Row{-1, false}}) {
    m->check(r.index, true);
    m->enable(r.index, false);
    EXPECT_EQ(m->isChecked(r.index), r.takes) << r.index;
    // False in all rows, for two reasons: the commands were just disabled, and other indexes
    // answer false anyway.
    EXPECT_EQ(m->isEnabled(r.index), false) << r.index;
  }
  // A new caption must leave the checked and disabled states as they were.
  m->setCaption(0, "Renamed");
  EXPECT_TRUE(m->isChecked(0));
  EXPECT_FALSE(m->isEnabled(0));
  EXPECT_EQ(m->caption(0), "Renamed");
  app->menuBar()->enableMenu(0, false);
  EXPECT_FALSE(app->menuBar()->isMenuEnabled(0));
}

TEST_F(Menus, DeletingTheApplicationsBarLeavesANewEmptyOne) {
  VXMenuBar* first = app->menuBar();
  first->addMenu(menuOf("File", 1, 1), 0);
  delete first;
  VXMenuBar* now = app->menuBar();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, first);
  EXPECT_EQ(now->menuCount(), 0);
  EXPECT_EQ(now, VXMenuBar::own());
  // A bar of the game's own that goes gives the application its own bar back.
  auto* custom = new VXMenuBar;
  app->setMenuBar(custom);
  delete custom;
  // The application's own bar outlives being replaced: the same object comes back, not a fresh
  // one. The count of 1 shows that the custom bar also left the list of bars.
  EXPECT_EQ(app->menuBar(), now);
  EXPECT_EQ(VXMenuBar::allBars().count(), 1);
}

TEST_F(Menus, AMenuDeletedOnItsOwnLeavesItsBar) {
  VXMenuBar* bar = app->menuBar();
  VXMenu* a = menuOf("A", 1, 2);
  VXMenu* b = menuOf("B", 5, 1);
  bar->addMenu(a, -1);
  bar->addMenu(b, -1);
  int32_t redraws = bar->redraws();
  delete a;
  EXPECT_EQ(bar->menuCount(), 1);
  EXPECT_GT(bar->redraws(), redraws);
  // A held ids 0 and 1, so B's item had 2. Deleting A renumbers what remains, and the item now has
  // 0.
  EXPECT_EQ(b->item(0)->id, 0);
  bar->removeMenu(0);
  EXPECT_EQ(bar->menuCount(), 0);
}

TEST_F(Menus, TheFrameSystemMenuByDisplayMode) {
  struct Row {
    int32_t mode;
    bool minimized;
    std::vector<std::string> captions;
  };
  std::string about = "&About " + app->productName() + "...";
  const Row rows[] = {
      {0, false, {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close", "", about}},
      {2, false, {"&Restore", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close", "", about}},
      {2, true, {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close", "", about}},
      {3, false, {}},
      {4, false, {}},
  };
  for (const Row& r : rows) {
    // The menu is built anew on each call: the second row expects 8 entries right after one with
    // 9, so nothing may be left over. Modes 3 and 4 give an empty menu, not a null one.
    gAppHooks.buildSystemMenu(r.mode, r.minimized, app->productName());
    const VXMenu* m = vxFrameSystemMenu();
    ASSERT_NE(m, nullptr);
    std::vector<std::string> captions;
    for (int32_t i = 0; i < m->count(); ++i) captions.push_back(m->caption(i));
    EXPECT_EQ(captions, r.captions) << "mode " << r.mode;
    if (!r.captions.empty()) {
      EXPECT_EQ(m->item(m->count() - 1)->id, 0x200);
    }
  }
}

// Runs without the Menus fixture, so the test has no VXApp and calls the start and stop passes by
// hand.
TEST(MenuModule, TextBufferLivesFromStartToStopPass) {
  vxInstallInput();
  EXPECT_EQ(vxMenuTextBuffer(), nullptr);
  vxRunModuleStartPass();
  EXPECT_NE(vxMenuTextBuffer(), nullptr);
  vxRunModuleStopPass();
  EXPECT_EQ(vxMenuTextBuffer(), nullptr);
}

int32_t g_trackAnswer = -1;
// Takes the place of the user's choice while a popup is tracked: the id it returns counts as the
// item picked.
int32_t answer(VXPopupMenu*, const VXPoint&, bool) { return g_trackAnswer; }

TEST_F(Menus, PopupCommandReachesItThroughItsWindowUntilTheNextIdlePass) {
  auto* w = new VXWindow(VXRect(10, 10, 200, 200), 0, 0);
  w->activate();
  auto* popup = new VXPopupMenu;
  VXStaticFunctor f(choose, 5);
  popup->insertItem(-1, "Copy", "&C", &f);
  popup->insertItem(-1, "Paste", "&P", &f);
  EXPECT_GT(popup->item(1)->id, popup->item(0)->id);  // ids from a counter that only increases
  // Picks Paste. The id is copied out now because the popup no longer exists when it is used again
  // below.
  g_trackAnswer = popup->item(1)->id;
  VXPopupMenu::setTrackHook(answer);
  popup->track(w, VXPoint(5, 5), true);
  EXPECT_EQ(VXPopupMenu::trackedLast(), popup);
  app->runPass();  // the command message, then the idle pass deletes the popup
  EXPECT_EQ(g_chosen, std::vector<VXWord>{5});
  EXPECT_EQ(VXMenu::chosenLast(), 1);
  EXPECT_EQ(VXPopupMenu::trackedLast(), nullptr);
  EXPECT_FALSE(VXPopupMenu::dispatchTracked(g_trackAnswer));
  // The hook is global and outlasts the fixture, so it is removed here to keep it from answering
  // for later popups.
  VXPopupMenu::setTrackHook(nullptr);
  delete w;
}

TEST_F(Menus, APopupDeletedBeforeItsIdlePassLeavesNothingBehind) {
  // Here the ids come from the spec: 7 is kept as given and -1 makes a separator. The caption of
  // 80 characters is cut to 64.
  auto* popup = new VXPopupMenu(VXMenuSpec{"", 0, {{std::string(80, 'x'), 7, {}}, {"", -1, {}}}});
  EXPECT_EQ(popup->caption(0).size(), 64u);
  EXPECT_EQ(popup->item(0)->id, 7);
  EXPECT_EQ(popup->item(1)->kind, kVXMenuSeparator);
  popup->track(nullptr, VXPoint(0, 0), false);
  int32_t tasks = app->idleList().count();
  delete popup;  // before the idle pass: the tracked pointer and the deletion go with it
  EXPECT_EQ(VXPopupMenu::trackedLast(), nullptr);
  EXPECT_EQ(app->idleList().count(), tasks - 1);
  // A pass after the deletion shows that no task is left that would touch the popup again.
  app->runPass();
}

}  // namespace
