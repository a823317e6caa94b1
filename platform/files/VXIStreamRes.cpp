// Read streams over platform resources.
#include "platform/files/VXIStreamRes.h"

#include <algorithm>
#include <cstring>

#include "platform/files/VXResLibrary.h"

VXIStreamRes::VXIStreamRes(int32_t id, const char* typeName, VXResLibrary* library, int32_t windowSize,
                           uint8_t* callerBuffer)
    : library_(library) {
  if (id < 1 || !typeName || !*typeName || windowSize < -1) return;
  id_ = id;
  type_ = typeName;
  handle_ = new VXResHandle(id, typeName, library);
  size = handle_->status() == VXResHandle::kOk ? handle_->size() : 0;
  bufferSize = windowSize;
  whole = windowSize == -1;
  if (callerBuffer) {
    buffer = callerBuffer;
    externalBuffer = true;
  }
}

VXIStreamRes::VXIStreamRes(const VXIStreamRes& other)
    : VXIStream(other), id_(other.id_), type_(other.type_), library_(other.library_) {
  // A library that has gone since leaves the clone empty.
  if (other.handle_ && (!library_ || other.handle_->library())) handle_ = new VXResHandle(id_, type_.c_str(), library_);
  if (!handle_ || handle_->status() != VXResHandle::kOk) size = 0;
  if (other.loaded) {
    position = whole ? (other.position >= other.size ? 0 : other.position) : other.windowStart;
    fillBuffer();
  }
}

VXIStreamRes::~VXIStreamRes() {
  close();
  delete handle_;
}

// Windows are copies, so a reader may change its bytes; compiled-in data stays read-only.
int32_t VXIStreamRes::fillBuffer() {
  if (!handle_ || size <= 0) return 0;
  if (!loaded) {
    if (handle_->lock(&data_) != VXResHandle::kOk) {
      handle_->unlock();
      data_ = nullptr;
      makeEmpty();
      loaded = true;
      return 0;
    }
    if (bufferSize == 0) bufferSize = 4096;
    if (bufferSize == -1) bufferSize = size;
    loaded = true;
    if (!ensureBuffer()) {
      makeEmpty();
      return 0;
    }
    if (whole) std::memcpy(buffer, data_, static_cast<size_t>(size));
  }
  if (position >= size) return 0;
  windowStart = position;
  if (whole) {
    cursor = buffer + position;
    int32_t n = size - position;
    position = size;
    return n;
  }
  int32_t n = std::min(bufferSize, size - position);
  std::memcpy(buffer, data_ + position, static_cast<size_t>(n));
  cursor = buffer;
  position += n;
  return n;
}

void VXIStreamRes::close() {
  if (data_ && handle_) handle_->unlock();
  data_ = nullptr;
  releaseBuffer();
  windowStart = position = 0;
  loaded = false;
}
