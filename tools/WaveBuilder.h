// WaveBuilder: writes "WAVE" sound resources for tests and fixtures: the RIFF
// form with any chunk order and extra chunks, and the big-endian sound header
// (formats 1 and 2, encoding 0 or extended). Damage knobs break them on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qvtools {

struct RiffChunk {
  std::string id;              // four characters
  std::vector<uint8_t> body;
  int64_t claimedSize = -1;    // the size written in the chunk header; -1 = the body's size
};

// A RIFF "WAVE" file from its chunks, in the order given.
std::vector<uint8_t> buildRiff(const std::vector<RiffChunk>& chunks);
// A PCM "fmt " chunk for 8-bit mono at the rate; a "data" chunk of samples.
RiffChunk fmtChunk(uint32_t rate);
RiffChunk dataChunk(const std::vector<uint8_t>& samples);
RiffChunk junkChunk(const std::string& id, size_t bytes);

enum class RiffOrder {
  FmtThenData,        // "fmt " at 12, "data" at 36
  ExtraBetween,       // "fmt ", a "LIST" chunk, "data"
  DataBeforeFmt,      // a "data" chunk the reader must skip, "fmt ", then the real "data"
  ExtraFirst,         // a "LIST" chunk, "fmt ", "data"
};

struct RiffDamage {
  bool hugeChunkSize = false;   // an extra chunk before "fmt " claims 0xFFFFFFF0 bytes
  int64_t dataClaim = -1;       // the "data" chunk claims this many bytes (e.g. more than present)
  size_t truncateTo = SIZE_MAX; // keep only this many bytes
  bool fmtCut = false;          // the file ends inside the "fmt " body, before the rate
};

struct RiffSpec {
  RiffSpec(uint32_t r = 22050, std::vector<uint8_t> s = {}, RiffOrder o = RiffOrder::FmtThenData, size_t extra = 40)
      : rate(r), samples(std::move(s)), order(o), extraBytes(extra) {}
  uint32_t rate = 22050;
  std::vector<uint8_t> samples;
  RiffOrder order = RiffOrder::FmtThenData;
  size_t extraBytes = 40;       // body size of the extra chunk of ExtraBetween / ExtraFirst
  RiffDamage damage;
};
std::vector<uint8_t> buildRiffWave(const RiffSpec& spec);

struct SoundHeaderSpec {
  SoundHeaderSpec(int f = 1, uint32_t r = 22050, uint8_t enc = 0, std::vector<uint8_t> s = {}, int64_t claimed = -1,
                  size_t cut = SIZE_MAX)
      : format(f), rate(r), encoding(enc), samples(std::move(s)), claimedCount(claimed), truncateTo(cut) {}
  int format = 1;               // 1: sound header at 20, 2: at 14; anything else is written as is
  uint32_t rate = 22050;        // written as 16.16 fixed point
  uint8_t encoding = 0;         // 0: standard header, else extended (data at header + 64)
  std::vector<uint8_t> samples;
  int64_t claimedCount = -1;    // sample count (or extended size) to write; -1 = the samples' count
  size_t truncateTo = SIZE_MAX;
};
std::vector<uint8_t> buildSoundHeaderWave(const SoundHeaderSpec& spec);

// Sample helpers: n bytes of one value; a ramp first, first+1, ... (mod 256);
// a square wave alternating lo and hi every half period.
std::vector<uint8_t> constantSamples(size_t n, uint8_t value);
std::vector<uint8_t> rampSamples(size_t n, uint8_t first = 0);
std::vector<uint8_t> squareSamples(size_t n, size_t period, uint8_t lo = 64, uint8_t hi = 192);

}  // namespace qvtools
