// The resource port's caching: whole files in memory or as a copy in the
// data directory, single resources preloaded, and the events that tell the
// live ports a background cache completed.
#include <algorithm>

#include "game/RResourcePort.h"
#include "game/RResourcePortState.h"
#include "host/report.h"
#include "platform/files/VXFileCache.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXNameCompare.h"
#include "platform/files/VXResSource.h"

namespace {

VXWord g_startingFile = 0;  // the file whose background load is being started

// What completions put off: streams first, since they count on the file
// cache records that the holds keep.
void freeWhatWasPutOff() {
  ResourcePortState& p = resourcePort();
  while (!p.laterStreams.empty() || !p.laterReleases.empty()) {
    std::vector<std::unique_ptr<VXIStreamDLL16>> streams;
    streams.swap(p.laterStreams);
    std::vector<std::string> names;
    names.swap(p.laterReleases);
    streams.clear();
    for (const std::string& name : names) VXFileCache::release(name.c_str());
  }
}

// Marks a completion as running; when the outermost one returns, what it
// and the handlers it reached freed goes.
class CompletionScope {
 public:
  CompletionScope() { ++resourcePort().completionDepth; }
  ~CompletionScope() {
    if (--resourcePort().completionDepth == 0) freeWhatWasPutOff();
  }
  CompletionScope(const CompletionScope&) = delete;
  CompletionScope& operator=(const CompletionScope&) = delete;
};

bool inCompletion() { return resourcePort().completionDepth > 0; }

void releaseHold(const std::string& name) {
  if (inCompletion()) resourcePort().laterReleases.push_back(name);
  else VXFileCache::release(name.c_str());
}

// A load awaited again: the hold that was to go stays.
void keepHold(const std::string& name) {
  auto& later = resourcePort().laterReleases;
  auto it = std::find(later.begin(), later.end(), name);
  if (it != later.end()) later.erase(it);
}

void freeStream(std::unique_ptr<VXIStreamDLL16> stream) {
  if (stream && inCompletion()) resourcePort().laterStreams.push_back(std::move(stream));
}

// The port's one reference of a file the cache holds whole and loaded.
bool takeHold(ResourceFileRecord& r) {
  VXFileCache* c = VXFileCache::find(r.name.c_str());
  if (!c || c->isLoading() || c->status() != 0) return false;
  VXFileCache::cache(r.name.c_str());
  r.holdsReference = true;
  return true;
}

// Takes the functor out of the holder first, so that what it calls may
// replace or drop the holder's.
void invokeTaken(VXFunctorHolder& holder) {
  VXFunctorHolder taken(holder);
  holder.set(nullptr);
  taken.invokeBound();
}

void reportNotCached(const std::string& name, bool copy) {
  host::reportProblem("the resource file " + name + " could not be cached " +
                      (copy ? "as a copy in the data directory" : "in memory") +
                      ", so its resources are read from the file where it lies");
}

bool isGameOwnFile(const std::string& leaf) {
  return leaf == "kestrl.ini" || leaf == "kestrl.dat" || leaf.rfind("kestrl.ini.", 0) == 0 ||
         leaf.rfind("kestrl.dat.", 0) == 0;
}

// Where a copy of the file goes: the copy directory and the last component
// of the file's name (names come from "resource.map"). Never one of the
// game's own files, nor the copy of another file; empty when refused.
std::string copyTarget(const ResourceFileRecord& r) {
  ResourcePortState& p = resourcePort();
  size_t cut = r.name.find_last_of("\\/:");
  std::string leaf = cut == std::string::npos ? r.name : r.name.substr(cut + 1);
  std::string target = p.copyDirectory + leaf, why;
  if (leaf.empty() || leaf == "." || leaf == "..") why = "its name ends in no file name";
  else if (isGameOwnFile(leaf)) why = "the game's own files there are never written";
  else if (p.copyDirectory.empty()) why = "there is no data directory";
  for (size_t i = 0; why.empty() && i < p.files.size(); ++i) {
    VXFileCache* c = p.files[i].get() == &r ? nullptr : VXFileCache::find(p.files[i]->name.c_str());
    if (c && c->isCopy() && vxSameName(c->copyPath(), target)) why = "the copy of " + p.files[i]->name + " is there";
  }
  if (why.empty()) return target;
  host::reportProblem("copying the resource file " + r.name + " into the data directory as " + leaf +
                      " was refused: " + why);
  return std::string();
}

ResourceFileRecord* fileBySerial(VXWord serial) {
  for (auto& r : resourcePort().files)
    if (r->serial == serial) return r.get();
  return nullptr;
}

void broadcast(const char* event) {
  // The walk reaches ports made during it and skips those deleted meanwhile.
  resourcePort().live.forEach([event](RResourcePort* port) { port->sendEvent(event); });
}

// The file cache's completion of a background load the port started.
int32_t fileCached(VXWord serial) {
  ResourceFileRecord* r = fileBySerial(serial);
  // Gone, failed at once (the starter tells it), or dropped by an uncache:
  // then nothing is held and nothing told.
  if (!r || serial == g_startingFile || !r->loading) return 0;
  CompletionScope scope;
  r->loading = false;
  if (!takeHold(*r)) {
    VXFileCache* c = VXFileCache::find(r->name.c_str());
    reportNotCached(r->name, c && c->isCopy());
    if (c) releaseHold(r->name);  // the failed record
  }
  resourcePort().lastFile = r;
  invokeTaken(r->completion);
  broadcast("DLLCached");
  return 0;
}

// Drops the port's hold of the file, or the load it awaits, unless kept.
void dropHold(ResourceFileRecord& r, bool force) {
  if ((r.holdsReference || r.loading) && (!r.keepCached || force)) {
    r.holdsReference = false;
    r.loading = false;
    releaseHold(r.name);
  }
  r.completion.set(nullptr);
}

CachedResource* entryFor(int32_t id, const char* type) {
  if (!type) return nullptr;
  uint16_t key = static_cast<uint16_t>(id);
  for (auto& e : resourcePort().resources)
    if (e->id == key && e->type == type) return e.get();
  return nullptr;
}

CachedResource* entryBySerial(VXWord serial) {
  for (auto& e : resourcePort().resources)
    if (e->serial == serial) return e.get();
  return nullptr;
}

bool isDelivering(VXWord serial) {
  auto& d = resourcePort().delivering;
  return std::find(d.begin(), d.end(), serial) != d.end();
}

std::unique_ptr<CachedResource> takeEntry(CachedResource* e) {
  ResourcePortState& p = resourcePort();
  auto it = std::find_if(p.resources.begin(), p.resources.end(), [e](const auto& x) { return x.get() == e; });
  std::unique_ptr<CachedResource> out = std::move(*it);
  p.resources.erase(it);
  if (p.lastResource == out->serial) p.lastResource = 0;
  return out;
}

void freeEntry(std::unique_ptr<CachedResource> e) { freeStream(std::move(e->stream)); }

// A preloaded resource's stream's listener.
int32_t resourceCached(VXWord serial) {
  ResourcePortState& p = resourcePort();
  CachedResource* e = entryBySerial(serial);
  if (!e || e->starting) return 0;  // gone, or done at once (the starter finishes it)
  CompletionScope scope;
  p.delivering.push_back(serial);
  p.lastResource = serial;
  invokeTaken(e->completion);
  broadcast("resourceCached");
  p.delivering.pop_back();
  return 0;
}

// The stream of a preload for a load: a copy while the entry is kept, else
// the stream itself (or a copy while its own completion runs).
VXIStream* takePreload(CachedResource* e) {
  // Waited for here, the load tells nothing.
  if (e->stream->isLoading()) {
    e->stream->setListener(nullptr);
    e->stream->finishLoad();
  }
  if (e->keep) return e->stream->clone();
  bool delivering = isDelivering(e->serial);
  std::unique_ptr<CachedResource> entry = takeEntry(e);
  if (!delivering) return entry->stream.release();
  VXIStream* copy = entry->stream->clone();
  freeEntry(std::move(entry));
  return copy;
}

}  // namespace

// ---- whole files ----

void RResourcePort::cacheFile(const char* name, bool keep, bool copy) {
  ResourceFileRecord* r = resourceFileNamed(name);
  if (!r) return;
  if (VXFileCache* c = VXFileCache::find(r->name.c_str())) {
    if (c->isLoading()) VXFileCache::finishLoad(c);
    // A load the port had dropped is held now.
    if (!r->holdsReference && !r->loading && takeHold(*r)) r->keepCached = keep;
    return;
  }
  std::string target = copy ? copyTarget(*r) : std::string();
  if (copy && target.empty()) return;
  VXFileCache* c = copy ? VXFileCache::cacheAs(r->name.c_str(), target.c_str()) : VXFileCache::cache(r->name.c_str());
  if (!c) return reportNotCached(r->name, copy);
  r->holdsReference = true;
  r->keepCached = keep;
}

void RResourcePort::cacheFileAsync(const char* name, const VXFunctor* completion, uint32_t priority, bool keep,
                                   bool copy) {
  ResourceFileRecord* r = resourceFileNamed(name);
  if (!r) return;
  if (VXFileCache* c = VXFileCache::find(r->name.c_str())) {
    if (c->isLoading() && !r->loading) {
      // A load the port had dropped while a stream kept its record.
      keepHold(r->name);
      r->loading = true;
      r->keepCached = keep;
      r->completion.set(completion);
    } else if (c->isLoading()) {
      if (!completion) return;
      VXFunctorHolder earlier(r->completion);
      r->completion.set(completion);
      earlier.invokeBound();
    } else {
      if (!r->holdsReference && takeHold(*r)) r->keepCached = keep;
      VXFunctorHolder now;
      now.set(completion);
      now.invokeBound();
    }
    return;
  }
  VXFunctorHolder done;
  done.set(completion);
  std::string target = copy ? copyTarget(*r) : std::string();
  if (copy && target.empty()) {
    done.invokeBound();  // refused: the caller waits for nothing
    return;
  }
  r->completion = done;
  r->keepCached = keep;
  r->loading = true;
  VXStaticFunctor cached(&fileCached, r->serial);
  g_startingFile = r->serial;
  VXFileCache* c = copy ? VXFileCache::cacheAsAsync(r->name.c_str(), target.c_str(), &cached, priority, false)
                        : VXFileCache::cacheAsync(r->name.c_str(), &cached, priority, false);
  g_startingFile = 0;
  if (c) return;
  r->loading = false;
  reportNotCached(r->name, copy);
  invokeTaken(r->completion);
}

void RResourcePort::uncacheFile(const char* name) {
  if (ResourceFileRecord* r = resourceFileNamed(name)) dropHold(*r, false);
}

void RResourcePort::uncacheAllFiles(bool force) {
  for (auto& r : resourcePort().files) dropHold(*r, force);
}

bool RResourcePort::isFileCached(const char* name) {
  const ResourceFileRecord* r = resourceFileNamed(name);
  return r && r->holdsReference;
}

// ---- single resources ----

void RResourcePort::cacheResource(int32_t id, const char* type, const VXFunctor* completion, bool keep,
                                  uint32_t priority) {
  if (CachedResource* e = entryFor(id, type)) {
    e->completion.set(completion);
    const VXIStreamDLL16& s = *e->stream;
    if (!s.isLoading()) invokeTaken(e->completion);
    else if (VXFileLoader* l = VXFileLoader::findLive(s.fileName().c_str(), s.resourceOffset(), s.size))
      l->setPriority(priority);
    return;
  }
  std::unique_ptr<VXIStream> opened(loadResource(id, type, -1));
  auto* stream = dynamic_cast<VXIStreamDLL16*>(opened.get());
  if (!stream) return;  // none, or not inside a resource library
  opened.release();
  ResourcePortState& p = resourcePort();
  auto entry = std::make_unique<CachedResource>();
  entry->id = static_cast<uint16_t>(id);
  entry->type = type;
  entry->keep = keep;
  entry->stream.reset(stream);
  entry->completion.set(completion);
  entry->serial = p.nextSerial++;
  CachedResource* e = entry.get();
  p.resources.push_back(std::move(entry));
  e->starting = true;
  VXStaticFunctor listener(&resourceCached, e->serial);
  stream->loadAsync(&listener, priority, false);
  e->starting = false;
  if (stream->isLoading()) return;
  // Nothing to wait for (its bytes are in memory already, or the load could
  // not start and the first read goes to the file): done now, told to nobody.
  stream->setListener(nullptr);
  invokeTaken(e->completion);
}

void RResourcePort::uncacheResource(int32_t id, const char* type) {
  if (CachedResource* e = entryFor(id, type)) freeEntry(takeEntry(e));
}

void RResourcePort::uncacheAllResources() {
  auto& list = resourcePort().resources;
  while (!list.empty()) freeEntry(takeEntry(list.front().get()));
}

const CachedResource* RResourcePort::findCachedResource(int32_t id, const char* type) { return entryFor(id, type); }
int32_t RResourcePort::cachedResourceCount() { return static_cast<int32_t>(resourcePort().resources.size()); }

std::string RResourcePort::cachedDLLName() {
  const ResourceFileRecord* r = resourcePort().lastFile;
  return r ? r->name : std::string();
}

std::string RResourcePort::cachedResourceID() {
  const CachedResource* e = entryBySerial(resourcePort().lastResource);
  return std::to_string(e ? static_cast<int16_t>(e->id) : 0);
}

std::string RResourcePort::cachedResourceType() {
  const CachedResource* e = entryBySerial(resourcePort().lastResource);
  return e ? e->type : std::string();
}

void freeCachedResources() {
  RResourcePort::uncacheAllResources();
  freeWhatWasPutOff();
  resourcePort().delivering.clear();
}

VXIStream* loadResource(int32_t id, const char* type, int32_t bufferSize) {
  int32_t rid = static_cast<int16_t>(id);
  if (rid < 1 || !type) return nullptr;
  if (CachedResource* e = entryFor(rid, type)) return takePreload(e);
  std::string file;
  if (!VXResSource::find(rid, type, &file)) return nullptr;
  // A background load of the file in progress is completed first.
  if (VXFileCache* record = VXFileCache::find(file.c_str()); record && record->isLoading())
    VXFileCache::finishLoad(record);
  return VXResSource::openResource(rid, type, bufferSize);
}
