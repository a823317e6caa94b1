// Lip-sync data ("LIPS", "LIP2", ...): the mouth pictures to show, in order,
// while a sound plays, and the sequence of frame records a mouth animation
// plays for it. The data comes from outside: anything short, negative or out
// of range is cut down to pictures the mouth has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/stage/VXAseq.h"

namespace lipsync {

// The pictures of the data: a marker word (little-endian; 512 or more means
// the words are big-endian), a reserved word, a signed count, then 6-byte
// entries whose first word is the picture. None for fewer than 6 bytes. The
// count is cut to the entries present (a negative one to none); a picture
// below 0 or not below pictureCount becomes 0.
std::optional<std::vector<int16_t>> decode(const uint8_t* data, size_t size, int32_t pictureCount);

// The records a mouth plays for one sound: hold, rest, the sound cue (first
// mouth only), one frame per picture (a rest frame instead when there is no
// data), loop back, end. Positions are those of the mouth's first sequence
// (`first`, without its end record): record picture + 1 for a picture,
// record 1 for the rest and the hold; a record it lacks gives (0, 0).
std::vector<VXFrameRecord> buildSequence(const std::vector<VXFrameRecord>& first,
                                         const std::vector<int16_t>* pictures, bool withCue, int16_t soundId);

}  // namespace lipsync
