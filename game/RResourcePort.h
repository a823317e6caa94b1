// RResourcePort: the game's layer over the resource registry. It keeps the
// game's resource files (16-bit resource libraries read as plain files),
// registers them inactive when content is discovered, activates and
// deactivates them for scripts, and is the typed loader behind every
// resource loader hook. All state is module-wide; script objects of the
// class "RResourcePort" share it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/RObject.h"

class VXIStream;

struct ResourceFileRecord {
  std::string name;        // lower case, found on the file search path
  bool active = false;
  bool sticky = false;     // deactivated only by a forced deactivation
};

class RResourcePort : public RObject {
 public:
  // Registration from a map: Missing when it cannot be read, Unusable (and
  // nothing registered) when it lists no resource (id 1 or more) of a file in
  // its own directory.
  enum class MapRead { Registered, Missing, Unusable };
  static MapRead readResourceMap(const std::string& path);
  static void scanResourceDirectory(const std::string& dir);   // every name containing ".rsc"
  static void registerResourceFile(const char* name);
  static void setCopyDirectory(const std::string& dir);
  static const std::string& copyDirectory();

  // Activation.
  static void activateFile(const char* name, bool sticky);
  static void deactivateFile(const char* name);
  static void deactivateAllFiles(bool force);

  static const ResourceFileRecord* findFile(const char* name);   // any letter case
  static int32_t fileCount();
  static const ResourceFileRecord* fileAt(int32_t index);        // registration order

  // Every record released (its registry source and stream record too).
  static void shutdown();

  // The script class: no constructor arguments, no clone.
  RObject* clone() const override { return nullptr; }
  void registerBindings() override;

 private:
  int32_t activateDLL();
  int32_t deactivateDLL();
  int32_t deactivateAllDLLs();
};

// The typed loader: a new stream over resource (id, type) from the first
// active resource file holding it, or null (an id below 1 as a 16-bit value
// consults nothing). bufferSize -1 reads it whole, 0 streams it.
VXIStream* loadResource(int32_t id, const char* type, int32_t bufferSize);
