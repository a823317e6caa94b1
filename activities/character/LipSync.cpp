// Reading lip-sync data and building the mouth's sequence from it.
#include "activities/character/LipSync.h"

#include <algorithm>

namespace lipsync {

namespace {

int16_t word(const uint8_t* p, bool bigEndian) {
  const uint16_t v = bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
  return static_cast<int16_t>(v);
}

VXFrameRecord record(int16_t x, int16_t y, int16_t cel, int16_t param) {
  VXFrameRecord r;
  r.x = x, r.y = y, r.cel = cel, r.param = param;
  return r;
}

}  // namespace

std::optional<std::vector<int16_t>> decode(const uint8_t* data, size_t size, int32_t pictureCount) {
  constexpr size_t kHeader = 6, kEntry = 6;
  if (!data || size < kHeader) return std::nullopt;
  const bool bigEndian = word(data, false) >= 512;
  const int64_t room = static_cast<int64_t>((size - kHeader) / kEntry);
  const int64_t count = std::clamp<int64_t>(word(data + 4, bigEndian), 0, room);
  std::vector<int16_t> pictures;
  pictures.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const int16_t picture = word(data + kHeader + static_cast<size_t>(i) * kEntry, bigEndian);
    pictures.push_back(picture < 0 || picture >= pictureCount ? int16_t{0} : picture);
  }
  return pictures;
}

std::vector<VXFrameRecord> buildSequence(const std::vector<VXFrameRecord>& first,
                                         const std::vector<int16_t>* pictures, bool withCue, int16_t soundId) {
  auto at = [&](size_t i, int16_t cel) {
    return i < first.size() ? record(first[i].x, first[i].y, cel, 0) : record(0, 0, cel, 0);
  };
  std::vector<VXFrameRecord> out;
  // The hold stands where the rest picture does: frame positions are steps
  // from the record shown before, and selecting the sequence makes the hold
  // that record, so the mouth stays in its place.
  out.push_back(at(1, VXAseqCode::kHold));
  out.push_back(at(1, 0));
  if (withCue) out.push_back(record(0, 0, VXAseqCode::kSound, soundId));
  if (pictures) {
    for (int16_t p : *pictures) out.push_back(at(static_cast<size_t>(p) + 1, p));
  } else {
    out.push_back(at(1, 0));
  }
  out.push_back(record(0, 0, VXAseqCode::kLoop, 0));
  out.push_back(record(0, 0, VXAseqCode::kEnd, 0));
  return out;
}

}  // namespace lipsync
