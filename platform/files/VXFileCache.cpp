// The file cache.
#include "platform/files/VXFileCache.h"

#include <algorithm>
#include <vector>

#include "host/files.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/files/VXNameCompare.h"

namespace {

// Requests look for a record by name first; a miss goes to make(), which pairs a new record with a
// VXFileLoader. The loader reports its end to loadEnded(), which takes over the bytes and then
// calls the caller's functor. Synchronous requests drive the loader to its end before returning,
// background ones return while it runs. A listed record stays until its destructor removes it.
std::vector<VXFileCache*> g_records;   // creation order

}  // namespace

VXFileCache::VXFileCache(const char* name, const char* copyPath, const VXFunctor* completion)
    : name_(name), copyPath_(copyPath ? copyPath : "") {
  completion_.set(completion);
}

// A pending load stops before its buffer goes; the streams' kept-open files
// that point at this record are closed; only a copy this cache made is deleted.
VXFileCache::~VXFileCache() {
  if (VXFileLoader* l = loader_) {
    loader_ = nullptr;
    // Deleting a loader does not invoke its completion, so neither loadEnded() nor the caller's
    // functor runs for a load cut short here.
    delete l;
  }
  VXIStreamFile::forgetRecord(this);
  VXIStreamDLL16::forgetRecord(this);
  if (copyMade_) host::deletePath(copyPath_);
  auto it = std::find(g_records.begin(), g_records.end(), this);
  if (it != g_records.end()) g_records.erase(it);
}

VXFileCache* VXFileCache::make(const char* name, const char* copyPath, const VXFunctor* completion,
                               uint32_t priority, bool background, bool startNow) {
  auto* r = new VXFileCache(name, copyPath, completion);
  VXMemberFunctor<VXFileCache> ended(r, &VXFileCache::loadEnded, 0);
  // A synchronous load has its open step done inside this constructor. A background load without
  // startNow opens later, so a missing file then appears as status_ 1 in loadEnded(), not as a
  // null return.
  auto* l = new VXFileLoader(name, copyPath, &ended, 0, -1, priority, startNow || !background);
  if (l->failed()) {
    delete l;
    // A loader that fails in its constructor never invokes its completion, so the caller is told
    // here.
    r->completion_.invokeBound();
    delete r;
    return nullptr;
  }
  r->loader_ = l;
  g_records.push_back(r);
  if (background) {
    r->chunkSize_ = l->chunkSize();
    return r;
  }
  r->chunkSize_ = -1;
  // Runs loadEnded() and deletes the loader: l is dangling from here on, and status_ holds the
  // result.
  l->finishNow();
  if (r->status_ != 0) {
    delete r;
    return nullptr;
  }
  return r;
}

int32_t VXFileCache::loadEnded(VXWord loaderWord) {
  auto* l = reinterpret_cast<VXFileLoader*>(loaderWord);
  // The loader deletes itself once this returns, so the pointer is dropped and the buffer taken
  // before then.
  loader_ = nullptr;
  status_ = l->failed() ? 1 : 0;
  if (!status_) {
    size_ = l->length();
    data_ = l->takeData();
    copyMade_ = l->isCopy();
  }
  completion_.invokeBound();
  return 0;
}

void VXFileCache::finishPending() {
  if (loader_) loader_->finishNow();
}

void VXFileCache::streamClosed() {
  if (openStreams_ > 0) --openStreams_;
}

VXFileCache* VXFileCache::cacheSync(const char* name, const char* copyPath) {
  if (!name || !*name) return nullptr;
  if (VXFileCache* r = find(name)) {
    // An existing record keeps its own copy path; the copyPath argument is ignored.
    ++r->references_;
    r->finishPending();
    return r;
  }
  VXFileCache* r = make(name, copyPath, nullptr, 0, false, true);
  if (r) r->references_ = 1;
  return r;
}

VXFileCache* VXFileCache::cache(const char* name) { return cacheSync(name, nullptr); }

VXFileCache* VXFileCache::cacheAs(const char* name, const char* copyPath) {
  if (!copyPath || !*copyPath) return nullptr;
  return cacheSync(name, copyPath);
}

VXFileCache* VXFileCache::cacheAsync(const char* name, const VXFunctor* completion, uint32_t priority,
                                     bool startNow) {
  if (!name || !*name) return nullptr;
  if (VXFileCache* r = find(name)) return r;
  return make(name, nullptr, completion, priority, true, startNow);
}

VXFileCache* VXFileCache::cacheAsAsync(const char* name, const char* copyPath, const VXFunctor* completion,
                                       uint32_t priority, bool startNow) {
  if (!name || !*name || !copyPath || !*copyPath) return nullptr;
  if (VXFileCache* r = find(name)) return r;
  return make(name, copyPath, completion, priority, true, startNow);
}

VXFileCache* VXFileCache::find(const char* name) {
  if (!name || !*name) return nullptr;
  for (VXFileCache* r : g_records)
    if (vxSameName(r->name_, name)) return r;
  return nullptr;
}

bool VXFileCache::isCached(const char* name) { return find(name) != nullptr; }

void VXFileCache::release(const char* name) {
  VXFileCache* r = find(name);
  if (!r) return;
  if (r->references_ > 0) --r->references_;
  // With one reference and one open stream, this leaves 0 and 1 and keeps the record.
  // streamClosed() only counts down, so the record then waits for another release() or
  // destroyAll().
  if (r->references_ == 0 && r->openStreams_ == 0) delete r;
}

int32_t VXFileCache::finishLoad(VXFileCache* record) {
  if (!record) return 1;
  record->finishPending();
  return record->status_;
}

const uint8_t* VXFileCache::data(VXFileCache* record) {
  if (!record) return nullptr;
  // A copy's bytes are never kept in memory, so waiting for its load would still give null.
  if (!record->isCopy()) record->finishPending();
  return record->data_.get();
}

int32_t VXFileCache::size(VXFileCache* record) {
  if (!record) return 0;
  if (!record->isCopy()) record->finishPending();
  return record->size_;
}

void VXFileCache::setChunkSize(VXFileCache* record, int32_t bytes) {
  if (!record) return;
  record->chunkSize_ = bytes;
  if (record->loader_) record->loader_->setChunkSize(bytes);
}

int32_t VXFileCache::chunkSizeOf(const char* name) {
  VXFileCache* r = find(name);
  return r ? r->chunkSize_ : 0;
}

int32_t VXFileCache::recordCount() { return static_cast<int32_t>(g_records.size()); }

// Ignores reference and stream counts. The loop ends because each destructor takes its record off
// the list.
void VXFileCache::destroyAll() {
  while (!g_records.empty()) delete g_records.back();
}
