// The buffers an audio device plays, in queue order. Not thread-safe: a
// backend calls it under its device lock (the SDL callback runs under it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/audio.h"

namespace host::audio::detail {

class AudioQueue {
 public:
  enum class State : uint8_t { Free, Queued, Playing, Done };

  bool submit(int slot, const uint8_t* data, size_t length);
  bool rewrite(int slot, const uint8_t* data, size_t length);
  State state(int slot) const;
  void release(int slot);
  void clear();
  // Fills out with the next n bytes of the queued buffers, in order, marking
  // buffers playing and done; pads with silence (128) when the queue runs dry.
  // Returns how many bytes came from buffers.
  size_t consume(uint8_t* out, size_t n);
  // How many buffers have been played to their end so far.
  uint64_t finishedCount() const { return finished_; }

 private:
  struct Slot {
    std::vector<uint8_t> data;
    size_t length = 0;
    size_t read = 0;
    State state = State::Free;
  };
  static bool valid(int slot) { return slot >= 0 && slot < kMaxSlots; }

  std::array<Slot, kMaxSlots> slots_;
  std::array<int, kMaxSlots> order_{};  // queued slot numbers, oldest first (a ring)
  int head_ = 0;
  int count_ = 0;
  uint64_t finished_ = 0;
};

}  // namespace host::audio::detail
