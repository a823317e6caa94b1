// RResourcePort: the game's layer over the resource registry, the file cache
// and the background loader. It keeps the game's resource files (16-bit
// resource libraries read as plain files), registers them inactive when
// content is discovered, activates and deactivates them for scripts, caches
// whole files in memory or as a copy in the data directory, preloads single
// resources, and is the typed loader behind every resource loader hook.
// Finished background caching is told to every live port as the events
// "DLLCached" and "resourceCached". All state is module-wide; script objects
// of the class "RResourcePort" share it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/RObject.h"
#include "platform/core/VXFunctor.h"

class VXIStream;
class VXIStreamDLL16;

struct ResourceFileRecord {
  std::string name;             // lower case, found on the file search path
  bool active = false;
  bool sticky = false;          // deactivated only by a forced deactivation
  bool keepCached = false;      // uncached only by a forced uncache
  bool holdsReference = false;  // the port holds one reference of it in the file cache
  bool loading = false;         // a background load the port started is awaited
  VXFunctorHolder completion;   // invoked once when that load completes
  VXWord serial = 0;            // how the file cache's completion finds the record
};

// A preloaded resource: its stream reads it whole in the background.
struct CachedResource {
  uint16_t id = 0;
  std::string type;             // 4 characters, compared exactly
  bool keep = false;            // false: the first load takes the stream and the entry goes
  std::unique_ptr<VXIStreamDLL16> stream;
  VXFunctorHolder completion;   // invoked once when the background load completes
  VXWord serial = 0;            // how the stream's listener finds the entry
  bool starting = false;        // its load is being started
};

class RResourcePort : public RObject {
 public:
  RResourcePort();              // joins the live ports (creation order)
  ~RResourcePort() override;    // leaves them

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

  // Whole files (a name without a record does nothing). The synchronous form
  // finishes a background load that runs; the background form completes
  // from the loader's idle task with the completion, then "DLLCached". A
  // copy goes into the copy directory under the name's last component; the
  // game's own files there are never written (refused on stderr).
  static void cacheFile(const char* name, bool keep, bool copy);
  static void cacheFileAsync(const char* name, const VXFunctor* completion, uint32_t priority, bool keep,
                             bool copy);
  // Drops the port's hold (a load it awaits is dropped with no completion)
  // unless the file is kept; drops the completion in any case.
  static void uncacheFile(const char* name);
  static void uncacheAllFiles(bool force);
  static bool isFileCached(const char* name);   // the port holds the file now

  // Single resources, loaded whole in the background; the completion, then
  // "resourceCached". loadResource takes them.
  static void cacheResource(int32_t id, const char* type, const VXFunctor* completion, bool keep,
                            uint32_t priority);
  static void uncacheResource(int32_t id, const char* type);
  static void uncacheAllResources();
  static const CachedResource* findCachedResource(int32_t id, const char* type);
  static int32_t cachedResourceCount();

  // What the events report: the last file and resource whose background
  // caching completed ("", "0" and "" when none, or when it is gone).
  static std::string cachedDLLName();
  static std::string cachedResourceID();
  static std::string cachedResourceType();
  static int32_t livePortCount();

  static const ResourceFileRecord* findFile(const char* name);   // any letter case
  static int32_t fileCount();
  static const ResourceFileRecord* fileAt(int32_t index);        // registration order

  // The preloads freed (their loads stopped), then every record released
  // (its file cache hold, registry source and stream record too).
  static void shutdown();

  // The script class: no constructor arguments, no clone.
  RObject* clone() const override { return nullptr; }
  void registerBindings() override;

 private:
  int32_t activateDLL();
  int32_t cacheDLL();
  int32_t cacheResources();
  int32_t deactivateAllDLLs();
  int32_t deactivateDLL();
  int32_t uncacheAllDLLs();
  int32_t uncacheDLL();
  int32_t uncacheResources();
  int32_t getCachedDLLName(VXWord out);
  int32_t getCachedResourceID(VXWord out);
  int32_t getCachedResourceType(VXWord out);
};

// The typed loader: a new stream over resource (id, type), or null (an id
// below 1 as a 16-bit value consults nothing). A preloaded resource comes
// from its entry (waiting for its load, which then tells nothing); else the
// first active resource file holding it. bufferSize -1 reads it whole, 0
// streams it.
VXIStream* loadResource(int32_t id, const char* type, int32_t bufferSize);
