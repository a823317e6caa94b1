// Read streams over one resource of a resource-library file.
#include "platform/files/VXIStreamDLL16.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/files/VXFileCache.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXNameCompare.h"

// Presents one numbered resource of a library file as a stream. The constructor looks up the
// resource's offset and size and any cache record of the file. The bytes then come from the
// record's memory in place, from direct reads in fillBuffer(), or from a background load whose
// buffer loadEnded() installs. Refused arguments leave file_ empty, which fillBuffer() and
// loadAsync() take as nothing to do.
VXIStreamDLL16::VXIStreamDLL16(int32_t id, const char* typeName, const char* fileName, int32_t windowSize,
                               uint8_t* callerBuffer) {
  if (id < 1 || !typeName || !*typeName || !fileName || !*fileName || windowSize < -1) return;
  id_ = id;
  type_ = typeName;
  file_ = fileName;
  VXNETable::Found f = lookup(id, typeName, fileName);
  size = f.found ? f.size : 0;
  offset_ = f.found ? f.offset : 0;
  record_ = VXFileCache::find(fileName);
  // A pending read load is completed so that the record's bytes are settled before the window is
  // set up; a copy puts none in memory.
  if (record_ && record_->isLoading() && !record_->isCopy()) VXFileCache::finishLoad(record_);
  setUpWindow(windowSize, callerBuffer);
}

// The resource's bytes inside the cached file, in place.
void VXIStreamDLL16::attachCache() {
  cached_ = true;
  whole = true;
  bufferSize = -1;
  // The lookup checked the range against this very memory.
  if (offset_ + static_cast<int64_t>(size) > record_->byteCount()) size = 0;
  // With offset_ 512 and size 100 the window starts at byte 512 of the cached file. The record
  // owns this memory, and externalBuffer keeps releaseBuffer() from freeing it.
  buffer = const_cast<uint8_t*>(record_->bytes()) + (size ? offset_ : 0);
  externalBuffer = true;
  loaded = true;
}

VXIStreamDLL16::VXIStreamDLL16(const VXIStreamDLL16& other)
    : VXIStreamFileBacked(other),
      id_(other.id_),
      type_(other.type_),
      file_(other.file_),
      chunkSize_(other.chunkSize_) {
  // A pending load of the source ends first, so both see the same bytes.
  if (other.loader_) const_cast<VXIStreamDLL16&>(other).finishLoad();
  // Taken after finishLoad(), because loadEnded() may just have changed the source's bufferSize
  // from -1 to its size.
  whole = other.whole;
  bufferSize = other.bufferSize;
  size = other.size;
  if (record_) record_->streamOpened();
  if (cached_) {
    attachCache();
  } else if (other.loaded && whole && other.buffer) {
    // The clone gets its own bytes, since each stream frees its own buffer; an empty resource
    // still allocates one.
    buffer = new (std::nothrow) uint8_t[static_cast<size_t>(std::max(size, 1))];
    if (!buffer) {
      makeEmpty();
    } else {
      std::memcpy(buffer, other.buffer, static_cast<size_t>(size));
      bufferSize = size;
      loaded = true;
    }
  }
  if (!other.loaded) return;
  if (whole) {
    // A whole source of 100 bytes at position 100 has been delivered, so the clone starts again at
    // 0; at position 40 it stays at 40.
    if (other.position >= other.size) position = 0;
  } else {
    position = other.windowStart;
  }
  fillBuffer();
}

VXIStreamDLL16::~VXIStreamDLL16() {
  close();
  if (record_) {
    record_->streamClosed();
    // The count has already dropped, so 0 means this was the last stream. The name check leaves a
    // different kept-open file alone.
    if (record_->openStreams() == 0 && record_->isCopy() && vxSameName(openFileName(), file_)) closeOpenFile();
  }
}

int32_t VXIStreamDLL16::fillBuffer() {
  if (file_.empty()) return 0;
  // Comes before the loaded test because a successful load sets loaded; after a failed one the
  // code goes on to read directly.
  if (loader_) finishLoad();
  if (loaded) return fillNext();
  bool borrowed = false;
  host::FileHandle h = handleFor(file_, !whole, borrowed);
  if (h == host::kNoFile) h = openDirect(file_, record_);
  return fillFirst(h, borrowed);
}

void VXIStreamDLL16::close() {
  listener_.set(nullptr);
  if (loader_) {
    VXFileLoader* l = loader_;
    loader_ = nullptr;
    delete l;  // stops its worker, then frees what it had read
  }
  closeSource();
}

void VXIStreamDLL16::loadAsync(const VXFunctor* listener, uint32_t priority, bool startNow) {
  if (!whole || loaded || loader_ || file_.empty()) return;
  loadFailed_ = false;
  listener_.set(listener);
  VXFileLoader* l = nullptr;
  if (size > 0) {
    VXMemberFunctor<VXIStreamDLL16> done(this, &VXIStreamDLL16::loadEnded, 0);
    l = new VXFileLoader(file_.c_str(), nullptr, &done, offset_, size, priority, startNow);
  }
  // A resource of size 0 gets no loader and takes this path too, so the listener is called before
  // loadAsync() returns.
  if (!l || l->failed()) {  // the first fill will read directly
    delete l;
    loadFailed_ = true;
    listener_.invokeBound();
    return;
  }
  loader_ = l;
  // 0 leaves the loader's default. Reading the value back drops a refused one: -5 becomes 8192.
  if (chunkSize_ != 0) l->setChunkSize(chunkSize_);
  chunkSize_ = l->chunkSize();
}

int32_t VXIStreamDLL16::loadEnded(VXWord loaderWord) {
  auto* l = reinterpret_cast<VXFileLoader*>(loaderWord);
  loader_ = nullptr;
  loadFailed_ = l->failed();
  if (!loadFailed_) {
    if (auto data = l->takeData()) {
      releaseBuffer();
      buffer = data.release();
      externalBuffer = false;
      bufferSize = size;
      cursor = nullptr;
      loaded = true;
    }
  }
  listener_.invokeBound();  // may delete this stream: nothing follows
  return 0;
}

// True means the load failed, the reverse of VXFileLoader::finishNow().
bool VXIStreamDLL16::finishLoad() {
  if (loader_) loader_->finishNow();
  return loadFailed_;
}

void VXIStreamDLL16::setChunkSize(int32_t bytes) {
  chunkSize_ = bytes;
  if (loader_) loader_->setChunkSize(bytes);
}
