// The device-side buffer queue shared by the SDL and headless audio devices.
#include "host/detail/audio_queue.h"

#include <algorithm>
#include <cstring>

namespace host::audio::detail {

// Slots hold the bytes and their state, while a ring holds the playing order. submit adds at the
// tail and consume plays from the head, taking a slot from Queued through Playing to Done; a Done
// slot can be submitted again without a release.
bool AudioQueue::submit(int slot, const uint8_t* data, size_t length) {
  if (!valid(slot) || !data || length == 0 || length > kMaxBufferBytes) return false;
  Slot& s = slots_[slot];
  if (s.state == State::Queued || s.state == State::Playing || count_ >= kMaxSlots) return false;
  s.data.assign(data, data + length);
  s.length = length;
  s.read = 0;
  s.state = State::Queued;
  order_[(head_ + count_) % kMaxSlots] = slot;
  ++count_;
  return true;
}

bool AudioQueue::rewrite(int slot, const uint8_t* data, size_t length) {
  if (!valid(slot) || !data) return false;
  Slot& s = slots_[slot];
  if (s.state != State::Queued) return false;
  // The queued length stays: shorter data leaves the old tail, longer data is cut off.
  std::memcpy(s.data.data(), data, std::min(length, s.length));
  return true;
}

AudioQueue::State AudioQueue::state(int slot) const { return valid(slot) ? slots_[slot].state : State::Free; }

void AudioQueue::release(int slot) {
  if (valid(slot) && slots_[slot].state == State::Done) slots_[slot].state = State::Free;
}

void AudioQueue::clear() {
  for (Slot& s : slots_) {
    s.state = State::Free;
    s.length = s.read = 0;
  }
  // finished_ is not reset, so the count runs on across clears.
  head_ = count_ = 0;
}

size_t AudioQueue::consume(uint8_t* out, size_t n) {
  size_t got = 0;
  while (got < n && count_ > 0) {
    Slot& s = slots_[order_[head_]];
    s.state = State::Playing;
    // With 100 bytes wanted and 30 left in the head buffer, this takes 30 and the next round asks
    // the following buffer for 70.
    size_t take = std::min(n - got, s.length - s.read);
    std::memcpy(out + got, s.data.data() + s.read, take);
    s.read += take;
    got += take;
    if (s.read == s.length) {
      s.state = State::Done;
      head_ = (head_ + 1) % kMaxSlots;
      --count_;
      ++finished_;
    }
  }
  if (got < n) std::memset(out + got, 128, n - got);
  return got;
}

}  // namespace host::audio::detail
