// The world port's module state: the global properties (among them the six
// persistent warning switches), the path of the player data file, and the
// reading and writing of that file. Every world port shares this state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/FunctorProperty.h"

class RWorldPort {
 public:
  static void setDataFilePath(const std::string& path);
  static const std::string& dataFilePath();

  // The globals with their start-up values, then the values the data file
  // holds for the persistent ones. First removes the temporary files an
  // interrupted save left beside the data file.
  static void startUp();
  // Writes the data file, then frees the globals and the path.
  static void shutDown();
  static bool isStarted();

  // Reads the globals part of the data file (a missing or unrecognised file
  // changes nothing). A file that cannot be read as a whole is copied to
  // "KESTRL.DAT.bad" (or the first free "KESTRL.DAT.bad.N"), said on stderr
  // and in an alert.
  static void readDataFile();
  // Replaces the data file atomically (through a symbolic link, its target):
  // the header, the persistent globals, "GLOBAL_END", then the player records
  // of the existing file unchanged. A damaged old file is copied aside first;
  // when that copy cannot be made nothing is written. A failed save keeps the
  // old file, is said on stderr each time and in an alert once a run, and
  // returns false.
  static bool writeDataFile();

  // The value of the first global of exactly that name; nothing when none.
  static void getGlobalValue(const char* name, std::string& out);
  static void setGlobalValue(const char* name, const char* text);
  static FunctorProperty* findGlobal(const char* name);
  static void addGlobal(FunctorProperty* property);   // takes ownership, appended
  static const std::vector<std::unique_ptr<FunctorProperty>>& globals();
};

// The six persistent warning switches, in creation order.
extern const char* const kWarningSwitches[6];
