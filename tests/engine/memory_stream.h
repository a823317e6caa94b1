// A read stream over bytes held in memory, delivered in one window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/VXIStream.h"

// Serves a byte vector as a stream whose first `fillBuffer` hands over everything from `position`
// to the end and whose next returns 0. The window points into `bytes_`, so it is valid only while
// the stream lives.
class MemoryStream : public VXIStream {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    size = static_cast<int32_t>(bytes_.size());
    bufferSize = -1;
    whole = true;
  }
  const char* className() const override { return "VXIStreamFile"; }
  int32_t fillBuffer() override {
    if (position >= size) return 0;
    windowStart = position;
    cursor = bytes_.data() + position;
    buffer = bytes_.data();
    const int32_t n = size - position;
    position = size;
    loaded = true;
    return n;
  }
  void close() override { cursor = nullptr; }
  // The copy has its own bytes and does not take over the reading position.
  VXIStream* clone() const override { return new MemoryStream(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};
