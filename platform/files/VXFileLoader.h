// VXFileLoader: reads a byte range of a file into memory, or copies a file,
// on a worker thread of its own, in chunks that follow each other without
// waiting for the main loop. The main thread advances the live loaders from
// one idle task and never waits for the medium; a load can also be finished
// at once. Loads are served one at a time by ascending priority.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

#include "host/files.h"
#include "platform/core/VXFunctor.h"

class VXFileLoader {
 public:
  enum State : int32_t { kFailed = 0, kOpen = 1, kOpened = 2, kReadChunk = 3, kChunkRead = 4,
                         kWriteChunk = 5, kChunkWritten = 6, kFinished = 7 };
  static constexpr int32_t kDefaultChunk = 8192;

  // Starts the worker; with startNow the open step is done before returning.
  // A loader whose open failed is not live: the caller sees failed() and deletes it.
  VXFileLoader(const char* fileName, const char* copyTarget, const VXFunctor* completion, int32_t offset,
               int32_t length, uint32_t priority, bool startNow);
  // Stops the worker first; frees data that nobody took.
  ~VXFileLoader();
  VXFileLoader(const VXFileLoader&) = delete;
  VXFileLoader& operator=(const VXFileLoader&) = delete;

  // Completes the load now (blocking), invokes the completion and deletes the
  // loader; true when it did not fail.
  bool finishNow();
  void setPriority(uint32_t priority);
  // Chunk bytes (> 0) or -1 for everything at once; 0 and below -1 are refused.
  // Takes effect at the next hand-off to the worker.
  void setChunkSize(int32_t bytes);

  bool done() const { return done_; }
  bool failed() const { return failed_; }
  bool isLive() const { return live_; }
  int32_t state() const { return state_; }
  uint32_t priority() const { return priority_; }
  int32_t chunkSize() const { return pendingChunk_; }
  int32_t length() const { return length_; }
  int32_t offset() const { return offset_; }
  const std::string& fileName() const { return name_; }
  const std::string& copyTarget() const { return target_; }
  bool isCopy() const { return !target_.empty(); }
  // Hands the read buffer over (null for a copy or when nothing was read).
  std::unique_ptr<uint8_t[]> takeData() { return std::move(data_); }
  int32_t holdCount = 0;  // the pump skips a loader while this is above 0

  // The idle task's body: one step of the first live loader that is not held.
  static void pumpAll();
  static void suspendAll();
  static void resumeAll();
  static bool isSuspended();
  static int32_t liveCount();
  static VXFileLoader* findLive(const char* fileName, int32_t offset, int32_t length);
  static void holdAll();
  static void unholdAll();
  // Starts a whole-file read load; null when it fails at once.
  static VXFileLoader* loadFile(const char* fileName, const VXFunctor* completion, uint32_t priority);

 private:
  bool step(bool block);     // one main-thread step; true when the load has ended
  void endWorker();
  void stopWorker();
  void insertLive();
  void removeLive();
  void complete();
  static void workerMain(VXFileLoader* self);
  void workerOpen();
  bool handOffWanted() const;
  void workerRead();
  void workerWrite();
  void workerClose();

  VXFunctorHolder completion_;
  uint32_t priority_;
  bool done_ = false, failed_ = false, live_ = false;
  uint32_t remaining_ = 0;
  std::string name_;
  host::FileHandle source_ = host::kNoFile;
  int32_t length_, offset_;
  bool wholeFile_;
  std::unique_ptr<uint8_t[]> data_;
  uint8_t* writePos_ = nullptr;
  std::string target_;
  host::FileHandle targetHandle_ = host::kNoFile;
  bool targetCreated_ = false;
  std::unique_ptr<uint8_t[]> copyBuffer_;
  int32_t copyBytes_ = 0;      // bytes in the copy buffer
  int32_t state_ = kOpen;
  int32_t chunkBytes_ = 0;     // the worker's current chunk
  int32_t chunkSize_ = kDefaultChunk;   // shared with the worker at hand-off
  int32_t pendingChunk_ = kDefaultChunk;  // main thread's request
  bool chunkChanged_ = false;
  // Main thread to a worker that is reading ahead: end after this chunk
  // (stop for good / hand the loader over).
  std::atomic<bool> stop_{false}, handOff_{false};
  std::binary_semaphore go_{0};
  std::binary_semaphore ready_{1};
  std::thread worker_;
};
