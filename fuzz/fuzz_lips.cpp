// Reads any bytes as the lip-sync data of a mouth of three pictures and
// builds its sequence: it may hold only pictures 0 to 2 and the control
// records (hold, sound cue, loop back, end), ending with its one end record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "activities/character/LipSync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<VXFrameRecord> first(4);
  first[0].cel = VXAseqCode::kHold;
  for (int16_t k = 0; k < 3; ++k) first[static_cast<size_t>(k) + 1].cel = k, first[static_cast<size_t>(k) + 1].x = k;
  const auto pictures = lipsync::decode(data, size, 3);
  if (pictures && pictures->size() > size / 6) __builtin_trap();
  const std::vector<VXFrameRecord> records =
      lipsync::buildSequence(first, pictures ? &*pictures : nullptr, size % 2 == 0, 502);
  for (size_t i = 0; i < records.size(); ++i) {
    const int16_t c = records[i].cel;
    const bool control = c == VXAseqCode::kHold || c == VXAseqCode::kSound || c == VXAseqCode::kLoop;
    const bool end = c == VXAseqCode::kEnd;
    if (!(c >= 0 && c <= 2) && !control && !end) __builtin_trap();
    if (end != (i + 1 == records.size())) __builtin_trap();
    if (c >= 0 && records[i].x != c) __builtin_trap();  // each picture at its own place
  }
  return 0;
}
