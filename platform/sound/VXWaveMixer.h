// VXWaveMixer: the one mixer behind every VXWaveSound (internal to the
// sound module). A ring of output buffers is filled a few buffers ahead of
// the device from an idle task; a new sound is added into buffers already
// queued, so it starts without waiting for the queue to drain; each sound is
// told when its first samples reach the device and when its last have played.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sound/VXMix.h"

class VXWaveSound;
class VXIdleTask;

class VXWaveMixer {
 public:
  static VXWaveMixer& get();  // lives for the whole program

  struct Config {
    int32_t unit = 1024;     // bytes per buffer
    int32_t ring = 16;       // buffers in the ring
    int32_t lead = 4;        // a new sound starts this many buffers after the oldest queued one
    int32_t queueLimit = 6;  // the pump keeps at most this many buffers queued
    int32_t headUnits = 16;  // units a streamed sound keeps in memory
  };
  Config config;

  // Sounds and the ring's lifetime.
  void addSound(VXWaveSound* s);
  void removeSound(VXWaveSound* s);
  bool isLive(const VXWaveSound* s, uint64_t serial) const;
  int32_t count() const { return static_cast<int32_t>(live_.size()); }
  bool isActive(const VXWaveSound* s) const;
  bool anyActive() const { return !mixing_.empty() || !draining_.empty() || !paused_.empty(); }
  bool anyPlaying() const { return !mixing_.empty() || !draining_.empty(); }

  // Operations on one sound.
  bool start(VXWaveSound* s);          // after load: device, view, mixing in
  bool stop(VXWaveSound* s);           // false when its finished handler deleted it
  void pause(VXWaveSound* s);
  void resume(VXWaveSound* s);
  void volumeChanged(VXWaveSound* s);  // mixes the queued buffers again
  void drain();

  // The device and the whole ring.
  bool probe(bool keepOpen);
  void closeDevice();
  void pauseAll();
  void resumeAll();
  void stopAll();
  void pump();
  // Whether pump has work at once; else only after the device finishes a buffer.
  bool pumpHasWork() const;

 private:
  struct Segment {
    const uint8_t* data;
    int32_t length;
    VXWaveSound* sound;
  };
  struct Slot {
    std::vector<Segment> segments;
    std::vector<VXWaveSound*> starting, ending, resuming;
  };
  using Snapshot = std::vector<std::pair<VXWaveSound*, uint64_t>>;

  void createRing();
  void destroyRing();
  void resetRing();
  bool openAt(uint32_t rate);
  int32_t slotAt(int32_t i) const { return (play_ + i) % config.ring; }
  uint8_t* buffer(int32_t k) { return out_.data() + static_cast<size_t>(k) * static_cast<size_t>(config.unit); }

  void mixIn(VXWaveSound* s, bool resuming);
  void account(int32_t k, VXWaveSound* s, const uint8_t* data, int32_t len, bool* joinResuming);
  void fillNext();
  void retire();
  bool finish(VXWaveSound* s);
  void takeOut(VXWaveSound* s);
  void remix(int32_t k);
  void readAhead();
  void forget(VXWaveSound* s);  // out of every slot list
  bool inEndingList(const VXWaveSound* s) const;
  int32_t unplayed() const;
  // The device holds all the buffers it may: the ring is full, or enough wait unplayed.
  bool queueFull() const;
  // A streamed sound with room for another read buffer.
  bool wantsRead(const VXWaveSound* s) const;
  Snapshot snapshot(const std::vector<VXWaveSound*>& list) const;

  std::vector<VXWaveSound*> live_, mixing_, draining_, paused_;
  uint64_t nextSerial_ = 1;
  std::vector<Slot> slots_;
  std::vector<uint8_t> out_;
  std::vector<int16_t> acc_;
  std::vector<VXMixSource> sources_;
  int32_t play_ = -1, lead_ = -1, queued_ = 0;  // oldest unretired slot, newest filled, count
  VXIdleTask* task_ = nullptr;
  int32_t gapCountdown_ = 0;
  uint64_t lastFillMs_ = 0;
  size_t readCursor_ = 0;
  uint64_t epoch_ = 0;  // changes whenever the ring is reset: running passes stop
  bool keepOpen_ = false;
  bool hooksInstalled_ = false;
};

// Installs the wave sound's stop hook (closing the device) in the module
// table (also done when the mixer first opens the device).
void vxInstallWaveSoundModule();
