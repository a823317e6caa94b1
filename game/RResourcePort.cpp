// The resource port: the game's resource files, their activation, and the
// typed loader.
#include "game/RResourcePort.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/ResourceMap.h"
#include "host/files.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXResSource.h"

namespace {

struct PortState {
  std::vector<std::unique_ptr<ResourceFileRecord>> files;   // registration order
  std::unordered_map<std::string, ResourceFileRecord*> byName;
  std::string copyDirectory;
};

PortState& port() {
  static PortState p;
  return p;
}

std::string lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

ResourceFileRecord* recordNamed(const char* name) {
  auto it = port().byName.find(lower(name));
  return it == port().byName.end() ? nullptr : it->second;
}

ResourceFileRecord* appendRecord(const std::string& name) {
  port().files.push_back(std::make_unique<ResourceFileRecord>());
  ResourceFileRecord* r = port().files.back().get();
  r->name = name;
  port().byName.emplace(name, r);
  return r;
}

// Whether a map lists a resource that can be asked for (an id of 1 or more)
// in a file of dir; the map's names are lower case, the listing any case.
bool listsUsableEntry(const std::vector<ResourceMapBlock>& blocks, const std::string& dir) {
  std::unordered_set<std::string> present;
  for (const std::string& name : host::listFiles(dir)) present.insert(lower(name.c_str()));
  for (const ResourceMapBlock& block : blocks) {
    if (!present.count(block.name)) continue;
    for (const ResourceMapEntry& e : block.entries)
      if (e.id >= 1) return true;
  }
  return false;
}

RObject* makePort() { return new RResourcePort; }
RClass gResourcePortClass("RResourcePort", makePort);

}  // namespace

RResourcePort::MapRead RResourcePort::readResourceMap(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!host::readWholeFile(path, bytes)) return MapRead::Missing;
  std::vector<ResourceMapBlock> blocks = parseResourceMap(bytes.data(), bytes.size());
  if (!listsUsableEntry(blocks, path.substr(0, path.find_last_of("\\/") + 1))) return MapRead::Unusable;
  for (const ResourceMapBlock& block : blocks) {
    // A file listed by an earlier map keeps that map's entries.
    if (recordNamed(block.name.c_str())) continue;
    appendRecord(block.name);
    std::vector<VXResIdEntry> entries;
    entries.reserve(block.entries.size());
    for (const ResourceMapEntry& e : block.entries) entries.push_back({e.id, e.type.c_str()});
    VXResSource::registerDLL16WithIds(block.name.c_str(), entries.data(), static_cast<int32_t>(entries.size()),
                                      false);
  }
  return MapRead::Registered;
}

void RResourcePort::scanResourceDirectory(const std::string& dir) {
  for (const std::string& name : host::listFiles(dir)) {
    std::string key = lower(name.c_str());
    if (key.find(".rsc") != std::string::npos) registerResourceFile(key.c_str());
  }
}

void RResourcePort::registerResourceFile(const char* name) {
  std::string key = lower(name);
  if (key.empty() || recordNamed(key.c_str())) return;
  appendRecord(key);
  VXIStreamDLL16::retainFile(key.c_str(), false);
  VXResSource::registerDLL16(key.c_str(), false);
}

void RResourcePort::setCopyDirectory(const std::string& dir) { port().copyDirectory = dir; }
const std::string& RResourcePort::copyDirectory() { return port().copyDirectory; }

void RResourcePort::activateFile(const char* name, bool sticky) {
  ResourceFileRecord* r = recordNamed(name);
  if (!r || r->active) return;
  VXResSource::activate(r->name.c_str());
  r->active = true;
  r->sticky = sticky;
}

void RResourcePort::deactivateFile(const char* name) {
  ResourceFileRecord* r = recordNamed(name);
  if (!r || !r->active || r->sticky) return;
  VXResSource::deactivate(r->name.c_str());
  r->active = false;
}

void RResourcePort::deactivateAllFiles(bool force) {
  for (auto& r : port().files) {
    if (!r->active || (r->sticky && !force)) continue;
    VXResSource::deactivate(r->name.c_str());
    r->active = false;
  }
}

const ResourceFileRecord* RResourcePort::findFile(const char* name) { return recordNamed(name); }
int32_t RResourcePort::fileCount() { return static_cast<int32_t>(port().files.size()); }

const ResourceFileRecord* RResourcePort::fileAt(int32_t index) {
  if (index < 0 || index >= fileCount()) return nullptr;
  return port().files[static_cast<size_t>(index)].get();
}

void RResourcePort::shutdown() {
  for (auto& r : port().files) {
    const char* name = r->name.c_str();
    if (r->active) VXResSource::deactivate(name);
    VXResSource::releaseByName(name, false);
    if (VXIStreamDLL16::isFileKnown(name)) VXIStreamDLL16::releaseFile(name);
  }
  port().files.clear();
  port().byName.clear();
  port().copyDirectory.clear();
}

void RResourcePort::registerBindings() {
  addMethod<RResourcePort>("activateDLL", &RResourcePort::activateDLL);
  addMethod<RResourcePort>("deactivateAllDLLs", &RResourcePort::deactivateAllDLLs);
  addMethod<RResourcePort>("deactivateDLL", &RResourcePort::deactivateDLL);
}

int32_t RResourcePort::activateDLL() {
  std::string name = RArgList::next();
  activateFile(name.c_str(), RArgList::nextInt() != 0);
  return 1;
}

int32_t RResourcePort::deactivateDLL() {
  deactivateFile(RArgList::next().c_str());
  return 1;
}

int32_t RResourcePort::deactivateAllDLLs() {
  deactivateAllFiles(RArgList::nextInt() != 0);
  return 1;
}

VXIStream* loadResource(int32_t id, const char* type, int32_t bufferSize) {
  int32_t rid = static_cast<int16_t>(id);
  if (rid < 1 || !type) return nullptr;
  std::string file;
  if (!VXResSource::find(rid, type, &file)) return nullptr;
  // A background load of the file in progress is completed first.
  if (VXFileCache* record = VXFileCache::find(file.c_str()); record && record->isLoading())
    VXFileCache::finishLoad(record);
  return VXResSource::openResource(rid, type, bufferSize);
}
