// VXMultiTrinket: the child entries, adoption and release, geometry, flags
// and the redraw step. Every pass over the children skips a child that is
// gone and drops its entry.
#include "engine/transition/VXMultiTrinket.h"

#include <vector>

#include "engine/script/VXSymbolTable.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/core/VXInput.h"

// Lets a group of trinkets act as one on the stage. Adding a child builds an entry, puts it in the
// ordered list and only then adopts the child, which hands over flags, cursors and mouse hooks and
// takes it off the display list. Removal goes through unlinkEntry, which clears the pointers to
// the entry before deleting it. Children can be destroyed from outside, so an entry's life token
// is checked before its pointer is used, and eachChild drops dead entries and leaves the refit to
// the next tick. Moves end in offset, which limits the step once and applies it to the children
// and the bounds.
VXTrinket* VXTrinketEntry::trinket() const {
  if (life.expired()) return nullptr;
  if (child) return child;
  // Looked up on each call, because the variable may have been given another object since the
  // child was added; only the adopted object counts.
  RObject* held = VXSymbolTable::global().objectAt(id, nullptr, false);
  return held && held == static_cast<RObject*>(adopted) ? adopted : nullptr;
}

// Gives 1 only when the existing offset is strictly smaller: 5 against 10 gives 1, while 5 against
// 5 and 10 against 5 give 0.
int32_t VXMultiTrinket::compareOffset(VXTrinketEntry* existing, VXTrinketEntry* added) {
  return existing->zOffset < added->zOffset;
}

VXMultiTrinket::VXMultiTrinket(VXTrinketWindow* window, int32_t precision) : VXTrinket(window, precision) {
  children_.comparator = &VXMultiTrinket::compareOffset;
}

VXMultiTrinket::VXMultiTrinket(const VXMultiTrinket& o)
    : VXTrinket(o), trackingMode(o.trackingMode), userData(o.userData), hasUserData(o.hasUserData) {
  // The list starts empty here and its comparator is not taken from the source, so it must be set
  // before the first addTrinket below.
  children_.comparator = &VXMultiTrinket::compareOffset;
  // Each child is cloned, so that the two composites never share one.
  std::vector<VXTrinketEntry*> entries;
  for (auto* n = o.children_.firstNode(); n; n = n->next) entries.push_back(n->item);
  for (VXTrinketEntry* e : entries) {
    // The source is const, so its dead entries are passed over here and not dropped, which is why
    // childOf is not used.
    VXTrinket* c = e->trinket();
    if (!c) continue;
    auto* copy = dynamic_cast<VXTrinket*>(c->clone());
    if (!copy) continue;
    if (window_) window_->displayList().remove(copy);
    // Added as owned even if the source only borrowed its child, because nobody else holds the
    // clone.
    addTrinket(copy, e->zOffset, e->tag, true);
  }
}

// Each release unlinks the first entry, so the loop ends once the list is empty.
VXMultiTrinket::~VXMultiTrinket() {
  // No refit while going: a refit would run hover tests on a dying object.
  while (VXTrinketEntry* e = children_.firstItem()) releaseEntry(e, false);
}

RObject* VXMultiTrinket::clone() const {
  auto* c = new VXMultiTrinket(*this);
  copyMembersTo(c);
  return c;
}

// ---- Entries ----

VXTrinketEntry* VXMultiTrinket::makeEntry(VXTrinket* child, int32_t zOffset, int32_t tag) {
  auto* e = new VXTrinketEntry;
  e->zOffset = zOffset;
  e->tag = tag;
  e->adopted = child;
  // The token tells later whether the adopted pointer may still be used, without touching the
  // child. The child must not be null here; both callers go through acceptsChild first.
  e->life = child->lifeToken();
  return e;
}

bool VXMultiTrinket::acceptsChild(VXTrinket* child) { return child && child != this && !entryOf(child); }

// On false the child is untouched and stays the caller's; on true with owned set, the composite
// will delete it.
bool VXMultiTrinket::addTrinket(VXTrinket* child, int32_t zOffset, int32_t tag, bool owned) {
  if (!acceptsChild(child)) return false;
  VXTrinketEntry* e = makeEntry(child, zOffset, tag);
  e->child = child;
  children_.add(e);
  if (!owned) borrowed_.add(e);
  // Comes after the entry is in the list, since adopt refits bounds and precision over the whole
  // list and must count the new child.
  adopt(child);
  return true;
}

bool VXMultiTrinket::addTrinketById(VXObjectID id, int32_t zOffset, int32_t tag) {
  // An object that is not a trinket becomes null in the cast and is then refused by acceptsChild.
  auto* child = dynamic_cast<VXTrinket*>(VXSymbolTable::global().objectAt(id, nullptr, false));
  if (!acceptsChild(child)) return false;
  VXTrinketEntry* e = makeEntry(child, zOffset, tag);
  e->id = id;
  children_.add(e);
  // An entry held by identifier is always borrowed, so releaseEntry never deletes the object a
  // variable holds.
  borrowed_.add(e);
  adopt(child);
  return true;
}

void VXMultiTrinket::adopt(VXTrinket* c) {
  c->setAttribute(4, visible_);
  c->setAttribute(7, touchy_);
  c->setAttribute(5, movable_);
  c->corral = corral;
  c->corralled = corralled;
  VXMemberFunctor<VXMultiTrinket> down(this, &VXMultiTrinket::ownMouseDown), up(this, &VXMultiTrinket::ownMouseUp),
      move(this, &VXMultiTrinket::ownMouseMove), dbl(this, &VXMultiTrinket::ownDoubleClick);
  c->mouseDownHook.set(&down);
  c->mouseUpHook.set(&up);
  c->mouseMoveHook.set(&move);
  c->doubleClickHook.set(&dbl);
  fitToChildren(true);
  recomputePrecision();
  c->cursor = cursor;
  c->dragCursor = dragCursor;
  // Off the display list before the hover test, so that the composite, not
  // the child, is what the stage finds under the mouse.
  if (window_) {
    window_->displayList().remove(c);
    // The stage must not go on treating the child as hovered once it has left the display list.
    if (VXTrinketWindow::hoveredTrinket == c) VXTrinketWindow::hoveredTrinket = nullptr;
    window_->hoverTest(mouseNow(), 1);
  }
}

// After a null result the entry has been deleted, so the caller must not use it again.
VXTrinket* VXMultiTrinket::childOf(VXTrinketEntry* e) {
  VXTrinket* c = e->trinket();
  if (!c) dropEntry(e);
  return c;
}

// Unlinks and deletes an entry; whether it was borrowed.
bool VXMultiTrinket::unlinkEntry(VXTrinketEntry* e) {
  // Has to be read before the entry leaves borrowed_, as it decides whether the child is given
  // back or deleted.
  bool borrowed = borrowed_.contains(e);
  children_.remove(e);
  borrowed_.remove(e);
  // pressed_ and hovered_ are plain pointers to entries and would dangle after the delete below.
  if (pressed_ == e) pressed_ = nullptr;
  if (hovered_ == e) hovered_ = nullptr;
  delete e;
  return borrowed;
}

// A borrowed child loses the hooks that led to the composite and goes back
// to the stage's display list.
void VXMultiTrinket::giveBack(VXTrinket* c) {
  c->mouseDownHook.set(nullptr);
  c->mouseUpHook.set(nullptr);
  c->mouseMoveHook.set(nullptr);
  c->doubleClickHook.set(nullptr);
  if (window_ && !window_->displayList().contains(c)) window_->displayList().add(c);
}

void VXMultiTrinket::dropEntry(VXTrinketEntry* e) {
  // A child still alive (its variable now holds another object) is given back.
  VXTrinket* alive = e->life.expired() ? nullptr : e->adopted;
  bool borrowed = unlinkEntry(e);
  // Drops happen inside hit tests and other passes, where a refit (which
  // runs a hover test) must not; the next tick refits.
  refitPending_ = true;
  // Only an entry held by identifier can be dropped while its child lives, and such entries are
  // borrowed, so no owned child is lost here.
  if (alive && borrowed) giveBack(alive);
}

void VXMultiTrinket::releaseEntry(VXTrinketEntry* e, bool refit) {
  // Resolved first, because unlinkEntry deletes the entry. A child already destroyed gives null,
  // and the delete below then does nothing.
  VXTrinket* c = e->trinket();
  bool borrowed = unlinkEntry(e);
  if (c && borrowed) giveBack(c);
  else delete c;
  if (refit) {
    fitToChildren(true);
    recomputePrecision();
  }
}

// The life token is tested before the addresses are compared, because a new trinket may be
// allocated where a destroyed child used to be.
VXTrinketEntry* VXMultiTrinket::entryOf(VXTrinket* child) {
  if (!child) return nullptr;
  for (auto* n = children_.firstNode(); n; n = n->next)
    if (!n->item->life.expired() && n->item->adopted == child) return n->item;
  return nullptr;
}

bool VXMultiTrinket::isBorrowed(VXTrinket* child) {
  VXTrinketEntry* e = entryOf(child);
  return e && borrowed_.contains(e);
}

VXTrinket* VXMultiTrinket::getTrinket(int32_t tag) {
  VXTrinket* found = nullptr;
  eachChild([&](VXTrinketEntry* e, VXTrinket* c) {
    if (!found && e->tag == tag) found = c;
  });
  return found;
}

// An unknown tag also gives 0, so the result alone does not show that the tag exists.
int32_t VXMultiTrinket::trinketOffsetZ(int32_t tag) {
  for (auto* n = children_.firstNode(); n; n = n->next)
    if (n->item->tag == tag) return n->item->zOffset;
  return 0;
}

int32_t VXMultiTrinket::trinketOffsetZ(VXTrinket* child) {
  VXTrinketEntry* e = entryOf(child);
  return e ? e->zOffset : 0;
}

void VXMultiTrinket::setTrinketOffsetZ(int32_t tag, int32_t zOffset) {
  // Collected first, since removing and adding entries would disturb a walk over the same list.
  std::vector<VXTrinketEntry*> tagged;
  for (auto* n = children_.firstNode(); n; n = n->next)
    if (n->item->tag == tag) tagged.push_back(n->item);
  for (VXTrinketEntry* e : tagged) {
    // Taken out before its offset changes and added again afterwards, so that the comparator
    // places it by the new value.
    children_.remove(e);
    e->zOffset = zOffset;
    children_.add(e);
    if (VXTrinket* c = childOf(e)) c->setAttribute(3, z_ + zOffset);
  }
}

void VXMultiTrinket::removeTrinket(VXTrinket* child) {
  if (VXTrinketEntry* e = entryOf(child)) releaseEntry(e, true);
}

void VXMultiTrinket::removeTrinkets(int32_t tag) {
  // The search starts over after each release, because deleting a child or refitting may change
  // the list.
  for (;;) {
    VXTrinketEntry* found = nullptr;
    for (auto* n = children_.firstNode(); n && !found; n = n->next)
      if (n->item->tag == tag) found = n->item;
    if (!found) return;
    releaseEntry(found, true);
  }
}

void VXMultiTrinket::removeAllTrinkets() {
  while (VXTrinketEntry* e = children_.firstItem()) releaseEntry(e, true);
}

// Empty children are left out, so they cannot stretch the union; with no other child the old
// bounds stay. Children (0, 0, 10, 10) and (20, 5, 30, 40) give (0, 0, 30, 40).
void VXMultiTrinket::fitToChildren(bool flag) {
  if (!flag) return;
  VXRect all;
  bool any = false;
  eachChild([&](VXTrinketEntry*, VXTrinket* c) {
    const VXRect& b = c->bounds();
    if (b.isEmpty()) return;
    if (!any) all = b;
    else all.unionWith(all, b);
    any = true;
  });
  if (any) setBoundsRect(all);
}

void VXMultiTrinket::recomputePrecision() {
  int32_t lowest = -1;
  eachChild([&](VXTrinketEntry*, VXTrinket* c) {
    // Limited to 0 to 2 before comparing; children with 5 and 1 count as 2 and 1, and the
    // composite takes 1.
    int32_t p = c->dirtyPrecision <= 0 ? 0 : (c->dirtyPrecision == 1 ? 1 : 2);
    if (lowest < 0 || p < lowest) lowest = p;
  });
  if (lowest >= 0) dirtyPrecision = lowest;
}

void VXMultiTrinket::setCursor(VXCursor* c) {
  cursor = c;
  eachChild([&](VXTrinketEntry*, VXTrinket* child) { child->cursor = c; });
  if (window_) window_->hoverTest(mouseNow(), 0);
}

void VXMultiTrinket::setDragCursor(VXCursor* c) {
  dragCursor = c;
  eachChild([&](VXTrinketEntry*, VXTrinket* child) { child->dragCursor = c; });
}

// ---- Geometry and flags ----

void VXMultiTrinket::setAttribute(int32_t code, int32_t a, int32_t b) {
  // Positions move the children by the same offset, whichever way they arrive
  // (setX, setY and moveTo through a plain trinket pointer end up here).
  if (code == 0) return setX(a);
  if (code == 1) return setY(a);
  if (code == 2) return moveTo(a, b);
  VXTrinket::setAttribute(code, a, b);
  eachChild([&](VXTrinketEntry* e, VXTrinket* c) {
    // A composite set to z 100 gives a child with offset 3 the value 103.
    if (code == 3) c->setAttribute(3, e->zOffset + a);
    else c->setAttribute(code, a, b);
  });
}

// The reference is to a member that each call clears and rebuilds, so a caller that needs the old
// region must copy it.
VXRegion& VXMultiTrinket::region() {
  region_.clear();
  eachChild([&](VXTrinketEntry*, VXTrinket* c) { region_.unite(c->region()); });
  return region_;
}

// A point inside the composite's bounds but between its children is no hit.
bool VXMultiTrinket::hitTest(const VXPoint& p) {
  bool hit = false;
  eachChild([&](VXTrinketEntry*, VXTrinket* c) {
    if (!hit && c->isTouchy() && c->isVisible() && c->hitTest(p)) hit = true;
  });
  return hit;
}

void VXMultiTrinket::setX(int32_t x) {
  int32_t dx = x - this->x(), dy = 0;
  offset(dx, dy);
}

void VXMultiTrinket::setY(int32_t y) {
  int32_t dx = 0, dy = y - this->y();
  offset(dx, dy);
}

void VXMultiTrinket::moveTo(int32_t x, int32_t y) {
  // Subtracted in 64 bits, since the difference of two 32-bit positions may not fit in 32.
  auto dx = static_cast<int32_t>(int64_t{vxPosition(x)} - this->x());
  auto dy = static_cast<int32_t>(int64_t{vxPosition(y)} - this->y());
  offset(dx, dy);
}

void VXMultiTrinket::offset(int32_t& dx, int32_t& dy) {
  keepWithinLimits(dx, dy);
  clampToCorral(dx, dy);
  if (dx == 0 && dy == 0) return;
  int32_t mx = dx, my = dy;
  eachChild([&](VXTrinketEntry*, VXTrinket* c) {
    // Each child gets its own copy, because offset may change its arguments and one child's limits
    // must not alter the step of the next.
    int32_t cx = mx, cy = my;
    c->offset(cx, cy);
  });
  if (bounds().isExactlyEmpty()) return;
  VXRect moved = bounds();
  moved.offset(mx, my);
  setBoundsRect(moved);
}

void VXMultiTrinket::stamp() {
  // The qualified call sets the composite's own attribute only; the override would pass it to the
  // children, which get stamp() instead.
  VXTrinket::setAttribute(6, 1);
  eachChild([](VXTrinketEntry*, VXTrinket* c) { c->stamp(); });
}

void VXMultiTrinket::unstamp() {
  VXTrinket::setAttribute(6, 0);
  eachChild([](VXTrinketEntry*, VXTrinket* c) { c->unstamp(); });
}

void VXMultiTrinket::updateDirtyRegion() {
  eachChild([&](VXTrinketEntry*, VXTrinket* c) {
    // Levels the child's z with the composite's before it redraws; the order among children rests
    // on the entries' zOffset.
    if (c->z() != z_) c->setAttribute(3, z_);
    c->updateDirtyRegion();
  });
  VXTrinket::updateDirtyRegion();
}

VXPoint VXMultiTrinket::messagePoint() const {
  VXPoint p;
  currentMousePoint(p);
  return p;
}

// Without a window the buttons are not written, so the caller must initialise them.
VXPoint VXMultiTrinket::mouseNow(uint32_t* buttons) const {
  VXPoint p;
  if (window_) window_->mousePosition(p, buttons);
  return p;
}
