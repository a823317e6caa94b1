// The "WAVE" fixture writer.
#include "tools/WaveBuilder.h"

#include <algorithm>

namespace qvtools {
namespace {

// Builds two byte layouts in memory: a little-endian chunked RIFF file and a big-endian sound
// header followed by its samples. buildRiffWave turns a spec into a list of chunks, has buildRiff
// serialize it and then cuts the result, while buildSoundHeaderWave fills a zeroed header in place
// and appends the samples. The little-endian helpers append to a vector; the big-endian ones
// overwrite bytes that must already exist. Claimed sizes and counts are written as given, so they
// can disagree with the bytes present.
void putLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putLe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void setBe16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}
void setBe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
// Only ever shortens: a limit at or above the size, such as the SIZE_MAX default, changes nothing.
void truncate(std::vector<uint8_t>& v, size_t n) {
  if (n < v.size()) v.resize(n);
}

}  // namespace

std::vector<uint8_t> buildRiff(const std::vector<RiffChunk>& chunks) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const RiffChunk& c : chunks) {
    // Pads with spaces and then cuts, so an id of any length fills exactly four bytes: "ab"
    // becomes "ab  ".
    std::string id = (c.id + "    ").substr(0, 4);
    out.insert(out.end(), id.begin(), id.end());
    putLe32(out, static_cast<uint32_t>(c.claimedSize >= 0 ? c.claimedSize : static_cast<int64_t>(c.body.size())));
    out.insert(out.end(), c.body.begin(), c.body.end());
  }
  // Counts the real bytes after the first 8, whatever the chunks claim. A 16-byte "fmt " body and
  // 4 samples give 12 + 24 + 12 = 48 bytes, so 40 is stored.
  uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riffSize >> (8 * i));
  return out;
}

RiffChunk fmtChunk(uint32_t rate) {
  RiffChunk c{"fmt ", {}, -1};
  putLe16(c.body, 1);     // PCM
  putLe16(c.body, 1);     // mono
  putLe32(c.body, rate);  // samples per second
  putLe32(c.body, rate);  // bytes per second
  putLe16(c.body, 1);     // block alignment
  putLe16(c.body, 8);     // bits per sample
  return c;
}

RiffChunk dataChunk(const std::vector<uint8_t>& samples) { return RiffChunk{"data", samples, -1}; }

RiffChunk junkChunk(const std::string& id, size_t bytes) { return RiffChunk{id, std::vector<uint8_t>(bytes, 0x55), -1}; }

std::vector<uint8_t> buildRiffWave(const RiffSpec& spec) {
  std::vector<RiffChunk> chunks;
  if (spec.damage.hugeChunkSize) chunks.push_back(RiffChunk{"JUNK", std::vector<uint8_t>(8, 0), 0xFFFFFFF0});
  RiffChunk data = dataChunk(spec.samples);
  // The claim goes on the real "data" chunk only; the earlier one of DataBeforeFmt keeps its true
  // size.
  data.claimedSize = spec.damage.dataClaim;
  switch (spec.order) {
    case RiffOrder::FmtThenData: chunks.insert(chunks.end(), {fmtChunk(spec.rate), data}); break;
    case RiffOrder::ExtraBetween:
      chunks.insert(chunks.end(), {fmtChunk(spec.rate), junkChunk("LIST", spec.extraBytes), data});
      break;
    case RiffOrder::DataBeforeFmt:
      chunks.insert(chunks.end(), {dataChunk(constantSamples(16, 0)), fmtChunk(spec.rate), data});
      break;
    case RiffOrder::ExtraFirst:
      chunks.insert(chunks.end(), {junkChunk("LIST", spec.extraBytes), fmtChunk(spec.rate), data});
      break;
  }
  std::vector<uint8_t> out = buildRiff(chunks);
  if (spec.damage.fmtCut) {
    // End the file 4 bytes into the first "fmt " body.
    for (size_t at = 12; at + 8 <= out.size(); ++at)
      if (std::equal(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(at) + 4, "fmt ")) {
        // Keeps the 8-byte chunk header and the first two 16-bit fields, so the rate is lost. With
        // "fmt " at 12 the file ends at 24, and the RIFF size still tells the uncut length.
        truncate(out, at + 8 + 4);
        break;
      }
  }
  truncate(out, spec.damage.truncateTo);
  return out;
}

std::vector<uint8_t> buildSoundHeaderWave(const SoundHeaderSpec& spec) {
  const size_t sh = spec.format == 2 ? 14 : 20;
  // Samples start at 42 for format 1 with encoding 0, and at 78 for format 2 with an extended
  // header.
  const size_t dataAt = sh + (spec.encoding == 0 ? 22 : 64);
  std::vector<uint8_t> out(dataAt, 0);
  setBe16(out, 0, static_cast<uint32_t>(spec.format));
  uint32_t count = static_cast<uint32_t>(spec.claimedCount >= 0 ? spec.claimedCount
                                                                 : static_cast<int64_t>(spec.samples.size()));
  setBe32(out, sh + 4, spec.encoding == 0 ? count : 1);  // an extended header counts frames elsewhere
  // The whole rate sits in the upper 16 bits: 22050 (0x5622) becomes 0x56220000.
  setBe32(out, sh + 8, spec.rate << 16);
  out[sh + 20] = spec.encoding;
  out[sh + 21] = 60;  // base frequency (not read)
  if (spec.encoding != 0) setBe32(out, sh + 22, count);
  out.insert(out.end(), spec.samples.begin(), spec.samples.end());
  truncate(out, spec.truncateTo);
  return out;
}

std::vector<uint8_t> constantSamples(size_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }

std::vector<uint8_t> rampSamples(size_t n, uint8_t first) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
  return v;
}

std::vector<uint8_t> squareSamples(size_t n, size_t period, uint8_t lo, uint8_t hi) {
  std::vector<uint8_t> v(n);
  // At least 1, so a period of 0 or 1 does not divide by zero below. A period of 8 gives four lo,
  // then four hi.
  size_t half = std::max<size_t>(period / 2, 1);
  for (size_t i = 0; i < n; ++i) v[i] = (i / half) % 2 ? hi : lo;
  return v;
}

}  // namespace qvtools
