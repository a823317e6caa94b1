// Where a wave sound's bytes come from: bytes already in memory (a span, or
// a stream that holds its whole data in one window), or a stream that is read
// one window at a time while the sound plays.
#pragma once

#include <cstddef>
#include <cstdint>

class VXIStream;

class VXWaveSource {
 public:
  virtual ~VXWaveSource() = default;
  virtual int64_t size() const = 0;
  // Every byte at once when the data are in memory; null for a streamed source.
  virtual const uint8_t* whole() = 0;
  // Copies up to n bytes from offset into dst; returns the count, 0 at the
  // end of the data or when the read failed.
  virtual int32_t read(int64_t offset, uint8_t* dst, int32_t n) = 0;
};

// Bytes the caller keeps alive for as long as the sound exists.
class VXWaveSpanSource final : public VXWaveSource {
 public:
  VXWaveSpanSource(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}
  int64_t size() const override { return static_cast<int64_t>(size_); }
  const uint8_t* whole() override { return data_; }
  int32_t read(int64_t offset, uint8_t* dst, int32_t n) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// A read stream the caller owns and keeps alive (the sound never deletes
// it). A stream opened whole is used through its one window; any other is
// read through seek and fillBuffer.
class VXWaveStreamSource final : public VXWaveSource {
 public:
  explicit VXWaveStreamSource(VXIStream* stream) : stream_(stream) {}
  int64_t size() const override;
  const uint8_t* whole() override;
  int32_t read(int64_t offset, uint8_t* dst, int32_t n) override;

 private:
  VXIStream* stream_;
};
