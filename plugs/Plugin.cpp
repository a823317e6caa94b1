// The plug-in's commands.
#include "plugs/Plugin.h"

#include <cstring>
#include <limits>
#include <string>

#include "plugs/PlugBytes.h"

namespace vellory {

// The titles are the sibling product's own names for its activities, which
// are not known here: each row's title is its subject.
const ActivityInfo kActivities[kActivityCount] = {
    {3, "Reading Comprehension & Grammar", "Reading Comprehension & Grammar", 6},
    {1, "Reading: Science & History", "Reading: Science & History", 6},
    {5, "Computation:  Decimals & Fractions", "Computation:  Decimals & Fractions", 6},
    {2, "Spelling & Vocabulary", "Spelling & Vocabulary", 6},
    {4, "Add. & Sub.: Decimals & Fractions", "Add. & Sub.: Decimals & Fractions", 6},
    {8, "Logical Reasoning: Word Problems", "Logical Reasoning: Word Problems", 6},
    {7, "Reading: Science", "Reading: Science", 6},
    {9, "Logical Reasoning", "Logical Reasoning", 6},
};

namespace {

constexpr char kProductName[] = "Tamberlyn";
constexpr char kNotImplementedText[] = "Function not implemented";
constexpr char kInvalidCommandText[] = "Invalid command";

int copyNumber(int64_t n, char* buffer, int length) { return copyResult(std::to_string(n), buffer, length); }

// The texts that go with results 1 and 5: only into a buffer they fit.
void copyIfFits(std::string_view text, char* buffer, int length) {
  // Unlike copyResult, this leaves a buffer that is too short untouched; the result code alone
  // then tells the host what happened.
  if (length > 0 && text.size() < static_cast<size_t>(length)) copyResult(text, buffer, length);
}

std::string variableName(int number, int which) {
  return "gActivity." + std::to_string(number) + "." + std::to_string(which);
}

// A number result: 9 when it is negative or does not fit in 32 bits.
int copyCheckedNumber(int64_t n, char* buffer, int length) {
  // The test comes before the copy, so result 9 leaves the buffer as it was; 3,000,000,000, for
  // example, is refused.
  if (n < 0 || n > std::numeric_limits<int32_t>::max()) return kNegativeResult;
  return copyNumber(n, buffer, length);
}

}  // namespace

int copyResult(std::string_view text, char* buffer, int length) {
  if (!buffer || length <= 0) return kBufferTooSmall;
  // Strictly shorter, to leave room for the zero byte: "Tamberlyn" has 9 characters and needs a
  // length of 10; with 9 the buffer becomes "" and the result is 7.
  if (text.size() < static_cast<size_t>(length)) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return kDone;
  }
  buffer[0] = '\0';
  return kBufferTooSmall;
}

std::string_view hostText(const char* buffer, int length) {
  if (!buffer || length <= 0) return {};
  return boundedText(buffer, static_cast<size_t>(length));
}

Plugin::Plugin(std::function<InstallFolder()> locate) : locate_(std::move(locate)) {}

Plugin::~Plugin() {
  if (variables_) variables_->abandon();
}

void Plugin::start() {
  // The folder must be set before the directory is built, because the UserDirectory constructor
  // loads the list from it. Without an install folder the path is "", the list stays empty and
  // command 2 reports 0 users.
  users_.folder = usersFolderOf(locate_().path);
  directory_ = std::make_unique<UserDirectory>(users_);
}

int Plugin::command(int command, int index, char* buffer, int length) {
  if (!directory_) start();
  bool validRow = index >= 0 && index < kActivityCount;
  switch (command) {
    case 0: return copyNumber(kCommandCount, buffer, length);
    case 1: return copyResult(kProductName, buffer, length);
    case 2: return copyNumber(directory_->count(), buffer, length);
    case 3: {
      if (index < 0 || index >= directory_->count()) return kOutOfRange;
      directory_->toFirst();
      // advance moves relative to the current position, hence the toFirst before it. Listing
      // borrows the directory's cursor, so the name is copied out before the cursor goes back to
      // the selected user.
      directory_->advance(index);
      int r = copyResult(directory_->currentName(), buffer, length);
      if (userSelected_) directory_->resetToSelected();
      return r;
    }
    case 4: return selectUser(index, buffer, length);
    case 5: return copyNumber(kActivityCount, buffer, length);
    case 6: return validRow ? copyResult(kActivities[index].subject, buffer, length) : kOutOfRange;
    case 7: return selectActivity(index, buffer, length);
    case 8: case 9: case 10: case 11: case 12:
      copyIfFits(kNotImplementedText, buffer, length);
      return kNotImplemented;
    case 13: return copyNumber(kLevelCount, buffer, length);
    case 14: return activityValue(buffer, length);
    case 15:
      if (index < 0 || index >= kLevelCount) return kOutOfRange;
      // A refused index leaves the earlier level in force, and selecting another user or activity
      // does not reset it.
      level_ = index;
      return kDone;
    case 16: return validRow ? copyResult(kActivities[index].title, buffer, length) : kOutOfRange;
    case 17: case 18: case 19: case 20: return levelResult(command, buffer, length);
    case 21:
      if (activity_ < 0) return kNothingSelected;
      return copyNumber(kActivities[activity_].value, buffer, length);
    default:
      copyIfFits(kInvalidCommandText, buffer, length);
      return kInvalidCommand;
  }
}

// By the name in the buffer (the first user with it) or by position; a name
// or index that names no user changes nothing.
int Plugin::selectUser(int index, char* buffer, int length) {
  // A buffer that is not null decides alone and index is ignored; an empty text then looks for a
  // user with an empty name.
  bool found = buffer ? directory_->selectByName(hostText(buffer, length)) : directory_->selectAt(index);
  if (!found) return kOutOfRange;
  directory_->resetToSelected();
  // The old file is closed and destroyed before the new one is built. The assignment alone would
  // construct the new object first, so selecting the same user again would open the file before
  // its changes were written back.
  if (variables_) variables_->close();
  variables_.reset();
  variables_ = std::make_unique<VariableFile>(kVariableCapacity, directory_->fileNameOfSelected());
  userSelected_ = true;
  return kDone;
}

int Plugin::selectActivity(int index, char* buffer, int length) {
  if (buffer) {
    std::string_view subject = hostText(buffer, length);
    for (int i = 0; i < kActivityCount; ++i) {
      if (subject == kActivities[i].subject) {
        activity_ = i;
        return kDone;
      }
    }
    return kOutOfRange;
  }
  if (index < 0 || index >= kActivityCount) return kOutOfRange;
  activity_ = index;
  return kDone;
}

int Plugin::activityValue(char* buffer, int length) {
  if (!userSelected_ || activity_ < 0) return kNothingSelected;
  // The name uses the activity's number, not its row: row 0 has number 3 and so reads
  // "gActivity.3.1".
  const VariableRecord* r = variables_->lookup(variableName(kActivities[activity_].number, 1));
  if (!r) return kVariableMissing;
  return copyNumber(readLe32(r->value.data()), buffer, length);
}

// The second variable holds {count, score} for levels 0 to 3; a missing one reads as 0.
int Plugin::levelResult(int command, char* buffer, int length) {
  bool needsLevel = command == 17 || command == 18;
  if (!userSelected_ || activity_ < 0 || (needsLevel && level_ < 0)) return kNothingSelected;
  const VariableRecord* r = variables_->lookup(variableName(kActivities[activity_].number, 2));
  if (!r) return copyNumber(0, buffer, length);
  int64_t counts = 0, scores = 0;
  for (int l = 0; l < kLevelCount; ++l) {
    // Each level takes 8 bytes, count first: level 2 has its count at byte 16 and its score at
    // byte 20.
    counts += readLe32(r->value.data() + 8 * l);
    scores += readLe32(r->value.data() + 8 * l + 4);
  }
  // level_ can still be -1 for commands 19 and 20, which need no level; the clamp keeps the offset
  // from going negative, and those commands do not use this pair.
  int64_t count = readLe32(r->value.data() + 8 * std::max(level_, 0));
  int64_t score = readLe32(r->value.data() + 8 * std::max(level_, 0) + 4);
  switch (command) {
    // A whole percentage, cut off toward zero: score 2 with count 3 gives 200 / 3 = 66. The
    // product needs 64 bits, since a score of 30,000,000 times 100 already passes the 32-bit
    // limit.
    case 17: return copyCheckedNumber(count == 0 ? 0 : score * 100 / count, buffer, length);
    case 18: return count < 0 ? kNotImplemented : copyNumber(count, buffer, length);
    // Dividing the sums weighs each level by its count: scores 1 and 0 with counts 1 and 3 give
    // 25, not the average of 100 and 0.
    case 19: return copyCheckedNumber(counts == 0 ? 0 : scores * 100 / counts, buffer, length);
    default: return copyCheckedNumber(counts, buffer, length);
  }
}

}  // namespace vellory
