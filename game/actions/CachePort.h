// The resource port's caching, as the cache actions use it: whole resource
// files in memory or as a copy (at once, or in the background with a
// completion), and single resources loaded into the port's cache. The port
// fills these slots when its caching is part of the program; an action
// whose slot is empty completes at once. Functors are cloned by the port;
// null means none.
#pragma once

#include <cstdint>

#include "platform/core/VXFunctor.h"

struct ActionCachePort {
  // The file is cached when it returns; keep protects it from an uncache,
  // mode 0 caches in memory, any other value copies it to the data directory.
  void (*cacheDLL)(const char* file, int32_t keep, int32_t mode) = nullptr;
  // Caches in the background and calls the completion once the file is
  // cached (at once when it is; a background load still running first calls
  // the completion an earlier request left).
  void (*cacheDLLAsync)(const char* file, const VXFunctor* completion, int32_t priority, int32_t keep,
                        int32_t mode) = nullptr;
  // Releases the file unless it was kept; a waiting completion is dropped uncalled.
  void (*uncacheDLL)(const char* file) = nullptr;
  // Loads one resource in the background and calls the completion when it is
  // loaded (at once when it is); a request for a resource already asked for
  // replaces its waiting completion.
  void (*cacheResource)(int32_t id, const char* type, const VXFunctor* completion, int32_t keepLoading,
                        int32_t priority) = nullptr;
  // Removes the resource from the port's cache, with its load and completion.
  void (*uncacheResource)(int32_t id, const char* type) = nullptr;
};

ActionCachePort& actionCachePort();
