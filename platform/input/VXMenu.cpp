// Menus and the menu bar: items with functors, command ids, renumbering,
// and the menu module's hooks into the application.
#include "platform/input/VXMenu.h"

#include <memory>

#include "platform/core/VXApp.h"
#include "platform/core/VXEntry.h"

namespace {

// Holds menus as trees of item records and runs an item's functor when its command id comes back
// from the host. A bar owns its menus and a menu owns its sub-menus; whichever is deleted first
// unhooks itself from its owner, found through bar_ or parent_. Changing items climbs to the
// topmost menu and, if that hangs in the application's bar, numbers the whole bar's commands again
// from 0. VXMenuModule connects this to the application's hooks and keeps the program's own bar,
// the system menu and a text buffer.
constexpr size_t kMenuTextSize = 256;
constexpr size_t kRenumberTextLimit = 64;  // what a renumbered item keeps of its text

// The position of the last chosen item within its own menu, separators and sub-menus counted; -1
// until something is chosen.
int32_t g_chosenLast = -1;
int32_t g_nextItemId = 1;
char* g_textBuffer = nullptr;
VXMenuBar* g_ownBar = nullptr;

VXList<VXMenuBar>& bars() {
  static VXList<VXMenuBar> list;
  return list;
}

// Returns a reference to the pointer, so callers can replace or clear the menu through it.
VXMenu*& systemMenu() {
  static VXMenu* m = nullptr;
  return m;
}

bool inRange(int32_t position, int32_t count) { return position >= 0 && position < count; }

}  // namespace

// Marks the first place where the mnemonic's second character occurs, with case respected: "Save
// As" with "&A" gives "Save &As". A mnemonic that is too short or not found leaves the text as it
// is.
std::string insertMnemonic(const std::string& text, const std::string& mnemonic) {
  if (mnemonic.size() < 2) return text;
  size_t at = text.find(mnemonic[1]);
  if (at == std::string::npos) return text;
  std::string out = text;
  out.insert(at, 1, '&');
  return out;
}

char* vxMenuTextBuffer() { return g_textBuffer; }
const VXMenu* vxFrameSystemMenu() { return systemMenu(); }

// ---- VXMenu ----

VXMenu::VXMenu(const std::string& caption, const std::string& mnemonic) : title_(insertMnemonic(caption, mnemonic)) {}

// The npos limit keeps captions at their full length.
VXMenu::VXMenu(const VXMenuSpec& spec) : VXMenu(spec, std::string::npos) {}

VXMenu::VXMenu(const VXMenuSpec& spec, size_t captionLimit) : title_(spec.caption) { build(spec, captionLimit); }

// Unhooks from bar or parent first, while the items are still whole, because either call may
// renumber or search the owner's list.
VXMenu::~VXMenu() {
  if (bar_) bar_->detach(this);
  if (parent_) parent_->forgetSubMenu(this);
  for (VXListNode<VXMenuItem>* n = items_.firstNode(); n; n = n->next) {
    if (VXMenu* sub = n->item->subMenu) {
      // Without this the sub-menu's destructor would call forgetSubMenu and remove items from the
      // list being walked.
      sub->parent_ = nullptr;
      delete sub;
    }
  }
  items_.clear(1);
}

int32_t VXMenu::nextItemId() { return g_nextItemId++; }
int32_t VXMenu::chosenLast() { return g_chosenLast; }

void VXMenu::build(const VXMenuSpec& spec, size_t captionLimit) {
  for (const VXMenuSpec& c : spec.children) {
    auto* r = new VXMenuItem;
    r->caption = c.caption.substr(0, captionLimit);
    // Children decide first: an entry that has them is a sub-menu whatever its id. Of the rest, -1
    // is a separator and any other id is taken over as given.
    if (!c.children.empty()) {
      r->kind = kVXMenuSubMenu;
      // Created empty with its full title, then filled by the recursion; the limit shortens item
      // captions but not this title.
      r->subMenu = new VXMenu(VXMenuSpec{c.caption, 0, {}});
      r->subMenu->build(c, captionLimit);
      r->subMenu->parent_ = this;
    } else if (c.id == -1) {
      r->kind = kVXMenuSeparator;
    } else {
      r->id = c.id;
    }
    items_.append(r);
  }
}

// Gives null outside 0 to count - 1, which the callers use as their only range check.
VXMenuItem* VXMenu::itemAt(int32_t position) const {
  if (!inRange(position, items_.count())) return nullptr;
  VXListNode<VXMenuItem>* n = items_.firstNode();
  while (position-- > 0) n = n->next;
  return n->item;
}

const VXMenuItem* VXMenu::item(int32_t position) const { return itemAt(position); }

// Any position without an item, such as -1 or the count itself, appends.
void VXMenu::insertRecord(int32_t position, VXMenuItem* record) {
  VXMenuItem* before = itemAt(position);
  if (!before) {
    items_.append(record);
  } else {
    VXListLocator<VXMenuItem> at(items_);
    at.find(before);
    at.insertBefore(record);
  }
  itemsChanged();
}

void VXMenu::insertItem(int32_t position, const std::string& caption, const std::string& mnemonic, const VXFunctor* f) {
  auto* r = new VXMenuItem;
  // A provisional id: once the menu belongs to the application's bar, renumber replaces it.
  r->id = nextItemId();
  r->caption = insertMnemonic(caption, mnemonic);
  r->functor.set(f);
  insertRecord(position, r);
}

void VXMenu::insertSeparator(int32_t position) {
  auto* r = new VXMenuItem;
  r->kind = kVXMenuSeparator;
  insertRecord(position, r);
}

void VXMenu::insertSubMenu(int32_t position, VXMenu* subMenu) {
  // A menu has at most one owner. One that already has a bar or a parent is refused without a
  // word, and stays where it was.
  if (!subMenu || subMenu == this || subMenu->bar_ || subMenu->parent_) return;
  auto* r = new VXMenuItem;
  r->kind = kVXMenuSubMenu;
  r->caption = subMenu->title_;
  r->subMenu = subMenu;
  subMenu->parent_ = this;
  insertRecord(position, r);
}

// The record leaves the list before the sub-menu is deleted, and the cleared parent_ keeps that
// sub-menu's destructor from calling back here.
void VXMenu::removeItem(int32_t position) {
  VXMenuItem* r = itemAt(position);
  if (!r) return;
  items_.remove(r);
  if (VXMenu* sub = r->subMenu) {
    sub->parent_ = nullptr;
    delete sub;
  }
  delete r;
  itemsChanged();
}

// A sub-menu deleted on its own takes its item with it.
void VXMenu::forgetSubMenu(VXMenu* subMenu) {
  for (VXListNode<VXMenuItem>* n = items_.firstNode(); n; n = n->next) {
    if (n->item->subMenu == subMenu) {
      VXMenuItem* r = items_.remove(n->item);
      r->subMenu = nullptr;
      delete r;
      itemsChanged();
      return;
    }
  }
}

// Ids of a bar menu's new items could collide with renumbered ones.
void VXMenu::itemsChanged() {
  // Only the topmost menu can have a bar, since insertSubMenu and addMenu both refuse a menu that
  // already has an owner.
  VXMenu* top = this;
  while (top->parent_) top = top->parent_;
  if (top->bar_) top->bar_->renumber();
}

void VXMenu::setCaption(int32_t position, const std::string& caption) {
  if (VXMenuItem* r = itemAt(position)) r->caption = caption;
}

std::string VXMenu::caption(int32_t position) const {
  VXMenuItem* r = itemAt(position);
  return r ? r->caption : std::string();
}

void VXMenu::check(int32_t index, bool on) {
  VXMenuItem* r = itemAt(index);
  if (r && r->kind == kVXMenuCommand) r->checked = on;
}
bool VXMenu::isChecked(int32_t index) const {
  VXMenuItem* r = itemAt(index);
  return r && r->kind == kVXMenuCommand && r->checked;
}
void VXMenu::enable(int32_t index, bool on) {
  VXMenuItem* r = itemAt(index);
  if (r && r->kind == kVXMenuCommand) r->enabled = on;
}
bool VXMenu::isEnabled(int32_t index) const {
  VXMenuItem* r = itemAt(index);
  return r && r->kind == kVXMenuCommand && r->enabled;
}

// Searches depth first and stops at the first item with the id.
bool VXMenu::dispatchCommand(int32_t commandId) {
  int32_t index = 0;
  for (VXListNode<VXMenuItem>* n = items_.firstNode(); n; n = n->next, ++index) {
    VXMenuItem* r = n->item;
    if (r->kind == kVXMenuSubMenu) {
      if (r->subMenu && r->subMenu->dispatchCommand(commandId)) return true;
    } else if (r->kind == kVXMenuCommand && r->id == commandId) {
      // Stored before the handler runs, so the handler can ask chosenLast which item it was. For
      // an item in a sub-menu this is the position there, not that of the sub-menu.
      g_chosenLast = index;
      // The handler may delete this menu: nothing of it is touched afterwards.
      r->functor.invokeBound();
      return true;
    }
  }
  return false;
}

// ---- VXMenuBar ----

VXMenuBar::VXMenuBar() { bars().append(this); }

VXMenuBar::~VXMenuBar() {
  // Set first, so that VXMenuModule::replace can tell a bar that is going from one that stays.
  dying_ = true;
  while (VXMenu* m = menus_.firstItem()) {
    menus_.remove(m);
    // Cleared so that the menu's destructor does not call detach for a menu already taken out.
    m->bar_ = nullptr;
    delete m;
  }
  bars().remove(this);
  if (gApp && gApp->menuBar() == this) gApp->resetMenuBar();
  // Tested again here because replace may already have put a new bar in its place.
  if (g_ownBar == this) g_ownBar = nullptr;
}

const VXList<VXMenuBar>& VXMenuBar::allBars() { return bars(); }
VXMenuBar* VXMenuBar::own() { return g_ownBar; }

VXMenu* VXMenuBar::menu(int32_t position) const {
  if (!inRange(position, menus_.count())) return nullptr;
  VXListNode<VXMenu>* n = menus_.firstNode();
  while (position-- > 0) n = n->next;
  return n->item;
}

void VXMenuBar::addMenu(VXMenu* m, int32_t position) {
  if (!m || m->bar_ || m->parent_) return;
  VXMenu* before = menu(position);
  if (!before) {
    menus_.append(m);
  } else {
    VXListLocator<VXMenu> at(menus_);
    at.find(before);
    at.insertBefore(m);
  }
  // The owner must be set before renumber and redraw; from here on the bar deletes the menu.
  m->bar_ = this;
  renumber();
  redraw();
}

void VXMenuBar::removeMenu(int32_t position) {
  if (VXMenu* m = menu(position)) delete m;  // detaches itself
}

// Reached from a menu's destructor; a dying bar skips the renumbering and redrawing.
void VXMenuBar::detach(VXMenu* m) {
  menus_.remove(m);
  m->bar_ = nullptr;
  if (!dying_) {
    renumber();
    redraw();
  }
}

void VXMenuBar::enableMenu(int32_t position, bool on) {
  if (VXMenu* m = menu(position)) {
    m->enabledInBar_ = on;
    redraw();
  }
}

bool VXMenuBar::isMenuEnabled(int32_t position) const {
  VXMenu* m = menu(position);
  return m && m->enabledInBar_;
}

bool VXMenuBar::dispatchCommand(int32_t commandId) {
  for (VXListNode<VXMenu>* n = menus_.firstNode(); n; n = n->next)
    if (n->item->dispatchCommand(commandId)) return true;
  return false;
}

namespace {
// Refreshes the menu before its sub-menus and reads the count anew each round, so a refresh that
// changes the items is taken into account.
void refreshMenu(VXMenu* m) {
  m->refresh();
  for (int32_t i = 0; i < m->count(); ++i)
    if (const VXMenuItem* r = m->item(i); r && r->subMenu) refreshMenu(r->subMenu);
}

}  // namespace

void VXMenuBar::refresh() {
  for (VXListNode<VXMenu>* n = menus_.firstNode(); n; n = n->next) refreshMenu(n->item);
}

// The counter is shared through the recursion, so numbers follow reading order: Open, a sub-menu
// with two commands, then Quit get 0, 1, 2 and 3. Separators and sub-menu items take no number.
void VXMenuBar::renumberMenu(VXMenu* m, int32_t& next) {
  for (VXListNode<VXMenuItem>* n = m->items_.firstNode(); n; n = n->next) {
    VXMenuItem* r = n->item;
    if (r->kind == kVXMenuSubMenu && r->subMenu) renumberMenu(r->subMenu, next);
    if (r->kind != kVXMenuCommand) continue;
    r->id = next++;
    // The item is written again from its text as read back (64 characters at most).
    if (r->caption.size() > kRenumberTextLimit) r->caption.resize(kRenumberTextLimit);
  }
}

void VXMenuBar::renumber() {
  // Bars other than the application's keep the ids their items have.
  if (!gApp || gApp->menuBar() != this) return;
  int32_t next = 0;
  for (VXListNode<VXMenu>* n = menus_.firstNode(); n; n = n->next) renumberMenu(n->item, next);
}

bool VXMenuBar::isShown() const {
  return gApp && gApp->menuBar() == this && gApp->displayMode() != 3 && gApp->displayMode() != 5;
}

// ---- the menu module ----

struct VXMenuModule {
  // Takes the bar in use, which may be null, and returns the one to use next. With null or the own
  // bar itself a fresh own bar is made.
  static VXMenuBar* replace(VXMenuBar* old) {
    bool going = old && old->dying_;
    if (old && old != g_ownBar && !going) return old;      // a bar of the game's own stays
    if (old && old != g_ownBar && g_ownBar) return g_ownBar;  // a bar that goes: back to the own one
    VXMenuBar* previous = g_ownBar;
    // The new bar is stored before the previous one is deleted, so that destructor's test of
    // g_ownBar does not clear the new pointer.
    g_ownBar = new VXMenuBar;
    if (previous && !previous->dying_) delete previous;  // no longer the application's bar
    return g_ownBar;
  }
  // The renumbering takes effect only if gApp->menuBar() already returns this bar.
  static void install(VXMenuBar* bar) {
    bar->renumber();
    bar->refresh();
    bar->redraw();
  }
  static void destroyOwn() {
    VXMenuBar* b = g_ownBar;
    // Cleared before the delete, so own() no longer hands out a bar that is being destroyed.
    g_ownBar = nullptr;
    delete b;
    delete systemMenu();
    systemMenu() = nullptr;
  }
  static void buildSystemMenu(int32_t mode, bool minimized, const std::string& product);
  static void start() {
    // Freeing first lets start run twice without a leak; the trailing parentheses on the new
    // buffer fill it with zeros.
    delete[] g_textBuffer;
    g_textBuffer = new char[kMenuTextSize]();
  }
  static void stop() {
    delete[] g_textBuffer;
    g_textBuffer = nullptr;
  }
  static bool installHooks() {
    gAppHooks.replaceMenuBar = replace;
    gAppHooks.installMenuBar = install;
    gAppHooks.buildSystemMenu = buildSystemMenu;
    gAppHooks.destroyOwnMenuBar = destroyOwn;
    vxSetModuleHooks(VXModuleId::Menus, start, stop);
    return true;
  }
};

void VXMenuModule::buildSystemMenu(int32_t mode, bool minimized, const std::string& product) {
  // The standard items of a frame's system menu, with their system commands.
  static const VXMenuSpec standard{"", 0,
                                   {{"&Restore", 0xF120, {}},
                                    {"&Move", 0xF010, {}},
                                    {"&Size", 0xF000, {}},
                                    {"Mi&nimize", 0xF020, {}},
                                    {"Ma&ximize", 0xF030, {}},
                                    {"", -1, {}},
                                    {"&Close", 0xF060, {}}}};
  // The menu is built afresh on every call, so a pointer taken earlier from vxFrameSystemMenu no
  // longer holds.
  delete systemMenu();
  VXMenu* m = systemMenu() = new VXMenu(standard);
  // In these modes the menu exists but is empty, so vxFrameSystemMenu still returns an object.
  if (mode >= 3) {
    while (m->count() > 0) m->removeItem(0);
    return;
  }
  // Position 1 is Move, which follows Restore at 0.
  if (mode == 2 && !minimized) m->removeItem(1);
  m->insertSeparator(-1);
  auto* about = new VXMenuItem;
  // This menu has no bar, so renumber never reaches it and the id stays fixed. insertItem would
  // have drawn one from the counter instead.
  about->id = 0x200;
  about->caption = "&About " + product + "...";
  m->insertRecord(-1, about);
}

bool vxInstallMenus() { return VXMenuModule::installHooks(); }
