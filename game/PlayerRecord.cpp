// A player record: its property objects, its stored pairs, and the player
// properties and methods that scripts reach through the world ports.
#include "game/PlayerRecord.h"

#include <map>

#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"
#include "game/Levelling.h"
#include "game/LocationCodes.h"

// Each name becomes a persistent integer property in buildProperties and so a line pair in the
// data file. After a rename, the pair in an existing file would no longer find its flag and would
// end up unclaimed.
const char* const kPlayerFlags[14] = {
    "seenChooseActivity", "seenProgressLevels",         "seenTollbeckInGame", "seenTollbeckInPractice",
    "isBackgroundMusicOff", "beenLeveled",              "areBackgroundAnimationsOff", "IBASolved",
    "IMASolved",          "VBASolved",                  "VMASolved",          "WBASolved",
    "WMASolved",          "seenMap",
};

// The methods that take operands read them from RArgList themselves. Each returns 1, even when its
// operands name nothing it can act on.
const PlayerRecord::Method PlayerRecord::kMethods[6] = {
    {"autoLevel", &PlayerRecord::autoLevel},
    {"correctGuess", &PlayerRecord::correctGuess},
    {"incorrectGuess", &PlayerRecord::incorrectGuess},
    {"newGame", &PlayerRecord::newGame},
    {"backpackAddItem", &PlayerRecord::backpackAddItem},
    {"backpackRemoveItem", &PlayerRecord::backpackRemoveItem},
};

namespace {

int32_t put(VXWord out, const std::string& text) {
  RMember::output(out) = text;
  return 1;
}

// A field's value, or nothing when the operands name no field.
int32_t putField(VXWord out, const int32_t* field) {
  // A null field still returns 1; the output is just left unwritten.
  return field ? vxPutInt(out, *field) : 1;
}

// With a null field the text is ignored and the setter still returns 1.
int32_t takeField(VXWord text, int32_t* field) {
  if (field) *field = propertyInt(RMember::textArg(text));
  return 1;
}

// The per-level answer counts are kept as signed 16-bit numbers.
int32_t takeShort(VXWord text, int32_t* field) {
  // Keeps the low 16 bits with their sign: 40000 is stored as -25536 and 65537 as 1.
  if (field) *field = static_cast<int16_t>(static_cast<uint16_t>(propertyInt(RMember::textArg(text))));
  return 1;
}

// A level operand: the given number, or the default when it is absent.
int32_t levelOperand(int32_t absent) {
  // Takes the next operand, so callers must read the operands before it first.
  std::string text = RArgList::next();
  return text.empty() ? absent : propertyInt(text.c_str());
}

}  // namespace

PlayerRecord::PlayerRecord(std::string name, const PlayerBlock& block, std::vector<NameValue> pairs)
    : name_(std::move(name)), block_(block), pairs_(std::move(pairs)) {}

PlayerRecord::PlayerRecord(std::string name) : name_(std::move(name)) {}

// Fills two lists: computed_ works on the block through accessors, while persistent_ holds what is
// loaded from and saved as pairs. Both are emptied first, so a rebuild does not double the
// entries. The accessors are bound to this object, so the properties must not be used once it is
// gone.
void PlayerRecord::buildProperties(const PropertyList& templates) {
  computed_.clear();
  persistent_.clear();
  using Accessor = int32_t (PlayerRecord::*)(VXWord);
  auto computed = [&](const char* name, Accessor get, Accessor set) {
    // Without a setter, as for backpackItemCount, a null pointer is passed in place of s.
    VXMemberFunctor<PlayerRecord> g(this, get, 0), s(this, set, 0);
    computed_.push_back(std::make_unique<FunctorProperty>(name, set ? &s : nullptr, &g, 0));
  };
  computed("currentLocation", &PlayerRecord::getCurrentLocation, &PlayerRecord::setCurrentLocation);
  computed("backpackItemCount", &PlayerRecord::getBackpackItemCount, nullptr);
  computed("isAutoLevelingEnabled", &PlayerRecord::getAutoLevelingEnabled, &PlayerRecord::setAutoLevelingEnabled);
  computed("currentDataset", &PlayerRecord::getCurrentDataset, &PlayerRecord::setCurrentDataset);
  computed("currentLevel", &PlayerRecord::getCurrentLevel, &PlayerRecord::setCurrentLevel);
  computed("levelColor", &PlayerRecord::getLevelColor, &PlayerRecord::setLevelColor);
  computed("visitedCount", &PlayerRecord::getVisitedCount, &PlayerRecord::setVisitedCount);
  computed("wsCurrentLevelEntryCount", &PlayerRecord::getEntryCount, &PlayerRecord::setEntryCount);
  computed("wsTotalCorrectGuessCount", &PlayerRecord::getCorrectCount, &PlayerRecord::setCorrectCount);
  computed("wsTotalGuessCount", &PlayerRecord::getAnswerCount, &PlayerRecord::setAnswerCount);

  VXMemberFunctor<PlayerRecord> g(this, &PlayerRecord::getPlayerName, 0), s(this, &PlayerRecord::setPlayerName, 0);
  // This must stay in the persistent list: readPlayers leaves out a record that has no
  // "playerName" line.
  persistent_.push_back(std::make_unique<FunctorProperty>("playerName", &s, &g, 1));
  for (const char* flag : kPlayerFlags) persistent_.push_back(std::make_unique<IntProperty>(flag, 1));
  // Each player gets its own clones, so a value loaded for one player does not land in the shared
  // templates.
  for (const auto& t : templates) persistent_.emplace_back(t->clone());
}

// Matches by name and by occurrence: the second pair named X goes to the second persistent
// property named X. With two such pairs but one such property, the second pair starts with k = 1,
// finds no match and goes to unclaimed. Keeping such pairs lets savedPairs write them back, so
// names this program does not know survive a save.
void applyPairs(const std::vector<NameValue>& pairs, const PropertyList& properties,
                std::vector<NameValue>& unclaimed) {
  unclaimed.clear();
  std::map<std::string, int> seen;
  for (const NameValue& pair : pairs) {
    int k = seen[pair.first]++;
    FunctorProperty* target = nullptr;
    // The name is tested before k-- runs, so k counts down only on properties of that name.
    for (const auto& p : properties)
      if (p->persist() && p->name() == pair.first && k-- == 0) {
        target = p.get();
        break;
      }
    if (target) target->setValue(pair.second.c_str());
    else unclaimed.push_back(pair);
  }
}

// A record that is already complete is first folded back into pairs_, so its current values
// survive the rebuild.
void PlayerRecord::becomeActive(const PropertyList& templates) {
  if (isComplete()) becomeInactive();
  buildProperties(templates);
  clampPlayerBlock(block_);
  // Needs the list that buildProperties has just filled. A "playerName" pair also replaces name_,
  // through setPlayerName.
  applyPairs(pairs_, persistent_, unclaimed_);
  // From here on the properties hold the values, and filePairs reads them instead of pairs_.
  pairs_.clear();
}

// Unlike becomeActive this keeps nothing: the old property values, stored pairs and unclaimed
// pairs are dropped and the block is reset.
void PlayerRecord::becomeFresh(const PropertyList& templates, const std::string& name) {
  buildProperties(templates);
  resetPlayerBlock(block_);
  pairs_.clear();
  unclaimed_.clear();
  name_ = name;
}

void PlayerRecord::becomeInactive() {
  if (!isComplete()) return;
  // Must come before the clearing below, since filePairs reads the properties and the unclaimed
  // pairs. The result already contains the unclaimed ones, so emptying that list loses nothing.
  pairs_ = filePairs();
  unclaimed_.clear();
  computed_.clear();
  persistent_.clear();
}

// Properties come first in list order, then the unclaimed pairs. Properties sharing a name keep
// their order, so applyPairs hands each its own value again on the next load.
std::vector<NameValue> savedPairs(const PropertyList& properties, const std::vector<NameValue>& unclaimed) {
  std::vector<NameValue> out;
  for (const auto& p : properties) {
    if (!p->persist()) continue;
    std::string value;
    p->getValue(value);
    out.emplace_back(p->name(), value);
  }
  out.insert(out.end(), unclaimed.begin(), unclaimed.end());
  return out;
}

std::vector<NameValue> PlayerRecord::filePairs() const {
  return isComplete() ? savedPairs(persistent_, unclaimed_) : pairs_;
}

// An empty code means the current location, so scripts may leave the operand out. An unknown code
// gives 0, which activityFields and visitCount both refuse. "WBA" gives 4 and so leads to
// wordSets[3].
int32_t PlayerRecord::activityOf(const std::string& code) const {
  return code.empty() ? block_.location : static_cast<int32_t>(locationNumber(code.c_str()));
}

// Properties.

int32_t PlayerRecord::getPlayerName(VXWord out) { return put(out, name_); }

int32_t PlayerRecord::setPlayerName(VXWord text) {
  name_ = RMember::textArg(text);
  return 1;
}

int32_t PlayerRecord::getCurrentLocation(VXWord out) {
  char code[12];
  locationCode(static_cast<uint32_t>(block_.location), code);
  return put(out, code);
}

// An unknown code stores 0, which getCurrentLocation then reports as the empty text.
int32_t PlayerRecord::setCurrentLocation(VXWord text) {
  block_.location = static_cast<int32_t>(locationNumber(RMember::textArg(text)));
  return 1;
}

int32_t PlayerRecord::getBackpackItemCount(VXWord out) {
  int32_t item = RArgList::nextInt();
  return putField(out, item >= 1 && item <= 6 ? &block_.backpack[item - 1] : nullptr);
}

// Reads an operand on each call, so an accessor must call it just once. The other field finders
// below do the same.
int32_t* PlayerRecord::enabledField() {
  ActivityFields f;
  return activityFields(block_, activityOf(RArgList::next()), f) ? f.enabled : nullptr;
}

int32_t PlayerRecord::getAutoLevelingEnabled(VXWord out) { return putField(out, enabledField()); }
int32_t PlayerRecord::setAutoLevelingEnabled(VXWord text) { return takeField(text, enabledField()); }

int32_t* PlayerRecord::datasetField() {
  ActivityFields f;
  if (!activityFields(block_, activityOf(RArgList::next()), f)) return nullptr;
  // The activity operand comes first, then the level. -1 marks an absent level, so a script
  // passing -1 also gets the current one. A level outside 1 to 4, given or current, yields no
  // field.
  int32_t level = levelOperand(-1);
  if (level == -1) level = *f.level;
  return isLevel(level) ? &f.dataset[level - 1] : nullptr;
}

int32_t PlayerRecord::getCurrentDataset(VXWord out) { return putField(out, datasetField()); }
int32_t PlayerRecord::setCurrentDataset(VXWord text) { return takeField(text, datasetField()); }

int32_t PlayerRecord::getCurrentLevel(VXWord out) {
  ActivityFields f;
  // A place without levels, such as HUB, reads as level 0, whereas the dataset getter writes
  // nothing for it.
  if (!activityFields(block_, activityOf(RArgList::next()), f)) return vxPutInt(out, 0);
  return putField(out, f.level);
}

int32_t PlayerRecord::setCurrentLevel(VXWord text) {
  ActivityFields f;
  if (!activityFields(block_, activityOf(RArgList::next()), f)) return 1;
  // Kept as a signed 8-bit number, as the levels always were.
  int32_t level = static_cast<int8_t>(static_cast<uint8_t>(propertyInt(RMember::textArg(text))));
  // Compared before the level is overwritten, or a change could not be seen. Setting the same
  // level again keeps the history, and the narrowed number counts: at level 1, a 257 is no change.
  // Activities 9 and 13 to 15 have no history to clear.
  if (f.wordSet && level != *f.level) clearHistory(*f.wordSet);
  *f.level = level;
  return 1;
}

int32_t* PlayerRecord::levelColorField() {
  // Here the level comes before the activity, the reverse of datasetField, and it has no default.
  int32_t level = propertyInt(RArgList::next().c_str());
  ActivityFields f;
  if (!activityFields(block_, activityOf(RArgList::next()), f) || !isLevel(level)) return nullptr;
  return &f.status[level - 1];
}

int32_t PlayerRecord::getLevelColor(VXWord out) { return putField(out, levelColorField()); }
int32_t PlayerRecord::setLevelColor(VXWord text) { return takeField(text, levelColorField()); }

// Also covers HUB and locations 17 to 24, which have visits but no levels. Any other place reads
// as 0, and setting its count does nothing.
int32_t PlayerRecord::getVisitedCount(VXWord out) {
  const int32_t* count = visitCount(block_, activityOf(RArgList::next()));
  return count ? putField(out, count) : vxPutInt(out, 0);
}

int32_t PlayerRecord::setVisitedCount(VXWord text) {
  return takeField(text, visitCount(block_, activityOf(RArgList::next())));
}

int32_t* PlayerRecord::entryCountField() {
  ActivityFields f;
  if (!activityFields(block_, activityOf(RArgList::next()), f) || !f.wordSet) return nullptr;
  // There is no level operand: scripts reach only the entry count of the activity's current level.
  int32_t level = f.wordSet->level;
  return isLevel(level) ? &f.wordSet->entryCount[level - 1] : nullptr;
}

int32_t PlayerRecord::getEntryCount(VXWord out) { return putField(out, entryCountField()); }
int32_t PlayerRecord::setEntryCount(VXWord text) { return takeField(text, entryCountField()); }

int32_t* PlayerRecord::levelCountField(bool correct) {
  ActivityFields f;
  if (!activityFields(block_, activityOf(RArgList::next()), f) || !f.wordSet) return nullptr;
  // An absent level means the current one. Unlike in datasetField, a given -1 is not special and
  // yields no field.
  int32_t level = levelOperand(f.wordSet->level);
  if (!isLevel(level)) return nullptr;
  return correct ? &f.wordSet->correctAt[level - 1] : &f.wordSet->answersAt[level - 1];
}

int32_t PlayerRecord::getCorrectCount(VXWord out) { return putField(out, levelCountField(true)); }
int32_t PlayerRecord::setCorrectCount(VXWord text) { return takeShort(text, levelCountField(true)); }
int32_t PlayerRecord::getAnswerCount(VXWord out) { return putField(out, levelCountField(false)); }
int32_t PlayerRecord::setAnswerCount(VXWord text) { return takeShort(text, levelCountField(false)); }

// Methods.

void PlayerRecord::answer(bool correct) {
  ActivityFields f;
  // Activities without an answer history are passed over: "IMA" gives 13, whose wordSet is null.
  if (activityFields(block_, activityOf(RArgList::next()), f) && f.wordSet) recordAnswer(*f.wordSet, correct);
}

int32_t PlayerRecord::correctGuess() {
  answer(true);
  return 1;
}

int32_t PlayerRecord::incorrectGuess() {
  answer(false);
  return 1;
}

int32_t PlayerRecord::autoLevel() {
  const int32_t activity = activityOf(RArgList::next());
  ActivityFields f;
  if (!activityFields(block_, activity, f)) return 1;
  // activityFields sets exactly one of wordSet and levelled when it succeeds, so levelled is not
  // null in the else branch.
  if (f.wordSet) autoLevelWordSet(*f.wordSet, *levellingRow(activity));
  else autoLevelActivity(*f.levelled);
  return 1;
}

int32_t PlayerRecord::newGame() {
  // Changes only the block; the persistent properties, the flags among them, keep their values.
  newPlayerGame(block_);
  return 1;
}

int32_t PlayerRecord::backpackAddItem() {
  int32_t item = RArgList::nextInt();
  // The range test comes first because item - 1 is the index. A count of 99 stays as it is, and
  // the script is not told.
  if (item >= 1 && item <= 6 && block_.backpack[item - 1] < 99) ++block_.backpack[item - 1];
  return 1;
}

int32_t PlayerRecord::backpackRemoveItem() {
  int32_t item = RArgList::nextInt();
  // A count of 0 stays 0, so removing an item the player lacks changes nothing.
  if (item >= 1 && item <= 6 && block_.backpack[item - 1] >= 1) --block_.backpack[item - 1];
  return 1;
}
