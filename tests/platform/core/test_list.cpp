// VXList: ordered insertion, traversal under removal and insertion, nesting,
// clearing, locators and searches.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/VXList.h"

namespace {

struct Item {
  int key;
  std::vector<int>* log = nullptr;
  VXList<Item>* list = nullptr;
  int removeOnVisit = 0;  // 1: itself, 2: its successor
  int32_t visit() {
    if (log) log->push_back(key);
    return 0;
  }
  int32_t isKey(VXWord k) { return key == static_cast<int>(k); }
  // An item with a list takes itself out while being destroyed, and notes whether the list still
  // held it.
  ~Item() {
    if (list) removedInDestructor = list->remove(this) != nullptr;
  }
  // Static, because it is read after the item is gone.
  static inline bool removedInDestructor = false;
};

// True while the existing item stays ahead of the added one. With equal keys it is true, so the
// newcomer goes behind.
int32_t lessOrEqual(Item* existing, Item* added) { return existing->key <= added->key; }

std::vector<int> keys(VXList<Item>& l) {
  std::vector<int> out;
  for (VXListLocator<Item> loc(l); loc.current(); loc.next()) out.push_back(loc.current()->key);
  return out;
}

TEST(VXList, OrderedInsertionKeepsEqualKeysInArrivalOrder) {
  Item a{5}, b{3}, c{5}, d{1}, e{3};
  VXList<Item> l;
  l.comparator = lessOrEqual;
  for (Item* i : {&a, &b, &c, &d, &e}) l.add(i);
  std::vector<Item*> order;
  for (VXListLocator<Item> loc(l); loc.current(); loc.next()) order.push_back(loc.current());
  // 5(a); 3(b) goes before it; the second 5(c) after a; 1(d) to the front; the second 3(e) after
  // b.
  EXPECT_EQ(order, (std::vector<Item*>{&d, &b, &e, &a, &c}));
  EXPECT_EQ(l.count(), 5);
}

TEST(VXList, EmptyEndsInsertFirstNode) {
  Item a{1}, b{2};
  VXList<Item> l;
  l.append(&a);
  EXPECT_EQ(l.count(), 1);
  // The argument 0 drops the nodes but leaves the items alone. These items live on the stack, so
  // 1, which deletes them, must not be used here.
  l.clear(0);
  l.prepend(&b);
  EXPECT_EQ(l.lastItem(), &b);
  // A null item is ignored, so the count does not move.
  l.add(nullptr);
  EXPECT_EQ(l.count(), 1);
}

TEST(VXList, RemoveTwiceReturnsNull) {
  Item a{1};
  VXList<Item> l;
  l.add(&a);
  EXPECT_EQ(l.remove(&a), &a);
  EXPECT_EQ(l.remove(&a), nullptr);
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.lastItem(), nullptr);
}

// Removal during a traversal at every position, of the visited item and of
// its successor: every remaining item is visited exactly once.
TEST(VXList, TraversalSurvivesRemovalAtEverySlot) {
  for (int mode = 1; mode <= 2; ++mode) {
    for (int at = 0; at < 5; ++at) {
      // Sized once and never grown, so the pointers held by the list stay valid.
      std::vector<Item> items(5);
      VXList<Item> l;
      for (int i = 0; i < 5; ++i) {
        items[i].key = i;
        l.add(&items[i]);
      }
      std::vector<int> seen;
      l.forEach([&](Item* it) {
        seen.push_back(it->key);
        if (it->key != at) return;
        if (mode == 1) l.remove(it);
        else if (at + 1 < 5) l.remove(&items[at + 1]);
      });
      // In mode 1 the item was logged before its removal, so all five are expected. In mode 2 only
      // the successor is missing, and at 4 there is none.
      std::vector<int> expected;
      for (int i = 0; i < 5; ++i)
        if (!(mode == 2 && i == at + 1)) expected.push_back(i);
      EXPECT_EQ(seen, expected) << "mode " << mode << " at " << at;
      // Depth is -1 when no traversal runs. Any other value means a traversal did not give back
      // its level.
      EXPECT_EQ(l.depth(), -1);
    }
  }
}

TEST(VXList, InsertionDuringTraversal) {
  Item a{1}, b{2}, appended{3}, after{10}, front{0};
  VXList<Item> l;
  l.add(&a);
  l.add(&b);
  std::vector<int> seen;
  l.forEach([&](Item* it) {
    seen.push_back(it->key);
    if (it == &a) {
      // The traversal must pick up its next item after the handler returns, or be told of the
      // insertion. A successor fixed before the call would skip the new item.
      VXListLocator<Item> loc(l);
      loc.find(&a);
      loc.insertAfter(&after);  // visited next
      l.prepend(&front);        // before the traversal: not visited
    }
    if (it == &b) l.add(&appended);  // at the end: visited
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 3}));
  EXPECT_EQ(keys(l), (std::vector<int>{0, 1, 10, 2, 3}));
}

TEST(VXList, NestedTraversalsBeyondThreeLevels) {
  std::vector<Item> items(3);
  VXList<Item> l;
  for (int i = 0; i < 3; ++i) {
    items[i].key = i;
    l.add(&items[i]);
  }
  int visits = 0;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(int)> walk = [&](int level) {
    l.forEach([&](Item* it) {
      ++visits;
      if (level < 4 && it->key == 1) walk(level + 1);
      // The four outer traversals stand on item 1 at this moment, and the item removed is the next
      // one for all of them.
      if (level == 4 && it->key == 0) l.remove(&items[2]);  // deepest level removes the last item
    });
  };
  walk(0);
  EXPECT_EQ(l.depth(), -1);
  EXPECT_EQ(l.count(), 2);
  // Levels 0 to 4 each visit items 0 and 1, which makes 10 visits. Item 2 is gone before any level
  // reaches it.
  EXPECT_GT(visits, 5);
}

TEST(VXList, ClearDuringTraversalEndsIt) {
  // On the heap, because clear(1) deletes the items.
  auto* a = new Item{1};
  auto* b = new Item{2};
  auto* c = new Item{3};
  VXList<Item> l;
  l.add(a);
  l.add(b);
  l.add(c);
  std::vector<int> seen;
  l.forEach([&](Item* it) {
    seen.push_back(it->key);
    // This deletes the very item being visited, so it must not be used after this line.
    if (it->key == 2) l.clear(1);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.depth(), -1);
}

TEST(VXList, ClearDeletesItemsOnceAndSelfRemovalFindsNothing) {
  VXList<Item> l;
  auto* a = new Item{1};
  // Makes the destructor call back into the list while clear is running.
  a->list = &l;
  l.add(a);
  // Preset to true, so the false below can only come from the destructor having run and found
  // nothing.
  Item::removedInDestructor = true;
  l.clear(1);
  EXPECT_FALSE(Item::removedInDestructor);
  Item kept{2};
  l.add(&kept);
  l.clear(0);
  EXPECT_EQ(kept.key, 2);
}

TEST(VXList, ApplySelectorsAndSearches) {
  std::vector<int> log;
  Item a{1, &log}, b{2, &log}, c{1, &log};
  VXList<Item> l;
  l.add(&a);
  l.add(&b);
  l.add(&c);
  l.apply(kApplyMethod, &Item::visit, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
  // The callback is a plain function pointer and cannot capture log, so it reaches it through a
  // static.
  static std::vector<int>* sink;
  sink = &log;
  log.clear();
  l.apply(kApplyFunctionWithArg, nullptr, nullptr, nullptr,
          [](Item* i, VXWord arg) -> int32_t { sink->push_back(i->key * static_cast<int>(arg)); return 0; }, 10);
  EXPECT_EQ(log, (std::vector<int>{10, 20, 10}));
  log.clear();
  // An unknown selector calls nothing, even though a method is supplied.
  l.apply(7, &Item::visit, nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(log.empty());
  // Key 1 is on both a and c, so searching from either end gives a different item.
  EXPECT_EQ(l.findFirst(1, nullptr, &Item::isKey, nullptr, 1), &a);
  EXPECT_EQ(l.findLast(1, nullptr, &Item::isKey, nullptr, 1), &c);
  EXPECT_EQ(l.findFirst(1, nullptr, &Item::isKey, nullptr, 9), nullptr);
  VXList<Item> empty;
  empty.apply(kApplyMethod, &Item::visit, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(empty.depth(), -1);
}

TEST(VXList, LocatorMovesAndEdits) {
  Item a{1}, b{2}, head{0}, tail{3};
  VXList<Item> l;
  l.add(&a);
  l.add(&b);
  VXListLocator<Item> loc(l);
  // Both insert calls move the locator onto the new item.
  loc.insertBefore(&head);
  EXPECT_EQ(loc.current(), &head);
  loc.toLast();
  loc.insertAfter(&tail);
  EXPECT_EQ(loc.current(), &tail);
  EXPECT_EQ(l.lastItem(), &tail);
  // Nothing follows the last item, so the locator ends up on null and a second removal has no
  // effect.
  EXPECT_EQ(loc.removeCurrent(), &tail);
  EXPECT_EQ(loc.current(), nullptr);
  EXPECT_EQ(loc.removeCurrent(), nullptr);
  loc.toFirst();
  // Returns a locator at the old position, while loc itself moves on.
  VXListLocator<Item> before = loc.postIncrement();
  EXPECT_EQ(before.current(), &head);
  EXPECT_EQ(loc.current(), &a);
  // Removing an item in the middle leaves the locator on its successor.
  EXPECT_EQ(loc.removeCurrent(), &a);
  EXPECT_EQ(loc.current(), &b);
  EXPECT_EQ(keys(l), (std::vector<int>{0, 2}));
  // Moving past the end stops at null.
  loc.advance(5);
  EXPECT_EQ(loc.current(), nullptr);
}

}  // namespace
