// RBackPack: building, opening, closing, adding, the pages, the items
// carried out, and the script members.
#include "activities/backpack/RBackPack.h"

#include <algorithm>
#include <string>

#include "activities/puzzle/KitField.h"
#include "activities/puzzle/RHotSpot.h"
#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"
#include "engine/stage/VXAnimation.h"
#include "engine/stage/VXTrinketWindow.h"
#include "engine/stock/RText.h"
#include "game/LocationCodes.h"
#include "game/RWorldPort.h"

namespace {

constexpr int32_t kAtRegistration = 11111;
constexpr int32_t kBackpackCursor = 4061, kTabCursor = 4062, kItemCursor = 4064, kDragCursor = 4065;
constexpr int32_t kOpenSound = 2000, kPageSound = 2001, kCloseSound = 2002, kAddSound = 2161;
constexpr int32_t kPickUpSound = 2151, kDropSound = 2152;

// One level's resource ids, each paired with the tag its animation is filed under as a child. Row
// 0 is level 1. No tag occurs twice in the table, because getTrinket() finds a child by its tag
// alone.
struct LevelRow {
  int32_t open, openTag, page, pageTag, close, closeTag;
};
// Levels 2 and 3 both open with 2002.
constexpr LevelRow kLevelRows[RBackPack::kLevels] = {
    {2000, 1, 2004, 2, 2008, 3},
    {2002, 4, 2005, 5, 2009, 6},
    {2002, 7, 2006, 8, 2010, 9},
    {2003, 10, 2007, 11, 2011, 12},
};

// The level whose page shows the item, its offset from the backpack's own position, and the id of
// its add animation. An id of 0 means there is none, as for items 5 and 6.
struct ItemRow {
  int32_t level, dx, dy, addAnimation;
};
constexpr ItemRow kItemRows[RBackPack::kItems] = {
    {1, 55, 50, 2161}, {1, 165, 50, 2162}, {2, 55, 50, 2163}, {2, 139, 50, 2164}, {4, 77, 50, 0}, {3, 60, 45, 0},
};

// Pulls a level into 1 to 4, so 0 becomes 1 and 9 becomes 4. Any level that comes from a caller
// passes through here before it reaches level_, which keeps level_ - 1 a valid row of kLevelRows
// while the backpack is open. The value 0 stays reserved for closed.
int32_t clampLevel(int32_t level) { return std::clamp(level, 1, RBackPack::kLevels); }

VXAnimation* loadAnimation(int32_t id) {
  // Null stands for "no such animation", so the result has to be tested before use.
  if (!VXAnimation::loaderHook || id == 0) return nullptr;
  return VXAnimation::create(VXAnimation::loaderHook(id), kAtRegistration, kAtRegistration,
                             VXTrinketWindow::defaultWindow);
}

}  // namespace

// The hooks are static and serve every backpack. They stay null until they are set, so each use
// tests them first.
VXCursor* (*RBackPack::cursorLookup_)(int32_t) = nullptr;
int32_t (*RBackPack::playSound_)(int32_t, const VXFunctor*, int32_t) = nullptr;
void (*RBackPack::stopSound_)(int32_t) = nullptr;
// Where the item graphic lay when it was pressed: onItemPress() writes it and onItemDrop() reads
// it.
VXPoint RBackPack::carriedHome_;

RBackPack::RBackPack() : VXMultiTrinket(VXTrinketWindow::defaultWindow, 2), port_(std::make_unique<RWorldPort>()) {
  port_->registerBindings();
  corralled = 1;
  if (VXTrinketWindow* w = window()) {
    VXRect frame;
    w->frameRect(frame);
    // The corral is the visible part of the stage in stage coordinates. With a 640 by 480 frame
    // scrolled to (100, 0) it runs from (100, 0) to (740, 480).
    corral = VXRect(w->scrollX(), w->scrollY(), w->scrollX() + frame.width(), w->scrollY() + frame.height());
  }
}

// The hot spot and the item objects are never handed to addTrinket(), so they are deleted here.
// Parts that were not made are null, which delete accepts.
RBackPack::~RBackPack() {
  delete closeHotSpot_;
  for (Item& item : items_)
    for (VXTrinket* t : item.parts()) delete t;
}

std::array<VXTrinket*, 4> RBackPack::Item::parts() const {
  return {stackGraphic, itemGraphic, addAnimation, countLabel};
}

VXAnimation* RBackPack::itemGraphic(int32_t item) const {
  return item >= 1 && item <= kItems ? items_[item - 1].itemGraphic : nullptr;
}

RText* RBackPack::countLabel(int32_t item) const {
  return item >= 1 && item <= kItems ? items_[item - 1].countLabel : nullptr;
}

// --- The world port -----------------------------------------------------------

int32_t RBackPack::worldCount(int32_t item) {
  // The argument list is shared and static, so it is emptied first; the item number must be the
  // only argument the property sees.
  RArgList::clear();
  RArgList::push(std::to_string(item));
  std::optional<std::string> value = port_->getProperty("backpackItemCount");
  // A property that gives no value counts as none held.
  return value ? vxTextInt(value->c_str()) : 0;
}

void RBackPack::tellWorld(const char* method, int32_t item) { port_->callMethod(method, std::to_string(item)); }

// --- Building -----------------------------------------------------------------

void RBackPack::giveCursors(VXTrinket* t, int32_t cursorId, int32_t dragId) {
  if (!cursorLookup_ || !t) return;
  t->cursor = cursorLookup_(cursorId);
  t->dragCursor = cursorLookup_(dragId);
}

// Runs once, from the first open(), after the z is set and before the move to the requested place.
// Objects are laid out relative to the current x(), y() and z(), and later moves reach the item
// objects through offset().
void RBackPack::build() {
  if (cursorLookup_) {
    setCursor(cursorLookup_(kBackpackCursor));
    setDragCursor(cursorLookup_(kDragCursor));
    if (VXTrinketWindow* w = window()) w->hoverTestAtMouse();
  }
  // Without a loader neither the level animations nor the items are made. The null tests in the
  // other methods let opening, closing and counting go on without them.
  if (!VXAnimation::loaderHook) return;
  for (int32_t row = 0; row < kLevels; ++row) {
    const LevelRow& r = kLevelRows[row];
    if (VXAnimation* open = loadAnimation(r.open)) {
      addTrinket(open, 0, r.openTag, true);
      open->hide();
      // The functor carries the animation's own address, which onAnimationEnd() compares with
      // running_.
      VXMemberFunctor<RBackPack> done(this, &RBackPack::onAnimationEnd, reinterpret_cast<VXWord>(open));
      open->pausedHandler.set(&done);
      open->waitForSounds = 0;
    }
    if (VXAnimation* page = loadAnimation(r.page)) {
      addTrinket(page, 1, r.pageTag, true);
      page->hide();
      // The functors carry the level counted from 1, so the handlers subtract 1 to find the row.
      VXMemberFunctor<RBackPack> press(this, &RBackPack::onPagePress, static_cast<VXWord>(row + 1));
      VXMemberFunctor<RBackPack> release(this, &RBackPack::onPageRelease, static_cast<VXWord>(row + 1));
      page->mouseDownHook.set(&press);
      page->doubleClickHook.set(&press);
      page->mouseUpHook.set(&release);
      giveCursors(page, kTabCursor, kTabCursor);
    }
    if (VXAnimation* close = loadAnimation(r.close)) {
      addTrinket(close, 0, r.closeTag, true);
      close->hide();
      VXMemberFunctor<RBackPack> done(this, &RBackPack::onAnimationEnd, reinterpret_cast<VXWord>(close));
      close->pausedHandler.set(&done);
      close->waitForSounds = 0;
    }
  }
  for (int32_t i = 0; i < kItems; ++i) buildItem(i);
}

// Makes two copies of the same graphic at the same spot. The lower one, at z + 2, stands for the
// rest of the stack, and the upper one, at z + 4, is the one the player carries away. The close
// hot spot lies between them at z + 3.
void RBackPack::buildItem(int32_t index) {
  Item& item = items_[index];
  const ItemRow& row = kItemRows[index];
  const int32_t graphicId = backpackItemGraphicId(index + 1);
  const int32_t px = x() + row.dx, py = y() + row.dy;
  VXPoint labelAt(0, 0);
  if ((item.stackGraphic = loadAnimation(graphicId))) {
    VXAnimation* s = item.stackGraphic;
    s->hide();
    s->moveTo(px, py);
    s->setZ(z() + 2);
    s->setMovable(0);
    // The count label starts at the lower right corner of the stack graphic, or at (0, 0) when
    // that graphic could not be loaded.
    labelAt = VXPoint(s->bounds().right, s->bounds().bottom);
    if ((item.itemGraphic = loadAnimation(graphicId))) {
      VXAnimation* g = item.itemGraphic;
      g->hide();
      g->moveTo(px, py);
      g->setZ(z() + 4);
      VXMemberFunctor<RBackPack> press(this, &RBackPack::onItemPress, static_cast<VXWord>(index + 1));
      VXMemberFunctor<RBackPack> drop(this, &RBackPack::onItemDrop, static_cast<VXWord>(index + 1));
      g->mouseDownHook.set(&press);
      // A double click must count as a press too: the press takes one from the count and the
      // release gives one back, so a release without its press would add an item.
      g->doubleClickHook.set(&press);
      g->mouseUpHook.set(&drop);
      giveCursors(g, kItemCursor, kDragCursor);
    }
  }
  item.countLabel = new RText("0", labelAt, nullptr, 10, 0, VXTrinketWindow::defaultWindow);
  item.countLabel->setFontByName("Geneva", 1, 10);
  item.countLabel->hide();
  item.countLabel->setZ(z() + 2);
  item.countLabel->setMovable(0);
  giveCursors(item.countLabel, kBackpackCursor, kBackpackCursor);
  if (row.addAnimation && (item.addAnimation = loadAnimation(row.addAnimation))) {
    VXAnimation* a = item.addAnimation;
    a->hide();
    a->moveTo(px, py);
    VXMemberFunctor<RBackPack> done(this, &RBackPack::onAnimationEnd, reinterpret_cast<VXWord>(a));
    a->pausedHandler.set(&done);
    a->waitForSounds = 0;
    a->setZ(z() + 2);
    a->setMovable(0);
    giveCursors(a, kBackpackCursor, kBackpackCursor);
  }
}

// --- Moving -------------------------------------------------------------------

void RBackPack::offset(int32_t& dx, int32_t& dy) {
  // The base class gets dx and dy by reference and may change them, so it runs first and the parts
  // below follow by what it leaves there.
  VXMultiTrinket::offset(dx, dy);
  if (dx == 0 && dy == 0) return;
  auto follow = [&](VXTrinket* t) {
    // Each part gets its own copy of the distances, so that a change one part makes to them cannot
    // carry over to the next.
    int32_t mx = dx, my = dy;
    t->offset(mx, my);
  };
  for (Item& item : items_)
    for (VXTrinket* t : item.parts())
      if (t) follow(t);
  if (closeHotSpot_) follow(closeHotSpot_);
}

// --- Operations ---------------------------------------------------------------

void RBackPack::keepContinuation(const VXFunctor* continuation) { continuation_.set(continuation); }

// Ends an operation with the continuation if one is kept, otherwise with the event. The holder is
// not emptied here; the next open, close or add replaces its content, with null as well.
void RBackPack::report(const char* event) {
  // The continuation or a handler may delete the backpack: it runs from a
  // copy, and nothing of the backpack is touched after it.
  std::unique_ptr<VXFunctor> next(continuation_ ? continuation_.get()->clone() : nullptr);
  if (next) next->invokeBound();
  else sendEvent(event);
}

// With keep set, the handle is stored so that finishAnimation() can stop the sound. Page, pick-up
// and drop sounds pass false, which leaves the handle of the animation's sound in place.
void RBackPack::sound(int32_t id, bool keep) {
  if (!playSound_) return;
  const int32_t handle = playSound_(id, nullptr, 0);
  if (keep) soundHandle_ = handle;
}

void RBackPack::play(VXAnimation* animation, int32_t soundId, Running kind) {
  // Set before the animation starts, because onAnimationEnd() ignores any animation other than
  // running_.
  running_ = animation;
  runningKind_ = kind;
  // Played once: an animation that loops holds on its last frame at the end.
  animation->setRepeatCount(1);
  animation->setFrame(1, true);
  animation->show();
  animation->play();
  sound(soundId, true);
}

void RBackPack::stopRunning() {
  if (!running_) return;
  running_->pause();
  running_->hide();
  running_ = nullptr;
  runningKind_ = Running::None;
}

// Gets 0 before a close or add animation and 1 once an opening or an add is done. Closing does not
// set it back to 1; the next openingDone() does.
void RBackPack::setTouchyParts(int32_t touchy) {
  for (const LevelRow& r : kLevelRows)
    if (VXTrinket* page = getTrinket(r.pageTag)) page->setTouchy(touchy);
  for (Item& item : items_)
    if (item.itemGraphic) item.itemGraphic->setTouchy(touchy);
}

// An opening has three courses: a backpack already open only turns to the given level, a closed
// one plays its open animation and reports at the end, and one without that animation is open and
// reports before this returns.
void RBackPack::open(int32_t x, int32_t y, int32_t z, int32_t level, const VXFunctor* continuation) {
  // This must come before the new continuation is kept. The interrupted operation is completed
  // without a report, so its own continuation is dropped uncalled.
  finishAnimation();
  keepContinuation(continuation);
  // Already open: x, y and z are ignored and the counts are not read again.
  if (level_ != 0) {
    level_ = clampLevel(level);
    openingDone();
    report("opened");
    return;
  }
  level_ = clampLevel(level);
  // Counts are held to 0 to 99, the same upper limit addItem() keeps.
  for (int32_t i = 0; i < kItems; ++i) items_[i].count = std::clamp(worldCount(i + 1), 0, 99);
  setZ(z);
  if (!built_) {
    build();
    built_ = 1;
  }
  refreshCounts();
  moveTo(x, y);
  if (VXAnimation* a = child(kLevelRows[level_ - 1].openTag)) {
    play(a, kOpenSound, Running::Open);
    return;
  }
  openingDone();
  report("opened");
}

// Puts the backpack into its open state, whether the open animation ended, was cut short, was
// missing or was not needed. It sends no report; callers that want one send it afterwards.
void RBackPack::openingDone() {
  setTouchyParts(1);
  // The open animation stays on its last frame; an open backpack has none running.
  if (running_) running_->pause();
  running_ = nullptr;
  runningKind_ = Running::None;
  // Made at the first opening, when the backpack already stands at its place, and kept from then
  // on. With the backpack at (100, 50) it covers (231, 208) to (251, 238).
  if (!closeHotSpot_) {
    const int32_t left = this->x(), top = this->y();
    closeHotSpot_ = new RHotSpot(VXPoint(left + 131, top + 158), VXPoint(left + 151, top + 188), this->z() + 3,
                                 VXTrinketWindow::defaultWindow);
    VXMemberFunctor<RBackPack> press(this, &RBackPack::onClosePress, 0);
    closeHotSpot_->mouseDownHook.set(&press);
    closeHotSpot_->setAOCursor(kTabCursor);
  }
  // close() hides the hot spot, so each opening has to show it again, unless the script has
  // disabled it.
  closeHotSpot_->setVisible(closedHSEnabled_ ? 1 : 0);
  layout();
}

void RBackPack::close(const VXFunctor* continuation) {
  finishAnimation();
  keepContinuation(continuation);
  // A backpack that is already closed still reports, so a caller waiting for the end of the close
  // goes on.
  if (level_ == 0) {
    closingDone();
    report("closed");
    return;
  }
  setTouchyParts(0);
  if (closeHotSpot_) closeHotSpot_->hide();
  // All rows are hidden, not just the current one, since layout() shows the page tabs of every
  // level.
  for (const LevelRow& r : kLevelRows) {
    if (VXTrinket* open = getTrinket(r.openTag)) open->hide();
    if (VXTrinket* page = getTrinket(r.pageTag)) page->hide();
  }
  for (Item& item : items_)
    for (VXTrinket* t : item.parts())
      if (t) t->hide();
  // level_ still holds the open level here, because it selects the close animation; closingDone()
  // sets it to 0 only afterwards.
  if (VXAnimation* a = child(kLevelRows[level_ - 1].closeTag)) {
    play(a, kCloseSound, Running::Close);
    return;
  }
  closingDone();
  report("closed");
}

void RBackPack::closingDone() {
  stopRunning();  // nothing when none runs (a closed backpack, or no close animation)
  // Graphics and hot spot stay in place for the next opening, which reads the counts afresh from
  // the world port.
  level_ = 0;
}

void RBackPack::addItem(int32_t item, int32_t level, int32_t animate, const VXFunctor* continuation) {
  finishAnimation();
  keepContinuation(continuation);
  // The world port is told even when the backpack is closed or the item number is unknown.
  tellWorld("backpackAddItem", item);
  const bool known = item >= 1 && item <= kItems;
  if (!known) {
    // No such record: the world port was told, no count changes.
    report("itemAdded");
    return;
  }
  // Kept counting from 0 for addingDone(), which may run only when the animation ends.
  currentItem_ = item - 1;
  Item& it = items_[currentItem_];
  if (it.count < 99) ++it.count;
  if (built_) refreshCounts();
  if (level_ != 0) {
    // Turns the open backpack to the given page. The item itself appears only on the page
    // kItemRows names for it.
    if (level != level_) level_ = clampLevel(level);
    layout();
    if (animate && it.addAnimation) {
      setTouchyParts(0);
      // layout() has just shown these; they give way to the add animation, which plays at the same
      // spot, and addingDone() brings them back.
      if (it.stackGraphic) it.stackGraphic->hide();
      if (it.itemGraphic) it.itemGraphic->hide();
      play(it.addAnimation, kAddSound, Running::Add);
      return;
    }
  }
  addingDone();
  report("itemAdded");
}

void RBackPack::addingDone() {
  // While closed, nothing may be shown; the new count is enough.
  if (level_ == 0) return;
  setTouchyParts(1);
  stopRunning();
  Item& it = items_[currentItem_];
  if (it.itemGraphic) it.itemGraphic->show();
  // The stack graphic stands for the items under the top one, so a count of 1 shows only the item
  // graphic and 2 shows both.
  if (it.stackGraphic && it.count > 1) it.stackGraphic->show();
}

// Works at once, with no continuation or event, and leaves a running animation alone.
void RBackPack::removeItem(int32_t item) {
  tellWorld("backpackRemoveItem", item);
  if (item < 1 || item > kItems) return;
  Item& it = items_[item - 1];
  if (it.count > 0) --it.count;
  // Before the first opening there are no graphics to refresh.
  if (!built_) return;
  refreshCounts();
  if (level_ != 0) layout();
}

void RBackPack::finishAnimation() {
  if (!running_) return;
  if (stopSound_) stopSound_(soundHandle_);
  // Copied before the calls below, which reset runningKind_. They only settle the state; none of
  // them reports.
  const Running kind = runningKind_;
  if (kind == Running::Open) openingDone();
  else if (kind == Running::Close) closingDone();
  else addingDone();
  // An add finished while closed leaves nothing running either.
  running_ = nullptr;
  runningKind_ = Running::None;
}

void RBackPack::pauseAnimation() {
  // running_ stays set while suspended, so resumeAnimation() finds the animation and
  // finishAnimation() can still complete it.
  if (running_) running_->suspend();
}

void RBackPack::resumeAnimation() {
  if (running_) running_->resume();
}

// The animations' ends: only the one that runs now counts (the others
// pause too, on their first frame, when they are made). Each animation
// runs for one operation only: the open, the close or an item's add.
int32_t RBackPack::onAnimationEnd(VXWord animation) {
  // The address is only compared, never followed.
  if (reinterpret_cast<VXAnimation*>(animation) != running_) return 0;
  switch (runningKind_) {
    case Running::Open:
      // The state is settled before the report, since the report may delete the backpack. The same
      // order holds in the cases below.
      openingDone();
      report("opened");
      break;
    case Running::Close:
      closingDone();
      report("closed");
      break;
    case Running::Add:
      addingDone();
      report("itemAdded");
      break;
    case Running::None: break;
  }
  return 0;
}

int32_t RBackPack::onClosePress(VXWord) {
  // No continuation, so the script hears of it through the "closed" event.
  close(nullptr);
  return 0;
}

// --- Layout and counts --------------------------------------------------------

void RBackPack::layout() {
  // Derives everything shown from level_ and the counts, so callers change those first. A closed
  // backpack is left as it is.
  if (level_ < 1) return;
  for (int32_t row = 0; row < kLevels; ++row) {
    const LevelRow& r = kLevelRows[row];
    const bool current = row + 1 == level_;
    if (VXAnimation* open = child(r.openTag)) {
      if (current) {
        // Frame 5 is set directly, so turning to a page shows it open without playing the
        // animation.
        open->setFrame(5, true);
        open->show();
      } else {
        open->hide();
      }
    }
    if (VXAnimation* page = child(r.pageTag)) {
      // A page tab uses frame 3 for the current level, 1 for the others and 2 while pressed. All
      // four stay visible so that each can be clicked.
      page->setFrame(current ? 3 : 1, true);
      page->show();
    }
  }
  for (int32_t i = 0; i < kItems; ++i) {
    Item& it = items_[i];
    // On level 2, item 3 with a count of 1 shows its item graphic alone; with 2, the stack graphic
    // and the label appear as well; with 0, nothing does.
    const bool here = kItemRows[i].level == level_ && it.count > 0;
    const int32_t many = here && it.count > 1;
    if (it.itemGraphic) it.itemGraphic->setVisible(here ? 1 : 0);
    if (it.stackGraphic) it.stackGraphic->setVisible(many);
    if (it.countLabel) it.countLabel->setVisible(many);
  }
}

void RBackPack::refreshCounts() {
  for (Item& it : items_) {
    if (it.stackGraphic) {
      // Frame 1 is a single item and frame 2 stands for two or more, so a count of 7 gives frame
      // 2. There is no frame for 0, and the old one is kept.
      if (it.count > 0) it.stackGraphic->setFrame(std::min(it.count, 2), true);
      if (it.itemGraphic) it.itemGraphic->moveTo(it.stackGraphic->x(), it.stackGraphic->y());
    }
    if (it.countLabel) {
      // The place is read before the text changes and restored after it, so going from "9" to "10"
      // cannot shift the label.
      const int32_t lx = it.countLabel->x(), ly = it.countLabel->y();
      it.countLabel->setText(std::to_string(it.count).c_str());
      it.countLabel->moveTo(lx, ly);
    }
  }
}

// --- The pages and the items carried out --------------------------------------

int32_t RBackPack::onPagePress(VXWord level) {
  if (VXAnimation* page = child(kLevelRows[level - 1].pageTag)) page->setFrame(2, true);
  // The backpack must not be dragged along while a tab is held; onPageRelease() makes it movable
  // again.
  setMovable(0);
  setTracking(1, 0);
  if (cursorLookup_) setDragCursor(cursorLookup_(kTabCursor));
  return 0;
}

int32_t RBackPack::onPageRelease(VXWord level) {
  // Undone before the test below, so the backpack becomes movable again even when the page change
  // is refused.
  setMovable(1);
  setTracking(0, 0);
  if (cursorLookup_) setDragCursor(cursorLookup_(kDragCursor));
  if (running_ || level_ == 0) return 0;
  const auto l = static_cast<int32_t>(level);
  // With level 1 showing, a release on tab 3 turns to level 3 with a sound. A release on tab 1
  // only puts its frame back from 2 to 3.
  if (l != level_) {
    level_ = l;
    layout();
    sound(kPageSound, false);
  } else if (VXAnimation* page = child(kLevelRows[l - 1].pageTag)) {
    page->setFrame(3, true);
  }
  return 0;
}

int32_t RBackPack::onItemPress(VXWord item) {
  Item& it = items_[item - 1];
  if (!it.itemGraphic) return 0;
  // Must be read before the graphic is carried off, as the drop returns it here.
  carriedHome_ = VXPoint(it.itemGraphic->x(), it.itemGraphic->y());
  // While an item is carried, the count is what remains. From 3 it falls to 2 and the label reads
  // "2"; from 2 it falls to 1 and the label is hidden. The world port is not told.
  if (it.count > 0) --it.count;
  refreshCounts();
  if (it.count < 2 && it.countLabel) it.countLabel->hide();
  sound(kPickUpSound, false);
  return 0;
}

int32_t RBackPack::onItemDrop(VXWord item) {
  Item& it = items_[item - 1];
  VXAnimation* g = it.itemGraphic;
  if (!g) return 0;
  // The place and size of the drop are recorded before the graphic goes home, because the script
  // reads them in its "itemDropped" handler.
  droppedItemID_ = static_cast<int32_t>(item);
  droppedItemX_ = g->x();
  droppedItemY_ = g->y();
  droppedItemW_ = g->bounds().width();
  droppedItemH_ = g->bounds().height();
  g->moveTo(carriedHome_.x, carriedHome_.y);
  ++it.count;  // gives back the one the press took
  refreshCounts();
  if (it.count >= 2 && it.countLabel) it.countLabel->show();
  sound(kDropSound, false);
  // Sent last, when the item is already back and counted. A script that accepts the item still has
  // to call removeItem().
  sendEvent("itemDropped");
  return 0;
}

// --- Script members -----------------------------------------------------------

void RBackPack::registerBindings() {
  VXMultiTrinket::registerBindings();
  addProperty<RBackPack>("closedHSEnabled", &RBackPack::setClosedHSEnabled, &RBackPack::getClosedHSEnabled);
  const auto readOnly = [this](const char* name, int32_t RBackPack::*field) {
    KitField<RBackPack, int32_t> get(this, field, true);
    // The null setter makes the property read-only for scripts.
    addProperty(name, nullptr, &get);
  };
  readOnly("droppedItemX", &RBackPack::droppedItemX_);
  readOnly("droppedItemY", &RBackPack::droppedItemY_);
  readOnly("droppedItemW", &RBackPack::droppedItemW_);
  readOnly("droppedItemH", &RBackPack::droppedItemH_);
  readOnly("droppedItemID", &RBackPack::droppedItemID_);
  addMethod<RBackPack>("open", &RBackPack::openMethod);
  addMethod<RBackPack>("close", &RBackPack::closeMethod);
  addMethod<RBackPack>("addItem", &RBackPack::addItemMethod);
  addMethod<RBackPack>("removeItem", &RBackPack::removeItemMethod);
  for (const char* event : {"opened", "closed", "itemAdded", "itemDropped"}) addEvent(event);
}

int32_t RBackPack::setClosedHSEnabled(VXWord w) {
  // Before the first opening there is no hot spot yet; openingDone() applies the stored value
  // then.
  closedHSEnabled_ = vxTextInt(w);
  // Closing hides only the children: the backpack itself stays visible.
  if (closeHotSpot_ && isVisible()) closeHotSpot_->setVisible(closedHSEnabled_ ? 1 : 0);
  return 1;
}

int32_t RBackPack::getClosedHSEnabled(VXWord w) { return vxPutInt(w, closedHSEnabled_); }

int32_t RBackPack::openMethod() {
  // Declarators are evaluated from left to right, so the arguments are taken in the order x, y, z.
  // Written together in the call below, their order would be unspecified, which is why only the
  // last one is read there.
  const int32_t x = RArgList::nextInt(), y = RArgList::nextInt(), z = RArgList::nextInt();
  open(x, y, z, RArgList::nextInt(), nullptr);
  return 1;
}

int32_t RBackPack::closeMethod() { return close(nullptr), 1; }

int32_t RBackPack::addItemMethod() {
  // Read in sequence for the same reason as in openMethod(): item, level, then animate.
  const int32_t item = RArgList::nextInt(), level = RArgList::nextInt();
  addItem(item, level, RArgList::nextInt(), nullptr);
  return 1;
}

int32_t RBackPack::removeItemMethod() { return removeItem(RArgList::nextInt()), 1; }
