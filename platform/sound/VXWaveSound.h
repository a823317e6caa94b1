// VXWaveSound: 8-bit mono unsigned samples, read from a stream or from
// memory and mixed in software with every other playing sound into the one
// output device. Long sounds stream: their first 16 units stay in memory and
// the rest is read one unit at a time while they play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/VXSound.h"
#include "platform/sound/VXWaveHeader.h"
#include "platform/sound/VXWaveSource.h"

class VXIStream;
class VXWaveMixer;

class VXWaveSound : public VXSound {
 public:
  // The stream is not deleted by the sound and must outlive it.
  VXWaveSound(VXIStream* stream, bool loadNow);
  // Bytes of a whole "WAVE" resource that the caller keeps alive.
  VXWaveSound(const uint8_t* data, size_t size, bool loadNow);
  VXWaveSound(std::unique_ptr<VXWaveSource> source, bool loadNow);
  ~VXWaveSound() override;  // stops the sound first, without notifications

  const char* className() const override { return "VXWaveSound"; }
  bool play(bool returnAtOnce) override;
  void stop() override;
  bool load() override;
  bool unload() override;
  void setVolume(int32_t volume) override;
  int32_t volume() const override { return volume_; }
  int64_t durationMs() const override;
  void pause() override;
  void resume() override;
  void drain() override;

  const VXWaveHeader& header() const { return header_; }
  uint32_t sampleRate() const { return header_.rate; }
  int64_t dataSize() const { return header_.dataSize; }
  bool isStreamed() const { return !memory_; }
  // Bytes of the current pass that the device has played (whole units).
  int64_t bytesPlayed() const { return bytesPlayed_; }
  // Plays only `length` samples from `first` (-1 = to the end), from the next play on.
  void setRange(int64_t first, int64_t length);

  // The device is open or can be opened: opens it once at 22050 Hz and
  // leaves it open only when keepOpen is set (which also keeps it open
  // while no sound plays).
  static bool probeDevice(bool keepOpen);
  static bool deviceOpen();
  // Drops every queued buffer and closes the device; the module's stop hook.
  static void closeDevice();
  static void pauseAll();   // every mixing and draining sound
  static void resumeAll();  // every paused sound
  static void stopAll();    // every mixing, draining and paused sound
  static void pauseDevice();
  static void restartDevice();
  static void pump();       // the idle task's work: retire, fill, read ahead
  static int32_t count();   // live wave sounds

  // Tuning (the defaults are the system's): block size and ring size only
  // while no wave sound exists, the lead (1..ring-1) only while nothing
  // plays, the queue limit 2..ring. False when refused.
  static bool setBlockSize(int32_t bytes);
  static bool setRingSize(int32_t buffers);
  static bool setLead(int32_t buffers);
  static bool setQueueLimit(int32_t buffers);

 private:
  friend class VXWaveMixer;

  // What was mixed into one ring slot: the state before that unit, so that a
  // pause can go back to the unit the device was playing.
  struct Record {
    bool used = false;
    int32_t length = 0;
    int64_t pos = 0;
    int32_t plays = 0;
  };

  void construct(bool loadNow);
  bool stopSound();  // false when a finished handler deleted the sound
  int64_t nativeFirst() const;
  int64_t nativeLast() const;
  bool prepareView(uint32_t deviceRate);
  void retarget(uint32_t deviceRate);
  bool readHead(int64_t from);
  void resetReads(int64_t from);
  bool readOne();
  int32_t takeUnit(const uint8_t*& data);
  bool headUsedUp() const { return !view_ && pos_ >= first_ + headBytes_; }
  void rewind();
  void releasePlayState();
  const uint8_t* table() const { return hasTable_ && volume_ != 100 ? table_ : nullptr; }

  std::unique_ptr<VXWaveSource> source_;
  VXWaveHeader header_;
  uint64_t serial_ = 0;
  const uint8_t* memory_ = nullptr;  // the whole data in memory, or null (streamed)
  int64_t rangeFirst_ = 0, rangeLength_ = -1;

  // The samples being mixed: native, or converted to the device's rate.
  const uint8_t* view_ = nullptr;   // sample 0 when in memory; null while streaming
  std::vector<uint8_t> converted_;
  uint32_t viewRate_ = 0;
  int64_t first_ = 0, last_ = -1, pos_ = 0;
  int64_t bytesPlayed_ = 0;

  // Streaming: the head and a ring of read buffers (twice the output ring).
  std::vector<uint8_t> head_;
  int64_t headFirst_ = -1;
  int32_t headBytes_ = 0;
  std::vector<uint8_t> reads_;
  std::vector<int32_t> readLength_;
  int32_t readIndex_ = 0, readyCount_ = 0, takeIndex_ = 0;
  int64_t readOffset_ = 0;  // position of the next read
  bool readAll_ = false;

  uint8_t table_[256] = {};
  bool hasTable_ = false;
  std::vector<Record> records_;  // one per ring slot
  bool startQueued_ = false;     // waits in a slot's starting list
};
