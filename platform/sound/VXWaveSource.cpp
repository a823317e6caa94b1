// Wave data sources over memory and over read streams.
#include "platform/sound/VXWaveSource.h"

#include <algorithm>
#include <cstring>

#include "platform/files/VXIStream.h"

int32_t VXWaveSpanSource::read(int64_t offset, uint8_t* dst, int32_t n) {
  if (!data_ || !dst || n <= 0 || offset < 0 || offset >= static_cast<int64_t>(size_)) return 0;
  int32_t count = static_cast<int32_t>(std::min<int64_t>(n, static_cast<int64_t>(size_) - offset));
  std::memcpy(dst, data_ + offset, static_cast<size_t>(count));
  return count;
}

int64_t VXWaveStreamSource::size() const { return stream_ ? stream_->size : 0; }

const uint8_t* VXWaveStreamSource::whole() {
  if (!stream_ || !stream_->whole) return nullptr;
  // A whole stream delivers everything from the position in one fill; after
  // the first fill that only points the cursor into its one window.
  stream_->seek(0);
  int32_t got = stream_->fillBuffer();
  if (got < stream_->size || !stream_->cursor) return nullptr;
  return stream_->cursor;
}

int32_t VXWaveStreamSource::read(int64_t offset, uint8_t* dst, int32_t n) {
  if (!stream_ || !dst || n <= 0 || offset < 0 || offset >= stream_->size) return 0;
  if (const uint8_t* all = whole()) {
    int32_t count = static_cast<int32_t>(std::min<int64_t>(n, stream_->size - offset));
    std::memcpy(dst, all + offset, static_cast<size_t>(count));
    return count;
  }
  stream_->seek(static_cast<int32_t>(offset));
  int32_t done = 0;
  while (done < n) {
    int32_t got = stream_->fillBuffer();
    if (got <= 0 || !stream_->cursor) break;
    int32_t take = std::min(got, n - done);
    std::memcpy(dst + done, stream_->cursor, static_cast<size_t>(take));
    done += take;
  }
  return done;
}
