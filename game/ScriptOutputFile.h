// The one text file that scripts open, write and close. Script text names
// it, so only a relative name without ".." is taken: a name under "scripts"
// or "RSC" lies in that content directory, any other in the data directory;
// the player data file and the settings file are never opened. A refusal is
// reported and leaves no file open.
#pragma once

#include <string>

class ScriptOutputFile {
 public:
  // Closes the open file, then opens name (appending, or truncating);
  // true when a file is open afterwards.
  static bool open(const std::string& name, bool append);
  static void write(const std::string& text, bool newline);   // nothing when none is open
  static void close();
  static bool isOpen();
  // Where a script's file name leads; empty (with the reason) when refused.
  static std::string placeFor(const std::string& name, std::string& why);
};
