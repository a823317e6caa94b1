// A wave sound's own side: its header, its data (in memory, streamed, or
// converted to the device's rate), its units, its volume table. The ring
// and the device belong to VXWaveMixer.
#include "platform/sound/VXWaveSound.h"

#include <algorithm>

#include "host/audio.h"
#include "platform/sound/VXWaveMixer.h"

namespace {
// A converted sound larger than this is refused rather than allocated.
constexpr size_t kMaxConvertedBytes = size_t{64} << 20;
const uint8_t kNoSamples[1] = {kVXSilence};
}  // namespace

VXWaveSound::VXWaveSound(VXIStream* stream, bool loadNow) : source_(std::make_unique<VXWaveStreamSource>(stream)) {
  construct(loadNow);
}

VXWaveSound::VXWaveSound(const uint8_t* data, size_t size, bool loadNow)
    : source_(std::make_unique<VXWaveSpanSource>(data, size)) {
  construct(loadNow);
}

VXWaveSound::VXWaveSound(std::unique_ptr<VXWaveSource> source, bool loadNow) : source_(std::move(source)) {
  if (!source_) source_ = std::make_unique<VXWaveSpanSource>(nullptr, 0);
  construct(loadNow);
}

void VXWaveSound::construct(bool loadNow) {
  VXWaveMixer::get().addSound(this);
  uint8_t head[kVXWaveHeaderBytes];
  int32_t got = source_->read(0, head, static_cast<int32_t>(sizeof head));
  header_ = vxParseWaveHeader(head, static_cast<size_t>(std::max(got, 0)), source_->size());
  memory_ = source_->whole();
  records_.assign(static_cast<size_t>(VXWaveMixer::get().config.ring), Record{});
  if (loadNow) load();
}

VXWaveSound::~VXWaveSound() {
  started_ = false;  // no finished notification from a sound being destroyed
  VXWaveMixer::get().stop(this);
  VXWaveMixer::get().removeSound(this);
}

bool VXWaveSound::stopSound() { return VXWaveMixer::get().stop(this); }

void VXWaveSound::stop() { stopSound(); }

bool VXWaveSound::load() {
  if (!stopSound()) return false;
  memory_ = source_->whole();
  // A streamed sound keeps its head; play goes back to the data after it.
  if (!memory_ && (!loaded_ || headFirst_ != nativeFirst())) readHead(nativeFirst());
  loaded_ = true;
  return true;
}

bool VXWaveSound::unload() {
  if (!stopSound()) return false;
  std::vector<uint8_t>().swap(head_);
  headBytes_ = 0;
  headFirst_ = -1;
  loaded_ = false;
  return true;
}

bool VXWaveSound::play(bool returnAtOnce) {
  VXWaveMixer& m = VXWaveMixer::get();
  if (!load()) return false;  // a finished handler deleted the sound
  if (!m.start(this)) return false;
  if (!returnAtOnce) m.drain();  // the sound may be gone now: touch nothing of it
  return true;
}

void VXWaveSound::setVolume(int32_t volume) {
  volume_ = std::clamp(volume, 0, 100);
  if (!hasTable_) return;
  vxMakeVolumeTable(table_, volume_);
  VXWaveMixer::get().volumeChanged(this);
}

// 64-bit: size * 1000 overflows 32 bits above about 2 MB.
int64_t VXWaveSound::durationMs() const {
  return header_.rate ? header_.dataSize * 1000 / static_cast<int64_t>(header_.rate) : 0;
}

void VXWaveSound::pause() { VXWaveMixer::get().pause(this); }
void VXWaveSound::resume() { VXWaveMixer::get().resume(this); }
void VXWaveSound::drain() { VXWaveMixer::get().drain(); }

void VXWaveSound::setRange(int64_t first, int64_t length) {
  rangeFirst_ = std::max<int64_t>(first, 0);
  rangeLength_ = length < 0 ? -1 : length;
}

int64_t VXWaveSound::nativeFirst() const { return std::min(rangeFirst_, header_.dataSize); }

int64_t VXWaveSound::nativeLast() const {
  int64_t end = header_.dataSize - 1;
  // The length is capped at the data first, so a huge one cannot overflow.
  if (rangeLength_ >= 0) end = std::min(end, nativeFirst() + std::min(rangeLength_, header_.dataSize) - 1);
  return end;
}

// Chooses the samples to mix: the data themselves when the device runs at the
// sound's rate, else a copy converted to the device's rate, so the sound is
// not played at the wrong speed.
bool VXWaveSound::prepareView(uint32_t deviceRate) {
  int64_t first = nativeFirst(), last = nativeLast(), length = last - first + 1;
  std::vector<uint8_t>().swap(converted_);
  viewRate_ = header_.rate ? header_.rate : deviceRate;
  const uint8_t* base = memory_ ? memory_ + header_.dataOffset : nullptr;
  if (length <= 0) {
    view_ = kNoSamples;
    first_ = 0;
    last_ = -1;
    return true;
  }
  if (header_.rate == 0 || deviceRate == 0 || header_.rate == deviceRate) {
    view_ = base;
    first_ = first;
    last_ = last;
    if (!base) {
      if (headFirst_ != first) readHead(first);
      int64_t expected = std::min<int64_t>(length, int64_t{VXWaveMixer::get().config.headUnits} *
                                                       VXWaveMixer::get().config.unit);
      if (headBytes_ < expected) last_ = first + headBytes_ - 1;  // the read failed: the data end there
    }
    return true;
  }
  std::vector<uint8_t> native;
  const uint8_t* src = base ? base + first : nullptr;
  if (!src) {
    native.resize(static_cast<size_t>(std::min<int64_t>(length, static_cast<int64_t>(kMaxConvertedBytes))));
    int64_t done = 0;
    while (done < static_cast<int64_t>(native.size())) {
      int32_t want = static_cast<int32_t>(std::min<int64_t>(65536, static_cast<int64_t>(native.size()) - done));
      int32_t got = source_->read(header_.dataOffset + first + done, native.data() + done, want);
      if (got <= 0) break;  // a failed read ends the data
      done += got;
    }
    native.resize(static_cast<size_t>(done));
    src = native.data();
    length = done;
  }
  if (!vxResample(src, static_cast<size_t>(length), header_.rate, deviceRate, kMaxConvertedBytes, converted_))
    return false;
  view_ = converted_.empty() ? kNoSamples : converted_.data();
  first_ = 0;
  last_ = static_cast<int64_t>(converted_.size()) - 1;
  viewRate_ = deviceRate;
  return true;
}

// The device now runs at another rate: keep the place, change the samples.
void VXWaveSound::retarget(uint32_t deviceRate) {
  if (deviceRate == viewRate_ || header_.rate == 0) return;
  int64_t nativePos = viewRate_ == header_.rate ? pos_ : nativeFirst() + pos_ * header_.rate / viewRate_;
  if (!prepareView(deviceRate)) prepareView(0);  // too large to convert: as it is
  pos_ = viewRate_ == header_.rate ? nativePos : (nativePos - nativeFirst()) * viewRate_ / header_.rate;
  pos_ = std::clamp(pos_, first_, last_ + 1);
  if (!view_) resetReads(pos_);
}

bool VXWaveSound::readHead(int64_t from) {
  const VXWaveMixer::Config& c = VXWaveMixer::get().config;
  int64_t want = std::min<int64_t>(int64_t{c.headUnits} * c.unit, std::max<int64_t>(nativeLast() - from + 1, 0));
  head_.assign(static_cast<size_t>(want), kVXSilence);
  headBytes_ = 0;
  while (headBytes_ < want) {
    int32_t got = source_->read(header_.dataOffset + from + headBytes_, head_.data() + headBytes_,
                                static_cast<int32_t>(want - headBytes_));
    if (got <= 0) break;
    headBytes_ += got;
  }
  headFirst_ = from;
  return headBytes_ == want;
}

void VXWaveSound::resetReads(int64_t from) {
  readIndex_ = takeIndex_;
  readyCount_ = 0;
  readOffset_ = std::max(from, first_ + headBytes_);
  readAll_ = readOffset_ > last_;
}

// Reads the next unit into the next read buffer; a failed read ends the data.
bool VXWaveSound::readOne() {
  if (readAll_ || view_) return false;
  const int32_t unit = VXWaveMixer::get().config.unit;
  if (reads_.empty()) {
    size_t count = 2 * static_cast<size_t>(VXWaveMixer::get().config.ring);
    reads_.assign(count * static_cast<size_t>(unit), kVXSilence);
    readLength_.assign(count, 0);
    readIndex_ = takeIndex_ = readyCount_ = 0;
  }
  int32_t n = static_cast<int32_t>(std::min<int64_t>(unit, last_ + 1 - readOffset_));
  uint8_t* dst = reads_.data() + static_cast<size_t>(readIndex_) * static_cast<size_t>(unit);
  int32_t got = n > 0 ? source_->read(header_.dataOffset + readOffset_, dst, n) : 0;
  if (got <= 0) {
    last_ = readOffset_ - 1;
    readAll_ = true;
    return false;
  }
  readLength_[static_cast<size_t>(readIndex_)] = got;
  readIndex_ = (readIndex_ + 1) % static_cast<int32_t>(readLength_.size());
  ++readyCount_;
  readOffset_ += got;
  readAll_ = readOffset_ > last_;
  return true;
}

// The next unit at the mixing position: its bytes and length (0 at the end).
int32_t VXWaveSound::takeUnit(const uint8_t*& data) {
  const int64_t unit = VXWaveMixer::get().config.unit;
  data = nullptr;
  if (pos_ > last_) return 0;
  if (view_) {
    data = view_ + pos_;
    return static_cast<int32_t>(std::min(unit, last_ - pos_ + 1));
  }
  int64_t headEnd = first_ + headBytes_;
  if (pos_ < headEnd) {
    data = head_.data() + (pos_ - first_);
    return static_cast<int32_t>(std::min({unit, headEnd - pos_, last_ - pos_ + 1}));
  }
  if (readyCount_ == 0 && !readOne()) return 0;
  data = reads_.data() + static_cast<size_t>(takeIndex_) * static_cast<size_t>(unit);
  int32_t len = static_cast<int32_t>(std::min<int64_t>(readLength_[static_cast<size_t>(takeIndex_)], last_ - pos_ + 1));
  takeIndex_ = (takeIndex_ + 1) % static_cast<int32_t>(readLength_.size());
  --readyCount_;
  return len;
}

void VXWaveSound::rewind() {
  pos_ = first_;
  if (!view_) resetReads(first_ + headBytes_);
}

void VXWaveSound::releasePlayState() {
  hasTable_ = false;
  view_ = nullptr;  // the next play chooses its samples again
  std::vector<uint8_t>().swap(converted_);
  std::vector<uint8_t>().swap(reads_);
  std::vector<int32_t>().swap(readLength_);
  readIndex_ = takeIndex_ = readyCount_ = 0;
  for (Record& r : records_) r = Record{};
  startQueued_ = false;
}

bool VXWaveSound::probeDevice(bool keepOpen) { return VXWaveMixer::get().probe(keepOpen); }
bool VXWaveSound::deviceOpen() { return host::audio::isOpen(); }
void VXWaveSound::closeDevice() { VXWaveMixer::get().closeDevice(); }
void VXWaveSound::pauseAll() { VXWaveMixer::get().pauseAll(); }
void VXWaveSound::resumeAll() { VXWaveMixer::get().resumeAll(); }
void VXWaveSound::stopAll() { VXWaveMixer::get().stopAll(); }
void VXWaveSound::pauseDevice() { host::audio::pause(); }
void VXWaveSound::restartDevice() { host::audio::resume(); }
void VXWaveSound::pump() { VXWaveMixer::get().pump(); }
int32_t VXWaveSound::count() { return VXWaveMixer::get().count(); }

bool VXWaveSound::setBlockSize(int32_t bytes) {
  VXWaveMixer& m = VXWaveMixer::get();
  if (m.count() > 0 || bytes < 64 || static_cast<size_t>(bytes) > host::audio::kMaxBufferBytes) return false;
  m.config.unit = bytes;
  return true;
}

bool VXWaveSound::setRingSize(int32_t buffers) {
  VXWaveMixer& m = VXWaveMixer::get();
  if (m.count() > 0 || buffers < 2 || buffers > host::audio::kMaxSlots) return false;
  m.config.ring = buffers;
  m.config.lead = std::clamp(m.config.lead, 1, buffers - 1);
  m.config.queueLimit = std::clamp(m.config.queueLimit, 2, buffers);
  return true;
}

bool VXWaveSound::setLead(int32_t buffers) {
  VXWaveMixer& m = VXWaveMixer::get();
  if (m.anyPlaying() || buffers < 1 || buffers > m.config.ring - 1) return false;
  m.config.lead = buffers;
  return true;
}

bool VXWaveSound::setQueueLimit(int32_t buffers) {
  VXWaveMixer& m = VXWaveMixer::get();
  if (buffers < 2 || buffers > m.config.ring) return false;
  m.config.queueLimit = buffers;
  return true;
}
