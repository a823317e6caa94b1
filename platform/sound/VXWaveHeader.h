// Reader of the "WAVE" sound header: the RIFF form or the big-endian sound
// header (formats 1 and 2). Only the rate, the data offset and the data size
// are read; the samples are always taken as 8-bit mono unsigned.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kVXWaveHeaderBytes = 1024;  // how much of the data the reader looks at
constexpr uint32_t kVXWaveMinRate = 1000;
constexpr uint32_t kVXWaveMaxRate = 192000;

enum class VXWaveForm { Unknown, Riff, SoundHeader1, SoundHeader2 };

struct VXWaveHeader {
  VXWaveForm form = VXWaveForm::Unknown;
  uint32_t rate = 0;
  int64_t dataOffset = 0;
  int64_t dataSize = 0;      // clamped to the bytes the data really hold
  const char* error = nullptr;  // why the sound is empty, or why its size was cut; null when sound
};

// head: the first bytes of the data (the reader uses at most 1024 of them);
// totalSize: the length of the whole data. Never reads outside head. A
// header it cannot use gives size 0 (silence) and rate 0, with the reason.
VXWaveHeader vxParseWaveHeader(const uint8_t* head, size_t headLength, int64_t totalSize);

const char* vxWaveFormName(VXWaveForm form);
