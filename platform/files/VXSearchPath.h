// VXSearchPath: turns a bare content file name into a path by looking through
// an ordered list of directories, some with a snapshot of their listing.
// Written only during start-up; read afterwards by the main thread and the
// loader workers at once.
#pragma once

#include <string>

class VXSearchPath {
 public:
  // Appends a directory ("\" appended when missing); with listing, its files
  // are recorded now and later lookups in it need no disk access.
  static void add(const char* directory, bool listing);
  static void setStrict(bool strict);
  static bool isStrict();
  // The path for a name, or empty (none): a name with ":" or "\" and any name
  // while no directory is registered come back unchanged.
  static std::string resolve(const char* name);
  static int32_t count();
  // Frees every entry (the module's stop hook).
  static void clear();
};

// Installs the search path's stop hook in the module table (also done at first use).
void vxInstallSearchPathModule();
