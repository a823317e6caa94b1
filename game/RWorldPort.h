// RWorldPort: the scripts' window onto the players and their saved
// progress. Every port shares one module state: the global properties
// (among them the six persistent warning switches), the player list and the
// active player, the property templates, the levelling table, and the
// player data file, read at start-up and written at each "StartTransition"
// and at shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/RObject.h"
#include "game/FunctorProperty.h"
#include "game/Levelling.h"
#include "game/PlayerRecord.h"

class RWorldPort : public RObject {
 public:
  RWorldPort();   // joins the live ports, which follow every change of the active player
  ~RWorldPort() override;
  RObject* clone() const override { return nullptr; }  // a world port cannot be cloned
  void registerBindings() override;

  static void setDataFilePath(const std::string& path);
  static const std::string& dataFilePath();

  // The globals with their start-up values, then the data file (after the
  // temporary files an interrupted save left beside it are removed), then
  // the levelling table at its built-in values.
  static void startUp();
  // Writes the data file, takes the module's members off the live ports,
  // then frees the players, the templates, the globals and the path.
  static void shutDown();
  static bool isStarted();

  // Reads the data file: the globals' values and the player list. A file
  // that cannot be read as a whole is copied to "KESTRL.DAT.bad" (or the
  // first free "KESTRL.DAT.bad.N"), said on stderr and in an alert; one that
  // exists but cannot be read at all is said once and never replaced in
  // this run.
  static void readDataFile();
  // Replaces the data file atomically (through a symbolic link, its target)
  // with the globals and every listed player. An old file that is damaged,
  // or that changed since this run read or wrote it, is copied aside first;
  // when that copy cannot be made nothing is written. A failed save keeps
  // the old file, is said on stderr each time and in an alert once a run,
  // and returns false.
  static bool writeDataFile();

  // The data file in memory: takes the bytes as the file read at start-up
  // (the damage found, "" when whole), and the bytes a save would write now.
  static std::string takeDataFile(const uint8_t* data, size_t size);
  static std::vector<uint8_t> dataFileBytes();

  // The value of the first global of exactly that name; nothing when none.
  static void getGlobalValue(const char* name, std::string& out);
  static void setGlobalValue(const char* name, const char* text);
  static FunctorProperty* findGlobal(const char* name);
  // Appended; a persistent one takes the first value of its name that the
  // data file held and no earlier global took.
  static FunctorProperty* addGlobal(std::unique_ptr<FunctorProperty> property);
  static const PropertyList& globals();

  // Players in list order: those of the data file, then those made in this run.
  static int32_t playerCount();
  static PlayerRecord* playerAt(int32_t index);
  static PlayerRecord* activePlayer();
  // Signs a player in by name or by "#index" (a new player when none is
  // found) and redeclares the player members on every live port.
  static void activatePlayer(const std::string& nameOrIndex);
  // Deletes the player of that name, or at that index written in digits.
  static void removePlayer(const std::string& nameOrIndex);
  static void addTemplate(std::unique_ptr<FunctorProperty> pattern);
  static const PropertyList& templates();
  // Whether a property of that name can be stored in the data file as one
  // line of its own that does not end a part of the file.
  static bool isStorableName(const std::string& name);

 private:
  friend struct WorldPortMembers;  // the tables of the port's own members
  int32_t getIsDebugOn(VXWord out);
  int32_t getPlayersName(VXWord out);
  int32_t getPlayersCount(VXWord out);
  template <int32_t LevellingRow::*Field>
  int32_t getLevelling(VXWord out);
  template <int32_t LevellingRow::*Field>
  int32_t setLevelling(VXWord text);
  int32_t addGlobalIntProperty();
  int32_t addGlobalStringProperty();
  int32_t addIntProperty();
  int32_t addStringProperty();
  int32_t activatePlayerMethod();
  int32_t removePlayerMethod();

  void declareOwnProperties();
  void declareGlobals();
  void declareOwnMethods(bool players);
  void declarePlayerMembers(PlayerRecord& player);
  void removePlayerMembers(PlayerRecord& player);
  // Takes off every member bound to module state about to be freed.
  void forgetModule();
  // After a player member of that name went, the port's own member of the name.
  void restoreOwnMember(const std::string& name);
  static void forEachPort(void (RWorldPort::*what)(PlayerRecord&), PlayerRecord& player);
  // Every player, template and global freed; no port keeps a member bound to them.
  static void clearModule();

  std::vector<FunctorProperty*> declaredGlobals_;  // the globals of the port's creation
};

// The six persistent warning switches, in creation order.
extern const char* const kWarningSwitches[6];
