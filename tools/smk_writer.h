// A small writer of ".smk" movies for tests and demo content: every 4x4
// block is a solid fill of one of two colours per frame, with optional
// palette chunks and a 16-bit PCM mono audio track, and damage knobs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SmkFrame {
  // One entry per 4x4 block, row by row: false = colour A, true = colour B.
  std::vector<bool> blocks;
  bool palette = false;                // write a palette chunk before this frame
  uint8_t paletteRgb[256][3] = {};     // 8-bit components (stored as 6 bits)
  std::vector<int16_t> audio;          // samples for this frame (empty: no chunk)
};

struct SmkMovie {
  uint32_t width = 64, height = 48;    // multiples of 4
  int32_t frameRate = 100;             // positive: ms per frame; negative: units of 10 us
  uint8_t colourA = 0, colourB = 1;    // the two fill colours (palette indexes)
  uint32_t audioRate = 0;              // 0: no audio track
  std::vector<SmkFrame> frames;
};

enum class SmkDamage {
  None,
  Truncate,        // cut the file at truncateAt bytes
  ZeroFrames,      // header claims 0 frames
  FrameSizePastEnd,// the last frame's size runs past the end of the file
  BadTree,         // the type tree claims more leaves than its table holds
};

std::vector<uint8_t> writeSmk(const SmkMovie& movie, SmkDamage damage = SmkDamage::None, size_t truncateAt = 0);
bool writeSmkFile(const std::string& path, const SmkMovie& movie, SmkDamage damage = SmkDamage::None,
                  size_t truncateAt = 0);

// A movie of n frames whose blocks follow a moving checkerboard, palette on frame 0.
SmkMovie makePatternMovie(uint32_t width, uint32_t height, int frames, int32_t frameRate);

}  // namespace tools
