// The resource port: the game's resource files, their activation, the
// script class and the shutdown.
#include "game/RResourcePort.h"

#include <cstdlib>
#include <unordered_set>

#include "game/RResourcePortState.h"
#include "game/ResourceMap.h"
#include "host/files.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXResSource.h"

namespace {

// Expects a lower-case name that has no record yet: on a duplicate, emplace would keep the earlier
// lookup entry while files gained a second record. Each record is a separate heap object owned by
// files, so the raw pointers in byName and lastFile stay good when the vector grows.
ResourceFileRecord* appendRecord(const std::string& name) {
  ResourcePortState& p = resourcePort();
  p.files.push_back(std::make_unique<ResourceFileRecord>());
  ResourceFileRecord* r = p.files.back().get();
  r->name = name;
  // The counter is shared with the preload entries and is not reset by shutdown, so a completion
  // arriving late with an old serial finds no newer record by mistake.
  r->serial = p.nextSerial++;
  p.byName.emplace(name, r);
  return r;
}

// Whether a map lists a resource that can be asked for (an id of 1 or more)
// in a file of dir; the map's names are lower case, the listing any case.
bool listsUsableEntry(const std::vector<ResourceMapBlock>& blocks, const std::string& dir) {
  std::unordered_set<std::string> present;
  for (const std::string& name : host::listFiles(dir)) present.insert(lowerCaseName(name.c_str()));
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

ResourcePortState& resourcePort() {
  static ResourcePortState p;
  return p;
}

// Changes only the ASCII letters A to Z, whatever the locale; a null pointer gives the empty
// string.
std::string lowerCaseName(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

ResourceFileRecord* resourceFileNamed(const char* name) {
  auto& byName = resourcePort().byName;
  auto it = byName.find(lowerCaseName(name));
  return it == byName.end() ? nullptr : it->second;
}

RResourcePort::RResourcePort() { resourcePort().live.add(this); }
RResourcePort::~RResourcePort() { resourcePort().live.remove(this); }

// Everything is checked before the first record is made, so Missing and Unusable leave the port as
// it was. One usable entry is enough: after that every block is registered, including those whose
// file the directory does not list.
RResourcePort::MapRead RResourcePort::readResourceMap(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!host::readWholeFile(path, bytes)) return MapRead::Missing;
  std::vector<ResourceMapBlock> blocks = parseResourceMap(bytes.data(), bytes.size());
  // Cuts the path after its last separator: "data/resource.map" gives "data/". Without a
  // separator, find_last_of returns npos, npos + 1 wraps to 0, and the directory is the empty
  // string.
  if (!listsUsableEntry(blocks, path.substr(0, path.find_last_of("\\/") + 1))) return MapRead::Unusable;
  for (const ResourceMapBlock& block : blocks) {
    // A file listed by an earlier map keeps that map's entries.
    if (resourceFileNamed(block.name.c_str())) continue;
    appendRecord(block.name);
    std::vector<VXResIdEntry> entries;
    entries.reserve(block.entries.size());
    // The entries borrow the type text of blocks, so blocks must stay unchanged until the
    // registration call below returns.
    for (const ResourceMapEntry& e : block.entries) entries.push_back({e.id, e.type.c_str()});
    VXResSource::registerDLL16WithIds(block.name.c_str(), entries.data(), static_cast<int32_t>(entries.size()),
                                      false);
  }
  return MapRead::Registered;
}

void RResourcePort::scanResourceDirectory(const std::string& dir) {
  for (const std::string& name : host::listFiles(dir)) {
    std::string key = lowerCaseName(name.c_str());
    // The text may stand anywhere in the name, so "A.RSC" and "a.rsc.bak" both qualify. The name
    // is passed on as listed, without dir in front.
    if (key.find(".rsc") != std::string::npos) registerResourceFile(key.c_str());
  }
}

void RResourcePort::registerResourceFile(const char* name) {
  std::string key = lowerCaseName(name);
  // A file that a map has already registered keeps its listed ids, so a directory scan after
  // reading the map adds only the files the map left out.
  if (key.empty() || resourceFileNamed(key.c_str())) return;
  appendRecord(key);
  VXIStreamDLL16::retainFile(key.c_str(), false);
  VXResSource::registerDLL16(key.c_str(), false);
}

void RResourcePort::setCopyDirectory(const std::string& dir) { resourcePort().copyDirectory = dir; }
const std::string& RResourcePort::copyDirectory() { return resourcePort().copyDirectory; }

void RResourcePort::activateFile(const char* name, bool sticky) {
  ResourceFileRecord* r = resourceFileNamed(name);
  // An active file is left entirely alone, its sticky flag included: activating with sticky false
  // and then with true leaves it not sticky until it has been deactivated in between.
  if (!r || r->active) return;
  VXResSource::activate(r->name.c_str());
  r->active = true;
  r->sticky = sticky;
}

void RResourcePort::deactivateFile(const char* name) {
  ResourceFileRecord* r = resourceFileNamed(name);
  if (!r || !r->active || r->sticky) return;
  VXResSource::deactivate(r->name.c_str());
  r->active = false;
}

void RResourcePort::deactivateAllFiles(bool force) {
  for (auto& r : resourcePort().files) {
    // A forced pass leaves the sticky flag set on the now inactive record; that has no effect,
    // since activateFile assigns it anew.
    if (!r->active || (r->sticky && !force)) continue;
    VXResSource::deactivate(r->name.c_str());
    r->active = false;
  }
}

const ResourceFileRecord* RResourcePort::findFile(const char* name) { return resourceFileNamed(name); }
int32_t RResourcePort::fileCount() { return static_cast<int32_t>(resourcePort().files.size()); }

const ResourceFileRecord* RResourcePort::fileAt(int32_t index) {
  if (index < 0 || index >= fileCount()) return nullptr;
  return resourcePort().files[static_cast<size_t>(index)].get();
}

int32_t RResourcePort::livePortCount() { return resourcePort().live.count(); }

void RResourcePort::shutdown() {
  ResourcePortState& p = resourcePort();
  // The preloads first: their streams read the files released below.
  freeCachedResources();
  for (auto& r : p.files) {
    const char* name = r->name.c_str();
    // Also drops a load the port started and no longer awaits.
    if (VXFileCache::isCached(name)) VXFileCache::release(name);
    if (r->active) VXResSource::deactivate(name);
    VXResSource::releaseByName(name, false);
    if (VXIStreamDLL16::isFileKnown(name)) VXIStreamDLL16::releaseFile(name);
  }
  // Clearing files destroys the records, so byName and lastFile, which point at them, must be
  // emptied along with it. The list of live ports stays, because each port removes itself in its
  // destructor.
  p.files.clear();
  p.byName.clear();
  p.lastFile = nullptr;
  p.copyDirectory.clear();
}

// ---- the script class ----

void RResourcePort::registerBindings() {
  addProperty<RResourcePort>("cachedDLLName", nullptr, &RResourcePort::getCachedDLLName);
  addProperty<RResourcePort>("cachedResourceID", nullptr, &RResourcePort::getCachedResourceID);
  addProperty<RResourcePort>("cachedResourceType", nullptr, &RResourcePort::getCachedResourceType);
  addMethod<RResourcePort>("activateDLL", &RResourcePort::activateDLL);
  addMethod<RResourcePort>("cacheDLL", &RResourcePort::cacheDLL);
  addMethod<RResourcePort>("cacheResources", &RResourcePort::cacheResources);
  addMethod<RResourcePort>("deactivateAllDLLs", &RResourcePort::deactivateAllDLLs);
  addMethod<RResourcePort>("deactivateDLL", &RResourcePort::deactivateDLL);
  addMethod<RResourcePort>("uncacheAllDLLs", &RResourcePort::uncacheAllDLLs);
  addMethod<RResourcePort>("uncacheDLL", &RResourcePort::uncacheDLL);
  addMethod<RResourcePort>("uncacheResources", &RResourcePort::uncacheResources);
  addEvent("DLLCached");
  addEvent("resourceCached");
}

int32_t RResourcePort::getCachedDLLName(VXWord out) {
  // With a zero out nothing is written, and the call still returns 1.
  if (out) RMember::output(out) = cachedDLLName();
  return 1;
}

int32_t RResourcePort::getCachedResourceID(VXWord out) {
  if (out) RMember::output(out) = cachedResourceID();
  return 1;
}

int32_t RResourcePort::getCachedResourceType(VXWord out) {
  if (out) RMember::output(out) = cachedResourceType();
  return 1;
}

int32_t RResourcePort::activateDLL() {
  // The name is read in a statement of its own because C++ leaves the evaluation order of call
  // arguments open; two reads within one call could swap name and flag.
  std::string name = RArgList::next();
  activateFile(name.c_str(), RArgList::nextInt() != 0);
  return 1;
}

int32_t RResourcePort::cacheDLL() {
  std::string name = RArgList::next();
  bool async = RArgList::nextInt() != 0;
  bool keep = RArgList::nextInt() != 0;
  bool copy = RArgList::nextInt() != 0;
  // The background form gets no completion functor, so a script learns of the end through
  // "DLLCached"; the synchronous form sends no event.
  if (async) cacheFileAsync(name.c_str(), nullptr, 10, keep, copy);
  else cacheFile(name.c_str(), keep, copy);
  return 1;
}

// Triples of id, type and keep, up to the first empty type.
int32_t RResourcePort::cacheResources() {
  for (;;) {
    int32_t id = RArgList::nextInt();
    std::string type = RArgList::next();
    bool keep = RArgList::nextInt() != 0;
    // Tested only after all three reads, so the closing triple is consumed whole. The arguments 5,
    // "ABCD", 1, then 0 and an empty type preload one resource, kept.
    if (type.empty()) break;
    cacheResource(id, type.c_str(), nullptr, keep, 10);
  }
  return 1;
}

int32_t RResourcePort::deactivateAllDLLs() {
  deactivateAllFiles(RArgList::nextInt() != 0);
  return 1;
}

int32_t RResourcePort::deactivateDLL() {
  // The temporary string lives until the end of the full statement, so its c_str() stays valid
  // throughout the call.
  deactivateFile(RArgList::next().c_str());
  return 1;
}

int32_t RResourcePort::uncacheAllDLLs() {
  uncacheAllFiles(RArgList::nextInt() != 0);
  return 1;
}

int32_t RResourcePort::uncacheDLL() {
  uncacheFile(RArgList::next().c_str());
  return 1;
}

// Pairs of id and type, up to the first empty id; none at all: every preload.
int32_t RResourcePort::uncacheResources() {
  // Read as text, since as a number a missing id could not be told from "0". Only an empty first
  // id drops every preload; a later one just ends the list.
  std::string id = RArgList::next();
  if (id.empty()) {
    uncacheAllResources();
    return 1;
  }
  for (; !id.empty(); id = RArgList::next()) {
    std::string type = RArgList::next();
    // Removes the entry even if it was cached with keep. Text that is no number becomes 0, which
    // matches nothing, because loadResource refuses ids below 1 and so no such entry is ever made.
    uncacheResource(std::atoi(id.c_str()), type.c_str());
  }
  return 1;
}
