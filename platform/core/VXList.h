// VXList: the engine's doubly linked list of item pointers, with optional
// ordered insertion and traversals that survive removal and insertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using VXWord = std::uintptr_t;  // one argument word: an integer or a pointer

template <class T>
struct VXListNode {
  explicit VXListNode(T* i) : item(i) {}
  T* item;
  VXListNode* prev = nullptr;
  VXListNode* next = nullptr;
};

template <class T>
class VXListLocator;

// How VXList::apply calls each item.
enum VXListApplyMethodSelector : int32_t {
  kApplyMethod = 0,           // item->method()
  kApplyMethodWithArg = 1,    // item->method(arg)
  kApplyFunction = 2,         // function(item)
  kApplyFunctionWithArg = 3,  // function(item, arg)
};

template <class T>
class VXList {
 public:
  using Node = VXListNode<T>;
  using Comparator = int32_t (*)(T* existing, T* added);
  using Method = int32_t (T::*)();
  using MethodWithArg = int32_t (T::*)(VXWord);
  using Function = int32_t (*)(T*);
  using FunctionWithArg = int32_t (*)(T*, VXWord);

  // Non-zero when an existing item may stay before a new one; null = unordered.
  Comparator comparator = nullptr;

  VXList() = default;
  VXList(const VXList&) = delete;
  VXList& operator=(const VXList&) = delete;
  ~VXList() {
    freeNodes(detachAll());
    freeNodes(spare_);
  }

  void add(T* item) {
    if (!item) return;
    if (count_ == 0) return insertFirst(item);
    if (!comparator) return append(item);
    for (Node* n = last_; n && n->item; n = n->prev) {
      if (comparator(n->item, item)) {
        if (n->next) linkBetween(n, item);
        else append(item);
        return;
      }
    }
    prepend(item);
  }

  void insertFirst(T* item) {
    Node* n = makeNode(item);
    first_ = last_ = n;
    count_ = 1;
  }

  // On an empty list both ends insert the first node.
  void append(T* item) {
    if (count_ == 0) return insertFirst(item);
    Node* n = makeNode(item);
    n->prev = last_;
    last_->next = n;
    last_ = n;
    ++count_;
    for (int k = 0; k <= depth_; ++k)
      if (!slot(k)) slot(k) = n;
  }

  void prepend(T* item) {
    if (count_ == 0) return insertFirst(item);
    Node* n = makeNode(item);
    n->next = first_;
    first_->prev = n;
    first_ = n;
    ++count_;
  }

  T* remove(T* item) {
    for (Node* n = first_; n; n = n->next)
      if (n->item == item) return unlink(n);
    return nullptr;
  }

  int32_t contains(T* item) const {
    for (Node* n = first_; n; n = n->next)
      if (n->item == item) return 1;
    return 0;
  }

  int32_t count() const { return count_; }
  T* lastItem() const { return last_ ? last_->item : nullptr; }
  T* firstItem() const { return first_ ? first_->item : nullptr; }
  Node* firstNode() const { return first_; }
  Node* lastNode() const { return last_; }
  int32_t depth() const { return depth_; }

  // Empties the list first, then frees the nodes (deleting the items when
  // asked), so an item destructor that removes itself finds nothing. Running
  // traversals end after the item they are visiting.
  void clear(int32_t deleteItems) {
    if (count_ == 0) return;
    Node* n = detachAll();
    for (int k = 0; k <= depth_; ++k) slot(k) = nullptr;
    while (n) {
      Node* next = n->next;
      if (deleteItems) delete n->item;
      delete n;
      n = next;
    }
  }

  // Calls f(item) on every item, first to last. The called code may remove
  // or insert items and may start further traversals of this list.
  template <class F>
  void forEach(F&& f) {
    if (count_ == 0) return;
    int k = ++depth_;
    if (k >= kInlineSlots && static_cast<size_t>(k - kInlineSlots) >= extraSlots_.size())
      extraSlots_.push_back(nullptr);
    Node* cur = first_;
    while (cur) {
      slot(k) = cur->next;
      f(cur->item);
      cur = slot(k);
    }
    --depth_;
  }

  void apply(int32_t selector, Method m, MethodWithArg ma, Function fn, FunctionWithArg fa, VXWord arg) {
    forEach([&](T* item) {
      switch (selector) {
        case kApplyMethod: if (m) (item->*m)(); break;
        case kApplyMethodWithArg: if (ma) (item->*ma)(arg); break;
        case kApplyFunction: if (fn) fn(item); break;
        case kApplyFunctionWithArg: if (fa) fa(item, arg); break;
        default: break;
      }
    });
  }

  T* findFirst(int32_t kind, Method m, MethodWithArg ma, FunctionWithArg fa, VXWord arg) const {
    for (Node* n = first_; n; n = n->next)
      if (test(n->item, kind, m, ma, fa, arg)) return n->item;
    return nullptr;
  }

  T* findLast(int32_t kind, Method m, MethodWithArg ma, FunctionWithArg fa, VXWord arg) const {
    for (Node* n = last_; n; n = n->prev)
      if (test(n->item, kind, m, ma, fa, arg)) return n->item;
    return nullptr;
  }

 private:
  friend class VXListLocator<T>;
  static constexpr int kInlineSlots = 3;

  Node*& slot(int k) { return k < kInlineSlots ? slots_[k] : extraSlots_[k - kInlineSlots]; }

  static bool test(T* item, int32_t kind, Method m, MethodWithArg ma, FunctionWithArg fa, VXWord arg) {
    switch (kind) {
      case 0: return m && (item->*m)() != 0;
      case 1: return ma && (item->*ma)(arg) != 0;
      case 2: return fa && fa(item, arg) != 0;
      default: return false;
    }
  }

  // Inserts a node between n and its successor (which must exist).
  Node* linkBetween(Node* n, T* item) {
    Node* succ = n->next;
    Node* added = makeNode(item);
    added->prev = n;
    added->next = succ;
    n->next = added;
    succ->prev = added;
    ++count_;
    for (int k = 0; k <= depth_; ++k)
      if (slot(k) == succ) slot(k) = added;
    return added;
  }

  T* unlink(Node* n) {
    if (n->prev) n->prev->next = n->next; else first_ = n->next;
    if (n->next) n->next->prev = n->prev; else last_ = n->prev;
    --count_;
    for (int k = 0; k <= depth_; ++k)
      if (slot(k) == n) slot(k) = n->next;
    T* item = n->item;
    releaseNode(n);
    return item;
  }

  Node* detachAll() {
    Node* n = first_;
    first_ = last_ = nullptr;
    count_ = 0;
    return n;
  }

  // Nodes of removed items are kept for the next additions (up to 64), so a
  // list that comes and goes around the same size allocates nothing.
  static constexpr int32_t kMaxSpare = 64;
  Node* makeNode(T* item) {
    if (!spare_) return new Node(item);
    Node* n = spare_;
    spare_ = n->next;
    --spareCount_;
    n->item = item;
    n->prev = n->next = nullptr;
    return n;
  }
  void releaseNode(Node* n) {
    if (spareCount_ >= kMaxSpare) {
      delete n;
      return;
    }
    n->item = nullptr;
    n->prev = nullptr;
    n->next = spare_;
    spare_ = n;
    ++spareCount_;
  }

  static void freeNodes(Node* n) {
    while (n) {
      Node* next = n->next;
      delete n;
      n = next;
    }
  }

  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* slots_[kInlineSlots] = {nullptr, nullptr, nullptr};
  std::vector<Node*> extraSlots_;  // traversals nested deeper than three
  Node* spare_ = nullptr;
  int32_t spareCount_ = 0;
  int32_t depth_ = -1;
  int32_t count_ = 0;
};

// A cursor over a list; a plain value the list does not track.
template <class T>
class VXListLocator {
 public:
  using Node = VXListNode<T>;
  VXListLocator() = default;
  explicit VXListLocator(VXList<T>& list) : node_(list.first_), list_(&list) {}

  Node* toFirst() { return node_ = list_ ? list_->first_ : nullptr; }
  Node* toLast() { return node_ = list_ ? list_->last_ : nullptr; }
  VXListLocator& next() { if (node_) node_ = node_->next; return *this; }
  VXListLocator& prev() { if (node_) node_ = node_->prev; return *this; }
  void advance(int n) { while (n-- > 0) next(); }
  VXListLocator postIncrement() { VXListLocator copy = *this; next(); return copy; }

  T* current() const { return node_ ? node_->item : nullptr; }
  T* currentItem() const { return current(); }
  T* get() const { return current(); }
  Node* node() const { return node_; }

  void find(T* item) {
    node_ = nullptr;
    if (!list_) return;
    for (Node* n = list_->first_; n; n = n->next)
      if (n->item == item) { node_ = n; return; }
  }

  void insertAfter(T* item) {
    if (!item || !node_) return;
    if (node_->next) return insertBetween(item);
    list_->append(item);
    node_ = list_->last_;
  }

  void insertBefore(T* item) {
    if (!item || !node_) return;
    if (node_->prev) {
      node_ = node_->prev;
      return insertBetween(item);
    }
    list_->prepend(item);
    node_ = list_->first_;
  }

  void insertBetween(T* item) { node_ = list_->linkBetween(node_, item); }

  T* removeCurrent() {
    if (!node_) return nullptr;
    Node* n = node_;
    node_ = n->next;
    return list_->unlink(n);
  }

 private:
  Node* node_ = nullptr;
  VXList<T>* list_ = nullptr;
};
