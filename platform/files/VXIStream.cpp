// The read-stream base and the byte-order helpers.
#include "platform/files/VXIStream.h"

#include <new>

// Window handling shared by the concrete read streams, which supply fillBuffer() themselves.
// Seeking or changing the buffer clears cursor, so a reader has to call fillBuffer() again before
// it touches any bytes; readAll() does so until a fill returns 0.
VXIStream::VXIStream(const VXIStream& other)
    : bufferSize(other.bufferSize),
      size(other.size),
      position(other.position),
      windowStart(other.windowStart),
      whole(other.whole),
      shareCount(other.shareCount) {}

void VXIStream::setBuffer(int32_t windowSize, uint8_t* callerBuffer) {
  if (!loaded) {
    if (windowSize < -1) return;
    bufferSize = windowSize;
    whole = windowSize == -1;
    if (callerBuffer) {
      buffer = callerBuffer;
      externalBuffer = true;
    }
    cursor = nullptr;
    return;
  }
  // A whole stream keeps its one window; a windowed one cannot become whole.
  if (whole || windowSize < 0) return;
  releaseBuffer();
  // releaseBuffer() leaves an external buffer's pointer in place; without this reset
  // ensureBuffer() would take the old caller's memory for the new window.
  buffer = nullptr;
  externalBuffer = false;
  bufferSize = windowSize == 0 ? 4096 : windowSize;
  if (callerBuffer) {
    buffer = callerBuffer;
    externalBuffer = true;
  } else if (!ensureBuffer()) {
    makeEmpty();
  }
  cursor = nullptr;
}

void VXIStream::seek(int32_t p) {
  position = p < 0 ? 0 : (p > size ? size : p);
  cursor = nullptr;
}

std::vector<uint8_t> VXIStream::readAll() {
  std::vector<uint8_t> out;
  seek(0);
  for (int32_t n; (n = fillBuffer()) > 0 && cursor;) out.insert(out.end(), cursor, cursor + n);
  return out;
}

void VXIStream::releaseBuffer(const uint8_t* keep) {
  if (buffer && !externalBuffer && buffer != keep) {
    delete[] buffer;
    buffer = nullptr;
  }
  cursor = nullptr;
}

void VXIStream::makeEmpty() {
  size = position = windowStart = 0;
  cursor = nullptr;
}

bool VXIStream::ensureBuffer() {
  if (buffer) return true;
  // A size of 0 or below still gets one byte, so a null buffer can only mean a failed allocation.
  int32_t n = bufferSize > 0 ? bufferSize : 1;
  buffer = new (std::nothrow) uint8_t[static_cast<size_t>(n)];
  externalBuffer = false;
  return buffer != nullptr;
}
