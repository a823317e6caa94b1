// VXSelectionModel: the state of a selection list without its picture: up to
// 99 names of up to 16 characters in ascending byte order, the highlighted
// and first visible entries, and the typed entry line with its four modes
// (0 browsing, 1 typing a listed name, 2 typing a new name held as a
// provisional entry, 3 a new entry started on purpose). Every operation
// records whether the list must be redrawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VXSelectionModel {
 public:
  static constexpr int32_t kMaxEntries = 99;
  static constexpr size_t kMaxName = 16;
  // More lines than this never show anything more; the cap keeps top + visible in range.
  static constexpr int32_t kMaxVisibleLines = 1 << 16;

  // addChar results (the script reads them in RESULT).
  enum : int32_t { kAdded = 0, kLineFull = 1, kLeadingSpace = 2, kDoubleSpace = 3, kListFullForNew = 4 };

  int32_t addChar(char key);
  void deleteChar();
  bool addListEntry(const std::string& name);  // false: the list is full
  void deleteEntry();
  bool startNewEntry();                         // false: the list is full
  void moveHighlightDown();
  void moveHighlightUp();
  void scrollListLineDown();
  void scrollListLineUp();
  void scrollListPageDown();
  void scrollListPageUp();
  void selectByPrefix(const std::string& prefix);  // the currentEntry setter
  // A click on visible line `line` (modes 0 and 1); false when it hit no entry.
  bool clickLine(int32_t line);
  bool canSelectLine(int32_t line) const;
  void setVisibleLines(int32_t n);              // values of 0 or less are ignored; capped at kMaxVisibleLines

  // Reading.
  int32_t mode() const { return mode_; }
  int32_t count() const { return static_cast<int32_t>(entries_.size()); }
  int32_t highlight() const { return highlight_; }
  int32_t top() const { return top_; }
  int32_t visibleLines() const { return visible_; }
  int32_t entryValid() const { return entryValid_; }
  int32_t deletedFlag() const { return deleted_; }
  const std::string& typed() const { return typed_; }
  const std::string& deletedName() const { return deletedName_; }
  const std::string& entry(int32_t i) const;    // "" outside the list
  const std::vector<std::string>& entries() const { return entries_; }
  std::string currentEntry() const;             // the highlight while valid, else ""
  bool canAddChar() const { return typed_.size() < kMaxName; }
  bool canDeleteChar() const { return mode_ == 3 || !typed_.empty(); }
  bool canMoveHighlightDown() const { return mode_ == 0 && highlight_ < count() - 1; }
  bool canMoveHighlightUp() const { return mode_ == 0 && highlight_ > 0; }
  bool canScrollDown() const { return mode_ == 0 && top_ < count() - visible_; }
  bool canScrollUp() const { return mode_ == 0 && top_ > 0; }

  // Whether something changed the picture since the last call.
  bool takeRedraw();

 private:
  static std::string clip(const std::string& name);
  int32_t firstWithPrefix(const std::string& prefix, int32_t skip = -1) const;
  int32_t firstNotBelowPrefix(const std::string& prefix) const;
  bool unique(int32_t index) const;
  void insertAt(int32_t index, const std::string& name);
  void removeAt(int32_t index);
  void setAt(int32_t index, const std::string& name);
  void recentre();
  void scrollIntoView();
  void addCharTyping();

  std::vector<std::string> entries_;
  std::string typed_, deletedName_;
  int32_t mode_ = 0, highlight_ = 0, top_ = 0, visible_ = 3;
  int32_t entryValid_ = 0, deleted_ = 0;
  bool redraw_ = false;
};
