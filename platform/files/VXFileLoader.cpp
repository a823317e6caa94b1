// The background file loader. Each loader and its worker hand the loader's
// fields to each other through two semaphores: the main thread touches them
// only after it has taken `ready` and before it gives `go`; the worker only
// between taking `go` and giving `ready`. No lock is needed. Once told to
// read, a worker goes on chunk after chunk without waiting for a loop pass,
// until the range is read or the main thread asks for the loader back (to
// stop it, to change the chunk size, or while loads are suspended); the next
// pass after it ends takes all of it at once.
#include "platform/files/VXFileLoader.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "platform/core/VXApp.h"
#include "platform/core/VXList.h"
#include "platform/files/VXSearchPath.h"

namespace {

constexpr int32_t kCopyChunkCap = 1 << 20;   // a copy never holds more than this at once
constexpr int32_t kFinishCopyChunk = 65536;
// A read load that has gone this many chunks ahead without a hand-off reads
// the following ones this many at a time (fewer calls for a long load; the
// wait for a worker to stop stays a few chunks long).
constexpr int32_t kSingleChunksAhead = 8, kChunksPerReadAhead = 8;

int32_t byPriority(VXFileLoader* existing, VXFileLoader* added) {
  return existing->priority() <= added->priority();
}

VXList<VXFileLoader>& live() {
  static VXList<VXFileLoader> list;
  static bool ordered = (list.comparator = byPriority, true);
  (void)ordered;
  return list;
}

VXIdleTask* g_pump = nullptr;
bool g_suspended = false;
std::atomic<bool> g_workersPaused{false};  // the suspend flag as the workers see it

int32_t pumpThunk(VXWord) {
  VXFileLoader::pumpAll();
  return 0;
}

void attachPump() {
  if (!g_pump) {
    VXStaticFunctor f(&pumpThunk);
    g_pump = new VXIdleTask(&f, 0);
  }
  g_pump->suspended = g_suspended;
  if (gApp) gApp->addIdleTask(g_pump);
}

void dropPumpWhenIdle() {
  if (live().count() > 0 || !g_pump) return;
  VXIdleTask* t = g_pump;
  g_pump = nullptr;
  delete t;
}

}  // namespace

VXFileLoader::VXFileLoader(const char* fileName, const char* copyTarget, const VXFunctor* completion,
                           int32_t offset, int32_t length, uint32_t priority, bool startNow)
    : priority_(priority),
      name_(fileName ? fileName : ""),
      length_(length),
      offset_(offset),
      wholeFile_(length == -1),
      target_(copyTarget ? copyTarget : "") {
  completion_.set(completion);
  attachPump();
  worker_ = std::thread(&VXFileLoader::workerMain, this);
  if (startNow) {
    ready_.acquire();
    go_.release();
    ready_.acquire();
    ready_.release();  // the next step finds the open step done
  }
  if (state_ == kFailed) {
    step(true);        // lets the worker end; sets the failed flag
    dropPumpWhenIdle();
    return;
  }
  insertLive();
}

VXFileLoader::~VXFileLoader() {
  stopWorker();
  if (!done_ && targetCreated_) host::deletePath(target_);  // no partial copy stays behind
  removeLive();
  dropPumpWhenIdle();
}

void VXFileLoader::insertLive() {
  live().add(this);
  live_ = true;
}

void VXFileLoader::removeLive() {
  if (!live_) return;
  live().remove(this);
  live_ = false;
}

// A worker that still runs is told to finish, and waited for, before any of
// the loader's memory goes.
void VXFileLoader::stopWorker() {
  if (!worker_.joinable()) return;
  stop_.store(true, std::memory_order_release);
  ready_.acquire();
  state_ = kFinished;
  go_.release();
  ready_.acquire();
  worker_.join();
}

bool VXFileLoader::step(bool block) {
  if (!worker_.joinable()) return true;  // the worker has ended: nothing more to do
  if (block) ready_.acquire();
  else if (!ready_.try_acquire()) return false;
  // Hand-off: the worker is waiting, so shared fields may change now.
  handOff_.store(false, std::memory_order_relaxed);
  if (pendingChunk_ != chunkSize_) {
    chunkSize_ = pendingChunk_;
    chunkChanged_ = true;
  }
  switch (state_) {
    case kOpened: state_ = kReadChunk; break;
    case kChunkRead:
      if (isCopy()) state_ = kWriteChunk;
      else state_ = remaining_ > 0 ? kReadChunk : kFinished;
      break;
    case kChunkWritten: state_ = remaining_ > 0 ? kReadChunk : kFinished; break;
    default: break;  // open stays open (the worker opens); failed stays failed
  }
  int32_t s = state_;
  go_.release();
  if (s != kFailed && s != kFinished) return false;
  endWorker();
  return true;
}

void VXFileLoader::endWorker() {
  ready_.acquire();  // the worker's last signal
  worker_.join();
  ready_.release();  // back to the state a new loader starts in
  if (state_ == kFailed) failed_ = true;
  else done_ = true;
}

void VXFileLoader::complete() {
  removeLive();
  completion_.invoke(reinterpret_cast<VXWord>(this));
  delete this;
}

bool VXFileLoader::finishNow() {
  // Taking and giving back `ready` waits out a running step (asked to end
  // after its chunk), so the worker's count of remaining bytes may be read.
  if (worker_.joinable()) {
    handOff_.store(true, std::memory_order_release);
    ready_.acquire();
    ready_.release();
  }
  setChunkSize(isCopy() ? kFinishCopyChunk : (remaining_ > 0 ? static_cast<int32_t>(remaining_) : -1));
  while (!step(true)) {
  }
  bool ok = !failed_;
  complete();
  return ok;
}

void VXFileLoader::setPriority(uint32_t priority) {
  bool wasLive = live_;
  removeLive();
  priority_ = priority;
  if (wasLive) insertLive();
}

void VXFileLoader::setChunkSize(int32_t bytes) {
  if (bytes == 0 || bytes < -1) return;
  pendingChunk_ = bytes;
  // A worker that is reading ahead hands over after its chunk, and takes the new size.
  handOff_.store(true, std::memory_order_release);
}

void VXFileLoader::pumpAll() {
  VXFileLoader* first = nullptr;
  for (VXListNode<VXFileLoader>* n = live().firstNode(); n; n = n->next)
    if (n->item->holdCount <= 0) {
      first = n->item;
      break;
    }
  if (first && first->step(false)) first->complete();
}

void VXFileLoader::suspendAll() {
  g_suspended = true;
  g_workersPaused.store(true, std::memory_order_release);
  if (g_pump) g_pump->suspended = true;
}

void VXFileLoader::resumeAll() {
  g_suspended = false;
  g_workersPaused.store(false, std::memory_order_release);
  if (g_pump) g_pump->suspended = false;
}

bool VXFileLoader::isSuspended() { return g_suspended; }
int32_t VXFileLoader::liveCount() { return live().count(); }

VXFileLoader* VXFileLoader::findLive(const char* fileName, int32_t offset, int32_t length) {
  if (!fileName) return nullptr;
  for (VXListNode<VXFileLoader>* n = live().firstNode(); n; n = n->next) {
    VXFileLoader* l = n->item;
    bool sameLength = length == -1 ? l->wholeFile_ : l->length_ == length;
    if (l->name_ == fileName && l->offset_ == offset && sameLength) return l;
  }
  return nullptr;
}

void VXFileLoader::holdAll() {
  for (VXListNode<VXFileLoader>* n = live().firstNode(); n; n = n->next) ++n->item->holdCount;
}

void VXFileLoader::unholdAll() {
  for (VXListNode<VXFileLoader>* n = live().firstNode(); n; n = n->next)
    if (n->item->holdCount > 0) --n->item->holdCount;
}

VXFileLoader* VXFileLoader::loadFile(const char* fileName, const VXFunctor* completion, uint32_t priority) {
  auto* l = new VXFileLoader(fileName, nullptr, completion, 0, -1, priority, true);
  if (!l->failed()) return l;
  delete l;
  return nullptr;
}

// ---- worker side ----

void VXFileLoader::workerMain(VXFileLoader* self) {
  for (;;) {
    self->go_.acquire();
    switch (self->state_) {
      case kOpen: self->workerOpen(); break;
      case kReadChunk: self->workerRead(); break;
      case kWriteChunk: self->workerWrite(); break;
      case kFailed:
      case kFinished:
        self->workerClose();
        self->ready_.release();
        return;
      default: break;
    }
    self->ready_.release();
  }
}

void VXFileLoader::workerOpen() {
  state_ = kFailed;
  std::string path = VXSearchPath::resolve(name_.c_str());
  source_ = path.empty() ? host::kNoFile : host::openRead(path);
  if (source_ == host::kNoFile) return;
  int64_t fileBytes = host::fileSize(source_);
  if (offset_ < 0 || offset_ > fileBytes) return;
  int64_t available = fileBytes - offset_;
  if (length_ == -1) {
    if (available > INT32_MAX) return;
    length_ = static_cast<int32_t>(available);
  }
  if (length_ < 0 || length_ > available || !host::seekFile(source_, offset_)) return;
  remaining_ = static_cast<uint32_t>(length_);
  if (isCopy()) {
    // Copying a file onto itself would truncate the source before reading it.
    host::FileIdentity from, to;
    if (host::fileIdentity(source_, from) && host::pathIdentity(target_, to) && from == to) return;
    targetHandle_ = host::createFile(target_);
    if (targetHandle_ == host::kNoFile) return;
    targetCreated_ = true;
  } else {
    data_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(std::max(length_, 1))]);
    if (!data_) return;
    writePos_ = data_.get();
  }
  state_ = kOpened;
}

bool VXFileLoader::handOffWanted() const {
  return stop_.load(std::memory_order_acquire) || handOff_.load(std::memory_order_acquire) ||
         g_workersPaused.load(std::memory_order_acquire);
}

// Chunk after chunk (a copy writes each one before reading the next) until
// the range is done, a read or write fails, or the main thread wants the
// loader back; the state tells the main thread where it ended. A read load
// that is well ahead takes several chunks per read.
void VXFileLoader::workerRead() {
  for (int32_t ahead = 0;; ++ahead) {
    if (chunkChanged_ || chunkBytes_ == 0) {
      chunkBytes_ = chunkSize_ == -1 ? length_ : chunkSize_;
      if (isCopy()) {
        chunkBytes_ = std::clamp(chunkBytes_, 1, kCopyChunkCap);
        copyBuffer_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(chunkBytes_)]);
      }
      chunkChanged_ = false;
    }
    state_ = kFailed;
    if (isCopy() && !copyBuffer_) return;
    int64_t want = std::max(chunkBytes_, 0);
    if (!isCopy() && ahead >= kSingleChunksAhead) want *= kChunksPerReadAhead;
    int32_t n = static_cast<int32_t>(std::min<int64_t>(remaining_, want));
    uint8_t* to = isCopy() ? copyBuffer_.get() : writePos_;
    int32_t got = n > 0 ? host::readFile(source_, to, n) : 0;
    if (got < 0 || (got == 0 && remaining_ > 0)) return;
    if (isCopy()) {
      copyBytes_ = got;
      workerWrite();
      if (state_ == kFailed) return;
    } else {
      writePos_ += got;
      remaining_ -= static_cast<uint32_t>(got);
      state_ = kChunkRead;
    }
    if (remaining_ == 0 || handOffWanted()) return;
  }
}

void VXFileLoader::workerWrite() {
  bool ok = host::writeFile(targetHandle_, copyBuffer_.get(), copyBytes_) == copyBytes_;
  remaining_ -= static_cast<uint32_t>(copyBytes_);
  state_ = ok ? kChunkWritten : kFailed;
}

void VXFileLoader::workerClose() {
  host::closeFile(source_);
  host::closeFile(targetHandle_);
  source_ = targetHandle_ = host::kNoFile;
  copyBuffer_.reset();
}
