// A read stream over bytes held in memory for tests: in one window (-1, the
// default) or in windows of a given size (0 = 4096), copied into its own
// buffer as a file stream's bytes would be.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files/VXIStream.h"

class MemoryStream final : public VXIStream {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes, int32_t window = -1) : bytes_(std::move(bytes)) {
    size = static_cast<int32_t>(bytes_.size());
    setBuffer(window);
  }
  ~MemoryStream() override { releaseBuffer(); }
  const char* className() const override { return "VXIStreamMemory"; }
  int32_t fillBuffer() override {
    if (!loaded) {
      bufferSize = whole ? std::max(size, 1) : (bufferSize == 0 ? 4096 : bufferSize);
      if (!ensureBuffer()) return 0;
      if (whole && size > 0) std::memcpy(buffer, bytes_.data(), bytes_.size());
      loaded = true;
    }
    if (position >= size) return 0;
    int32_t n = whole ? size - position : std::min(bufferSize, size - position);
    if (!whole) std::memcpy(buffer, bytes_.data() + position, static_cast<size_t>(n));
    cursor = whole ? buffer + position : buffer;
    windowStart = position;
    position += n;
    return n;
  }
  void close() override {}
  VXIStream* clone() const override { return new MemoryStream(bytes_, bufferSize); }

 private:
  std::vector<uint8_t> bytes_;
};
