// The resource port's module state, shared by its registration and caching
// halves. Completions of the file cache and of resource streams run inside
// those objects' own callbacks: what such a completion (or a script handler
// it reaches) frees is put off until the outermost completion has returned.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/RResourcePort.h"
#include "platform/core/VXList.h"
#include "platform/files/VXIStreamDLL16.h"

struct ResourcePortState {
  std::vector<std::unique_ptr<ResourceFileRecord>> files;   // registration order
  std::unordered_map<std::string, ResourceFileRecord*> byName;
  std::string copyDirectory;
  std::vector<std::unique_ptr<CachedResource>> resources;   // creation order
  VXList<RResourcePort> live;                               // creation order
  VXWord nextSerial = 1;
  const ResourceFileRecord* lastFile = nullptr;
  VXWord lastResource = 0;                                  // an entry's serial; 0: none

  int32_t completionDepth = 0;
  std::vector<VXWord> delivering;                           // entries whose completion runs
  std::vector<std::string> laterReleases;                   // file cache holds to drop
  std::vector<std::unique_ptr<VXIStreamDLL16>> laterStreams;
};

ResourcePortState& resourcePort();
ResourceFileRecord* resourceFileNamed(const char* name);   // any letter case
std::string lowerCaseName(const char* s);

// Frees every preload and whatever completions put off (file cache holds
// last, since the streams count on them).
void freeCachedResources();
