// VXMenu and VXMenuBar: drop-down menus whose items invoke functors, and the
// bar of the frame window. There are no native menus: the model keeps the
// captions, check marks and enabled states, and commands reach the items
// through the frame (bar menus) by command id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/VXFunctor.h"
#include "platform/core/VXList.h"

class VXMenuBar;
class VXMenu;

// "&" before the first occurrence of the mnemonic's second character (the
// mnemonic text is written "&x"); a shorter mnemonic, or a character the text
// does not hold, gives the text unchanged.
std::string insertMnemonic(const std::string& text, const std::string& mnemonic);

// A menu as a platform menu describes it (what a "MENU" resource holds):
// command id -1 marks a separator, children make a sub-menu.
struct VXMenuSpec {
  std::string caption;
  int32_t id = 0;
  std::vector<VXMenuSpec> children;
};

enum VXMenuItemKind : int32_t { kVXMenuCommand = 0, kVXMenuSeparator = -1, kVXMenuSubMenu = -2 };

struct VXMenuItem {
  int32_t kind = kVXMenuCommand;
  int32_t id = 0;
  VXFunctorHolder functor;
  VXMenu* subMenu = nullptr;  // owned, kind -2
  std::string caption;
  bool checked = false;
  bool enabled = true;
};

class VXMenu {
 public:
  VXMenu(const std::string& caption, const std::string& mnemonic);
  explicit VXMenu(const VXMenuSpec& spec);  // recursively, captions and ids as given
  virtual ~VXMenu();
  VXMenu(const VXMenu&) = delete;
  VXMenu& operator=(const VXMenu&) = delete;

  // Before the menu opens: the refresh functor's bound call, so its handler
  // can set the items' states.
  virtual void refresh() { refresh_.invokeBound(); }
  void setRefreshHandler(const VXFunctor* f) { refresh_.set(f); }

  // Items; a position outside 0..count appends. Captions get their mnemonic marked.
  void insertItem(int32_t position, const std::string& caption, const std::string& mnemonic, const VXFunctor* f);
  void insertSeparator(int32_t position);
  void insertSubMenu(int32_t position, VXMenu* subMenu);   // takes ownership
  void removeItem(int32_t position);
  void setCaption(int32_t position, const std::string& caption);  // keeps check mark and state
  std::string caption(int32_t position) const;                    // "" outside
  int32_t count() const { return items_.count(); }
  const VXMenuItem* item(int32_t position) const;
  const std::string& title() const { return title_; }

  // Command items only; an index outside 0..count-1 does nothing (false).
  void check(int32_t index, bool on);
  bool isChecked(int32_t index) const;
  void enable(int32_t index, bool on);
  bool isEnabled(int32_t index) const;

  // Offers a command to the items (sub-menus included); true when one took it.
  bool dispatchCommand(int32_t commandId);
  static int32_t chosenLast();   // index of the item chosen last (-1: none yet)

  VXMenuBar* bar() const { return bar_; }
  VXMenu* parentMenu() const { return parent_; }

 protected:
  VXMenu(const VXMenuSpec& spec, size_t captionLimit);
  // Command ids of inserted items come from one counter that only increases
  // (the application's bar renumbers its own).
  static int32_t nextItemId();
  VXMenuItem* itemAt(int32_t position) const;
  void insertRecord(int32_t position, VXMenuItem* record);
  void build(const VXMenuSpec& spec, size_t captionLimit);

 private:
  friend class VXMenuBar;
  friend struct VXMenuModule;
  void itemsChanged();
  void forgetSubMenu(VXMenu* subMenu);

  VXList<VXMenuItem> items_;
  VXFunctorHolder refresh_;
  std::string title_;
  VXMenuBar* bar_ = nullptr;   // the bar that shows this menu
  VXMenu* parent_ = nullptr;   // the menu whose sub-menu item owns this one
  bool enabledInBar_ = true;
};

class VXMenuBar {
 public:
  VXMenuBar();
  ~VXMenuBar();   // deletes its menus; the application's bar is replaced by a new empty one
  VXMenuBar(const VXMenuBar&) = delete;
  VXMenuBar& operator=(const VXMenuBar&) = delete;

  void addMenu(VXMenu* menu, int32_t position);   // takes ownership; renumbers
  void removeMenu(int32_t position);              // deletes it
  void enableMenu(int32_t position, bool on);
  bool isMenuEnabled(int32_t position) const;
  int32_t menuCount() const { return menus_.count(); }
  VXMenu* menu(int32_t position) const;

  bool dispatchCommand(int32_t commandId);
  void refresh();
  void renumber();        // the application's bar only: command ids 0, 1, 2, ...
  int32_t redraws() const { return redraws_; }   // how often the bar was redrawn
  bool isShown() const;   // shown in the frame (not in display modes 3 and 5)

  static const VXList<VXMenuBar>& allBars();
  // The bar the application made for itself (the global current bar), or null.
  static VXMenuBar* own();

 private:
  friend class VXMenu;
  friend struct VXMenuModule;
  void detach(VXMenu* menu);
  void redraw() { ++redraws_; }
  static void renumberMenu(VXMenu* menu, int32_t& next);

  VXList<VXMenu> menus_;
  int32_t redraws_ = 0;
  bool dying_ = false;
};

// The menu module's text buffer (256 bytes), present from the module start
// pass to the stop pass; null outside it.
char* vxMenuTextBuffer();

// The frame's system menu as the application last built it.
const VXMenu* vxFrameSystemMenu();

// Installs the menu module's hooks into the application and the module table
// (app/ and test fixtures call it; nothing installs it by itself).
bool vxInstallMenus();
