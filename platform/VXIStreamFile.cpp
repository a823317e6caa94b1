// Read streams over plain files, and the one located file.
#include "platform/VXIStreamFile.h"

#include <algorithm>

#include "platform/VXEntry.h"
#include "platform/VXFileCache.h"
#include "platform/VXNameCompare.h"
#include "platform/VXSearchPath.h"

namespace {

// The file that locate found last, with its handle kept open for the stream
// made right after it. A windowed stream takes the handle over, after which
// the record keeps its answer but no handle.
struct Located {
  std::string name;
  host::FileHandle handle = host::kNoFile;
  VXLocateResult answer;
};
Located g_located;

void installHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  vxSetModuleHooks(VXModuleId::FileStreams, nullptr, &VXIStreamFile::closeLocated);
}

host::FileHandle openFor(const std::string& name, VXFileCache* record) {
  if (record && record->isCopy()) return host::openRead(record->copyPath());
  std::string path = VXSearchPath::resolve(name.c_str());
  return path.empty() ? host::kNoFile : host::openRead(path);
}

}  // namespace

VXLocateResult VXIStreamFile::locate(const char* name) {
  if (!name || !*name) return {};
  installHooks();
  if (!g_located.name.empty() && vxSameName(g_located.name, name)) return g_located.answer;
  closeLocated();
  VXFileCache* record = VXFileCache::find(name);
  VXLocateResult answer;
  host::FileHandle h = host::kNoFile;
  if (record && record->inMemory()) {
    answer = {true, record->byteCount(), 0};
  } else {
    h = openFor(name, record);
    if (h == host::kNoFile) return {};
    int64_t n = host::fileSize(h);
    if (n > INT32_MAX) {  // beyond what a stream can address
      host::closeFile(h);
      return {};
    }
    answer = {true, static_cast<int32_t>(n), 0};
  }
  g_located = {name, h, answer};
  return answer;
}

void VXIStreamFile::closeLocated() {
  host::closeFile(g_located.handle);
  g_located = Located{};
}

void VXIStreamFile::forgetRecord(const VXFileCache* record) {
  if (record && !g_located.name.empty() && vxSameName(g_located.name, record->name())) closeLocated();
}

bool VXIStreamFile::locatedHandleOpen() { return g_located.handle != host::kNoFile; }

VXIStreamFile::VXIStreamFile(const char* path, int32_t windowSize, uint8_t* callerBuffer) {
  if (!path || !*path || windowSize < -1) return;
  name_ = path;
  size = locate(path).size;
  record_ = VXFileCache::find(path);
  if (record_ && record_->isLoading()) VXFileCache::finishLoad(record_);
  if (record_ && record_->inMemory()) {
    attachCache();
  } else {
    bufferSize = windowSize;
    whole = windowSize == -1;
    if (callerBuffer) {
      buffer = callerBuffer;
      externalBuffer = true;
    }
  }
  if (record_) record_->streamOpened();
  if (cached_) fillBuffer();
}

// The stream reads the cache's memory in place, as one window.
void VXIStreamFile::attachCache() {
  cached_ = true;
  bufferSize = -1;
  whole = true;
  buffer = const_cast<uint8_t*>(record_->bytes());
  externalBuffer = true;
  size = record_->byteCount();
  loaded = true;
}

VXIStreamFile::VXIStreamFile(const VXIStreamFile& other)
    : VXIStream(other), name_(other.name_), record_(other.record_), cached_(other.cached_) {
  if (record_) record_->streamOpened();
  if (cached_) attachCache();
  if (other.loaded && !name_.empty()) {
    position = other.windowStart;
    fillBuffer();
  }
}

VXIStreamFile::~VXIStreamFile() {
  close();
  if (record_) {
    record_->streamClosed();
    if (record_->openStreams() == 0 && record_->isCopy() && vxSameName(g_located.name, name_)) closeLocated();
  }
}

host::FileHandle VXIStreamFile::openSource() const { return openFor(name_, record_); }

int32_t VXIStreamFile::fillBuffer() {
  if (name_.empty()) return 0;
  if (!loaded) {
    host::FileHandle h = host::kNoFile;
    bool borrowed = false;
    if (vxSameName(g_located.name, name_) && g_located.handle != host::kNoFile) {
      h = g_located.handle;
      borrowed = whole;
      if (!whole) g_located.handle = host::kNoFile;  // taken over
    } else {
      h = openSource();
    }
    if (bufferSize == 0) bufferSize = 4096;
    if (bufferSize == -1) bufferSize = size;
    loaded = true;
    if (!ensureBuffer()) {  // out of memory: the stream reads nothing
      if (!borrowed) host::closeFile(h);
      makeEmpty();
      return 0;
    }
    if (whole) return fillWhole(h, borrowed);
    handle_ = h;
    handleAt_ = -1;
  }
  if (whole) {
    if (position >= size) return 0;
    windowStart = position;
    cursor = buffer + position;
    int32_t n = size - position;
    position = size;
    return n;
  }
  return fillWindow();
}

// Reads the whole file at once; the size becomes the bytes actually read, so
// a file shorter than it claimed shows no unread bytes.
int32_t VXIStreamFile::fillWhole(host::FileHandle h, bool borrowed) {
  int32_t got = 0;
  if (size > 0 && host::seekFile(h, 0)) got = std::max(0, host::readFile(h, buffer, size));
  if (!borrowed) host::closeFile(h);
  size = got;
  if (position > size) position = size;
  return fillBuffer();
}

int32_t VXIStreamFile::fillWindow() {
  if (position >= size) return 0;
  if (handle_ == host::kNoFile) {
    handle_ = openSource();
    handleAt_ = -1;
  }
  int32_t n = std::min(bufferSize, size - position);
  // Sequential windows need no seek: the handle is already there.
  bool there = handleAt_ == position || host::seekFile(handle_, position);
  int32_t got = there ? host::readFile(handle_, buffer, n) : -1;
  handleAt_ = got > 0 ? position + got : -1;
  if (got <= 0) return 0;
  cursor = buffer;
  windowStart = position;
  position += got;
  return got;
}

void VXIStreamFile::close() {
  host::closeFile(handle_);
  handle_ = host::kNoFile;
  releaseBuffer();
  cursor = nullptr;
  windowStart = position = 0;
  loaded = cached_;
}
