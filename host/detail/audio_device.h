// What an audio device backend implements (internal to host/): open at a
// rate, close, pause, and the lock under which the queue is handed over.
#pragma once

#include <cstdint>
#include <memory>

#include "host/detail/audio_queue.h"

namespace host::audio::detail {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool open(uint32_t rate) = 0;  // unsigned 8-bit mono, playing at once
  virtual void setPaused(bool paused) = 0;
  virtual void lock() {}
  virtual void unlock() {}
  // Brings the queue up to date before a call looks at it (headless: plays
  // what the test clock says has been played since the last call).
  virtual void sync() {}

  AudioQueue queue;
};

std::unique_ptr<AudioDevice> makeHeadlessAudioDevice();

}  // namespace host::audio::detail
