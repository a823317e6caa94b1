// PlayerRecord: one player of the player list. The active player is
// complete: its property objects (computed ones over the block, persistent
// ones stored as name/value lines) are declared on the world ports. Every
// other record keeps its block and the name/value pairs the data file holds
// for it, so switching players, or writing the file, loses nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/FunctorProperty.h"
#include "game/PlayerBlock.h"
#include "game/PlayerDataFile.h"

using PropertyList = std::vector<std::unique_ptr<FunctorProperty>>;

class PlayerRecord {
 public:
  // A record read from the data file: its block and pairs as they are there.
  PlayerRecord(std::string name, const PlayerBlock& block, std::vector<NameValue> pairs);
  explicit PlayerRecord(std::string name = std::string());
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  const std::string& name() const { return name_; }
  PlayerBlock& block() { return block_; }
  bool isComplete() const { return !persistent_.empty(); }

  // Makes the record complete: the built-in properties and a copy of every
  // template, then its own block and pairs (the k-th pair of a name goes to
  // the k-th persistent property of that name; pairs that none takes are kept
  // and written after the others).
  void becomeActive(const PropertyList& templates);
  // A new player of that name: the same properties, every activity enabled at level 1.
  void becomeFresh(const PropertyList& templates, const std::string& name);
  // Back to the stored form: the pairs become what the file would hold, the
  // property objects are deleted.
  void becomeInactive();
  // The name/value pairs the data file holds for the record, in order.
  std::vector<NameValue> filePairs() const;

  const PropertyList& computedProperties() const { return computed_; }
  const PropertyList& persistentProperties() const { return persistent_; }

  // The player methods, each reading its arguments from RArgList.
  struct Method {
    const char* name;
    int32_t (PlayerRecord::*body)();
  };
  static const Method kMethods[6];
  int32_t autoLevel();
  int32_t correctGuess();
  int32_t incorrectGuess();
  int32_t newGame();
  int32_t backpackAddItem();
  int32_t backpackRemoveItem();

 private:
  void buildProperties(const PropertyList& templates);
  // The activity an argument names: its location number, or the current
  // location for the empty text.
  int32_t activityOf(const std::string& code) const;
  void answer(bool correct);

  int32_t getPlayerName(VXWord out);
  int32_t setPlayerName(VXWord text);
  int32_t getCurrentLocation(VXWord out);
  int32_t setCurrentLocation(VXWord text);
  int32_t getBackpackItemCount(VXWord out);
  int32_t getAutoLevelingEnabled(VXWord out);
  int32_t setAutoLevelingEnabled(VXWord text);
  int32_t getCurrentDataset(VXWord out);
  int32_t setCurrentDataset(VXWord text);
  int32_t getCurrentLevel(VXWord out);
  int32_t setCurrentLevel(VXWord text);
  int32_t getLevelColor(VXWord out);
  int32_t setLevelColor(VXWord text);
  int32_t getVisitedCount(VXWord out);
  int32_t setVisitedCount(VXWord text);
  int32_t getEntryCount(VXWord out);
  int32_t setEntryCount(VXWord text);
  int32_t getCorrectCount(VXWord out);
  int32_t setCorrectCount(VXWord text);
  int32_t getAnswerCount(VXWord out);
  int32_t setAnswerCount(VXWord text);

  // The field a reading or writing with the current RArgList operands
  // names; null when they name none.
  int32_t* enabledField();
  int32_t* datasetField();
  int32_t* levelColorField();
  int32_t* entryCountField();
  int32_t* levelCountField(bool correct);

  std::string name_;
  PlayerBlock block_;
  std::vector<NameValue> pairs_;      // stored form: what the file holds
  std::vector<NameValue> unclaimed_;  // complete: pairs no property took
  PropertyList computed_, persistent_;
};

// Sets the properties from name/value pairs: the k-th pair of a name goes to
// the k-th persistent property of that name; the pairs none takes are put in
// unclaimed. A property that is not saved takes no value from the file, so
// what the file holds is written back as it was.
void applyPairs(const std::vector<NameValue>& pairs, const PropertyList& properties,
                std::vector<NameValue>& unclaimed);

// The reverse: each saved property's name and value in order, then the
// unclaimed pairs, as the data file holds them.
std::vector<NameValue> savedPairs(const PropertyList& properties, const std::vector<NameValue>& unclaimed);

// The names of the fourteen persistent flags, in creation order.
extern const char* const kPlayerFlags[14];
