// VXFileCache: whole files kept by name, in memory or as a copy on a faster
// disk, so that the streams read them without touching the slow medium. Loads
// run at once or in the background through VXFileLoader; owners are counted.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/VXFunctor.h"

class VXFileLoader;

class VXFileCache {
 public:
  // Synchronous forms: the record with its reference count + 1, or null.
  static VXFileCache* cache(const char* name);
  static VXFileCache* cacheAs(const char* name, const char* copyPath);
  // Background forms: an existing record unchanged, else a new loading record
  // (reference count 0); null when the file cannot be opened at once.
  static VXFileCache* cacheAsync(const char* name, const VXFunctor* completion, uint32_t priority,
                                 bool startNow);
  static VXFileCache* cacheAsAsync(const char* name, const char* copyPath, const VXFunctor* completion,
                                   uint32_t priority, bool startNow);
  static VXFileCache* find(const char* name);   // any letter case
  static bool isCached(const char* name);
  // Reference count - 1 (not below 0); at 0 with no stream open the record goes.
  static void release(const char* name);
  static int32_t finishLoad(VXFileCache* record);
  // The file's bytes (a pending read load is completed first); null for a copy.
  static const uint8_t* data(VXFileCache* record);
  static int32_t size(VXFileCache* record);
  static void setChunkSize(VXFileCache* record, int32_t bytes);
  static int32_t chunkSizeOf(const char* name);   // 0 when there is no record
  static int32_t recordCount();
  static void destroyAll();

  int32_t status() const { return status_; }
  const std::string& name() const { return name_; }
  const std::string& copyPath() const { return copyPath_; }
  bool isCopy() const { return !copyPath_.empty(); }
  bool isLoading() const { return loader_ != nullptr; }
  // Holds the whole file in memory now (no copy, not loading, not failed).
  bool inMemory() const { return status_ == 0 && !loader_ && data_ && copyPath_.empty(); }
  const uint8_t* bytes() const { return data_.get(); }
  int32_t byteCount() const { return size_; }
  int32_t referenceCount() const { return references_; }
  int32_t openStreams() const { return openStreams_; }

  // Streams reading this record count themselves here.
  void streamOpened() { ++openStreams_; }
  void streamClosed();

  VXFileCache(const VXFileCache&) = delete;
  VXFileCache& operator=(const VXFileCache&) = delete;

 private:
  VXFileCache(const char* name, const char* copyPath, const VXFunctor* completion);
  ~VXFileCache();
  static VXFileCache* make(const char* name, const char* copyPath, const VXFunctor* completion,
                           uint32_t priority, bool background, bool startNow);
  static VXFileCache* cacheSync(const char* name, const char* copyPath);
  int32_t loadEnded(VXWord loader);
  void finishPending();

  int32_t status_ = 0;
  VXFunctorHolder completion_;
  std::string name_;
  int32_t size_ = 0;
  int32_t references_ = 0;
  int32_t openStreams_ = 0;
  int32_t chunkSize_ = -1;
  std::unique_ptr<uint8_t[]> data_;
  std::string copyPath_;
  bool copyMade_ = false;    // the cache itself wrote the copy (only then is it deleted)
  VXFileLoader* loader_ = nullptr;
};
