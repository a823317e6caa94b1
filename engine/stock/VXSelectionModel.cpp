// VXSelectionModel: typing, deleting, inserting and scrolling in a sorted
// list of names with a typed entry line.
#include "engine/stock/VXSelectionModel.h"

#include <algorithm>
#include <cstring>

namespace {

// The first n bytes of a name compared with a text of n bytes, as unsigned
// bytes; a name shorter than n compares below at its end.
int comparePrefix(const std::string& name, const std::string& prefix) {
  // An empty prefix has length 0 and so matches every name, which makes firstWithPrefix return
  // entry 0 of a list that is not empty.
  return std::strncmp(name.c_str(), prefix.c_str(), prefix.size());
}

}  // namespace

std::string VXSelectionModel::clip(const std::string& name) { return name.substr(0, kMaxName); }

// The shared empty string gives an index outside the list something to refer to. A reference to a
// real entry holds only until entries_ is next changed, so copy the name before removing it.
const std::string& VXSelectionModel::entry(int32_t i) const {
  static const std::string none;
  return i >= 0 && i < count() ? entries_[static_cast<size_t>(i)] : none;
}

std::string VXSelectionModel::currentEntry() const { return entryValid_ ? entry(highlight_) : std::string(); }

bool VXSelectionModel::takeRedraw() {
  const bool r = redraw_;
  redraw_ = false;
  return r;
}

int32_t VXSelectionModel::firstWithPrefix(const std::string& prefix, int32_t skip) const {
  for (int32_t i = 0; i < count(); ++i)
    if (i != skip && comparePrefix(entries_[static_cast<size_t>(i)], prefix) == 0) return i;
  return -1;
}

// Because the list is sorted, this one index answers two questions: if the entry there starts with
// the prefix it is the first match, otherwise it is the place where a new name must be inserted to
// keep the order.
int32_t VXSelectionModel::firstNotBelowPrefix(const std::string& prefix) const {
  for (int32_t i = 0; i < count(); ++i)
    if (comparePrefix(entries_[static_cast<size_t>(i)], prefix) >= 0) return i;
  return count();
}

bool VXSelectionModel::unique(int32_t index) const {
  for (int32_t i = 0; i < count(); ++i)
    if (i != index && entries_[static_cast<size_t>(i)] == entry(index)) return false;
  return true;
}

// The index must lie in 0..count(); unlike removeAt and setAt, nothing is checked here. The limit
// of kMaxEntries is also left to the callers.
void VXSelectionModel::insertAt(int32_t index, const std::string& name) {
  entries_.insert(entries_.begin() + index, clip(name));
}

void VXSelectionModel::removeAt(int32_t index) {
  if (index >= 0 && index < count()) entries_.erase(entries_.begin() + index);
}

void VXSelectionModel::setAt(int32_t index, const std::string& name) {
  if (index >= 0 && index < count()) entries_[static_cast<size_t>(index)] = clip(name);
}

// The end of the list is clamped before the start, so that a list shorter than the window ends
// with top_ 0 and not below it. With 10 entries, 3 visible and highlight 9, top_ becomes 8 and is
// then cut to 7.
void VXSelectionModel::recentre() {
  top_ = highlight_ - visible_ / 2;
  if (top_ > count() - visible_) top_ = count() - visible_;
  if (top_ < 0) top_ = 0;
}

void VXSelectionModel::scrollIntoView() {
  if (highlight_ < top_ || highlight_ >= top_ + visible_) recentre();
}

int32_t VXSelectionModel::addChar(char key) {
  if (typed_.size() >= kMaxName) return kLineFull;
  if (key == ' ') {
    if (typed_.empty()) return kLeadingSpace;
    if (typed_.back() == ' ') return kDoubleSpace;
  }
  // The first letter of each word becomes a capital, so typing "ann lee" gives "Ann Lee". Only a
  // to z are changed.
  if (key >= 'a' && key <= 'z' && (typed_.empty() || typed_.back() == ' ')) key = static_cast<char>(key - 'a' + 'A');
  typed_ += key;
  int32_t result = kAdded;
  if (mode_ == 0 || mode_ == 1) {
    const int32_t i = firstNotBelowPrefix(typed_);
    if (i < count() && comparePrefix(entries_[static_cast<size_t>(i)], typed_) == 0) {
      mode_ = 1;
      highlight_ = i;
    } else if (count() >= kMaxEntries) {
      // The key is taken back, so typed_, mode_ and highlight_ stay as they were before it.
      typed_.pop_back();
      result = kListFullForNew;
    } else {
      mode_ = 2;
      // Index i is the sorted place of the new text: with Adam and Carl listed, typing B inserts
      // at 1.
      insertAt(i, typed_);
      highlight_ = i;
    }
    scrollIntoView();
    entryValid_ = 1;
  } else if (mode_ == 2) {
    // The text can grow in place without sorting: no name listed when mode 2 began starts with the
    // shorter text, so more letters do not carry it past a neighbour.
    setAt(highlight_, typed_);
  } else {
    setAt(highlight_, typed_);
    entryValid_ = unique(highlight_) ? 1 : 0;
  }
  redraw_ = true;
  return result;
}

void VXSelectionModel::deleteChar() {
  if (!typed_.empty()) typed_.pop_back();
  switch (mode_) {
    case 1:
      if (typed_.empty()) {
        mode_ = 0;
      } else {
        // A shorter prefix can match an earlier name, so the highlight goes back to the first
        // match and does not stay on the old one.
        const int32_t i = firstWithPrefix(typed_);
        if (i >= 0) highlight_ = i;
        scrollIntoView();
        entryValid_ = count() > 0;
      }
      break;
    case 2:
      if (typed_.empty()) {
        removeAt(highlight_);
        mode_ = 0;
        highlight_ = top_ = 0;
        entryValid_ = count() > 0;
      } else {
        // The provisional entry starts with the typed text itself, so it must be skipped. Another
        // match means the text is a listed name's beginning again, and the model returns to mode
        // 1.
        const int32_t other = firstWithPrefix(typed_, highlight_);
        if (other >= 0) {
          removeAt(highlight_);
          mode_ = 1;
          // Removing the provisional entry moves later ones up by one: with highlight_ 2 and the
          // match at 3, the match is at 2 afterwards.
          highlight_ = other > highlight_ ? other - 1 : other;
          scrollIntoView();
        } else {
          setAt(highlight_, typed_);
        }
        entryValid_ = 1;
      }
      break;
    case 3:
      if (!typed_.empty()) {
        setAt(highlight_, typed_);
        entryValid_ = unique(highlight_) ? 1 : 0;
      } else {
        mode_ = 0;
        removeAt(highlight_);
        // When the removed entry was the last one, the highlight steps back onto the new last
        // entry; in an empty list it stays 0.
        if (highlight_ >= count() && highlight_ > 0) --highlight_;
        scrollIntoView();
        entryValid_ = count() > 0;
      }
      break;
    default: return;  // browsing: nothing more
  }
  redraw_ = true;
}

bool VXSelectionModel::addListEntry(const std::string& name) {
  if (count() >= kMaxEntries) return false;
  const std::string n = clip(name);
  // The scan stops at the first name not below the new one, so a duplicate is accepted and lands
  // before its equal.
  int32_t i = 0;
  while (i < count() && std::strcmp(entries_[static_cast<size_t>(i)].c_str(), n.c_str()) < 0) ++i;
  insertAt(i, n);
  if (mode_ == 0) entryValid_ = 1;
  // Entries at and after the insertion place move down: every visible line
  // from there on changes.
  if (count() <= visible_ || i < top_ + visible_) redraw_ = true;
  return true;
}

void VXSelectionModel::deleteEntry() {
  if (count() == 0) return;
  // In modes 2 and 3 the highlighted entry is only provisional, so its removal is not reported as
  // a deletion and deletedName_ keeps its earlier value.
  if (mode_ == 0 || mode_ == 1) {
    deletedName_ = entry(highlight_);
    deleted_ = 1;
  } else {
    deleted_ = 0;
  }
  removeAt(highlight_);
  mode_ = 0;
  if (highlight_ >= count() && count() > 0) --highlight_;
  // The last test catches a window left hanging past the end by the shorter list: with 3 visible
  // lines and top_ 7, going from 10 entries to 9 makes the highest allowed top_ 6.
  if (highlight_ < top_ || highlight_ >= top_ + visible_ || top_ > count() - visible_) recentre();
  typed_.clear();
  entryValid_ = count() > 0;
  redraw_ = true;
}

bool VXSelectionModel::startNewEntry() {
  switch (mode_) {
    case 0:
      if (count() >= kMaxEntries) return false;
      mode_ = 3;
      // The empty name sorts before every other, so index 0 is its proper place.
      insertAt(0, std::string());
      highlight_ = top_ = 0;
      entryValid_ = 0;
      redraw_ = true;
      return true;
    case 1:
      if (count() >= kMaxEntries) return false;
      mode_ = 3;
      // This must be read before the insertion, while highlight_ still denotes the listed name.
      // Looking at that one name is enough, because an exact match sorts before longer names with
      // the same beginning: "Ann" comes before "Anna".
      entryValid_ = entry(highlight_) != typed_ ? 1 : 0;
      insertAt(highlight_, typed_);
      redraw_ = true;
      return true;
    // The provisional entry is already in the list, so no room is needed and only the mode
    // changes.
    case 2: mode_ = 3; return true;
    default: return true;
  }
}

void VXSelectionModel::moveHighlightDown() {
  if (mode_ != 0) return;
  if (highlight_ < count() - 1) {
    // Leaving the window recentres it and does not scroll by one line: with 10 entries, 3 visible
    // and top_ 0, moving from 2 to 3 sets top_ to 2.
    if (++highlight_ >= top_ + visible_) recentre();
    typed_.clear();
  }
  redraw_ = true;
}

void VXSelectionModel::moveHighlightUp() {
  if (mode_ != 0) return;
  if (highlight_ > 0) {
    if (--highlight_ < top_) recentre();
    typed_.clear();
  }
  redraw_ = true;
}

void VXSelectionModel::scrollListLineDown() {
  if (mode_ != 0) return;
  if (top_ < count() - visible_) {
    ++top_;
    if (highlight_ < top_) highlight_ = top_;
  }
  redraw_ = true;
}

void VXSelectionModel::scrollListLineUp() {
  if (mode_ != 0) return;
  if (top_ > 0) {
    --top_;
    // The window moved by one line, so a highlight that was inside it can only have fallen just
    // below its new last line.
    if (highlight_ == top_ + visible_) --highlight_;
  }
  redraw_ = true;
}

void VXSelectionModel::scrollListPageDown() {
  if (mode_ != 0) return;
  if (top_ < count() - visible_) {
    top_ += visible_;
    if (top_ > count() - visible_) top_ = count() - visible_;
    if (highlight_ < top_) highlight_ = top_;
  }
  redraw_ = true;
}

void VXSelectionModel::scrollListPageUp() {
  if (mode_ != 0) return;
  if (top_ > 0) {
    top_ -= visible_;
    if (top_ < 0) top_ = 0;
    if (highlight_ >= top_ + visible_) highlight_ = top_ + visible_ - 1;
  }
  redraw_ = true;
}

void VXSelectionModel::selectByPrefix(const std::string& prefix) {
  if (mode_ != 0) return;
  const int32_t i = firstWithPrefix(clip(prefix));
  if (i < 0) {
    highlight_ = 0;
    return;
  }
  highlight_ = i;
  recentre();
  redraw_ = true;
}

bool VXSelectionModel::canSelectLine(int32_t line) const {
  // Modes 2 and 3 refuse clicks, since moving the highlight would leave the provisional entry
  // behind in the list.
  return (mode_ == 0 || mode_ == 1) && line >= 0 && line < visible_ && line < count() && top_ + line < count();
}

bool VXSelectionModel::clickLine(int32_t line) {
  if (!canSelectLine(line)) return false;
  highlight_ = top_ + line;
  mode_ = 0;
  typed_.clear();
  redraw_ = true;
  return true;
}

void VXSelectionModel::setVisibleLines(int32_t n) {
  if (n > 0) visible_ = std::min(n, kMaxVisibleLines);
}
