// The fill logic of streams over a run of a file's bytes.
#include "platform/files/VXIStreamFileBacked.h"

#include <algorithm>

#include "platform/files/VXFileCache.h"

VXIStreamFileBacked::VXIStreamFileBacked(const VXIStreamFileBacked& other)
    : VXIStream(other), offset_(other.offset_), record_(other.record_), cached_(other.cached_) {}

void VXIStreamFileBacked::setUpWindow(int32_t windowSize, uint8_t* callerBuffer) {
  if (record_ && record_->inMemory()) {
    attachCache();
  } else {
    setBuffer(windowSize, callerBuffer);
  }
  if (record_) record_->streamOpened();
  if (cached_) fillBuffer();
}

int32_t VXIStreamFileBacked::fillFirst(host::FileHandle h, bool borrowed) {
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
  return fillNext();
}

int32_t VXIStreamFileBacked::fillNext() {
  if (!whole) return fillWindow();
  if (position >= size) return 0;
  windowStart = position;
  cursor = buffer + position;
  int32_t n = size - position;
  position = size;
  return n;
}

// Reads all the bytes at once; the size becomes the bytes actually read, so
// a file shorter than it claimed shows no unread bytes.
int32_t VXIStreamFileBacked::fillWhole(host::FileHandle h, bool borrowed) {
  int32_t got = 0;
  if (size > 0) got = std::max(0, host::readFileAt(h, offset_, buffer, size));
  if (!borrowed) host::closeFile(h);
  size = got;
  if (position > size) position = size;
  return fillNext();
}

int32_t VXIStreamFileBacked::fillWindow() {
  if (position >= size) return 0;
  if (handle_ == host::kNoFile) {
    handle_ = openSource();
    handleAt_ = -1;
  }
  int32_t n = std::min(bufferSize, size - position);
  int64_t at = static_cast<int64_t>(offset_) + position;
  // Sequential windows need no seek: the handle is already there.
  bool there = handleAt_ == at || host::seekFile(handle_, at);
  int32_t got = there ? host::readFile(handle_, buffer, n) : -1;
  handleAt_ = got > 0 ? at + got : -1;
  if (got <= 0) return 0;
  cursor = buffer;
  windowStart = position;
  position += got;
  return got;
}

void VXIStreamFileBacked::closeSource() {
  host::closeFile(handle_);
  handle_ = host::kNoFile;
  releaseBuffer();
  windowStart = position = 0;
  loaded = cached_;
}
