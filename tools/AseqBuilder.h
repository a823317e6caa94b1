// AseqBuilder: writes "ASEQ" animation resources and "RRGB" palettes from a
// short description, for tests and demo content. Cels are given as pixel
// grids (one index is the transparent key) or as raw run bytes; the result
// can be written byte-swapped, and damage knobs break it on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvtools {

struct AseqFrame {
  int16_t x = 0, y = 0, cel = 0, param = 0;
};

struct AseqCel {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;   // width x height indices, row by row
  std::vector<uint8_t> rawRuns;  // used as the cel's rows when raw is set
  bool raw = false;

  // A cel of one colour with a transparent border of the given width.
  static AseqCel framed(int32_t w, int32_t h, uint8_t colour, uint8_t key, int32_t border);
};

// Ways to break a resource. Every knob alone makes a resource a sound reader refuses.
struct AseqDamage {
  size_t truncateTo = SIZE_MAX;  // keep only this many bytes
  bool offsetPastEnd = false;    // the last cel offset points past the end
  bool dropEndRecord = false;    // the first sequence's -1 record becomes a frame of cel 0
  bool celOutOfRange = false;    // the first sequence's first record shows cel K
  bool runTooLong = false;       // the first cel's first run covers one pixel more than its row (cels below 254 wide)
  bool hugeCount = false;        // S claims 32767 sequences
  bool hugeCel = false;          // the first cel claims 30000 x 30000 pixels
};

struct AseqSpec {
  uint8_t framesPerSecond = 8;
  int32_t regX = 0, regY = 0, regZ = 0;  // registration point (-2047..2048) and z (0..255)
  std::vector<std::vector<AseqFrame>> sequences;  // each should end with a cel -1 record
  std::vector<AseqCel> cels;
  uint8_t key = 0;           // transparent index of pixel grids
  bool byteSwapped = false;  // write 16/32-bit fields in the other order and flag it
  AseqDamage damage;
};

std::vector<uint8_t> buildAseq(const AseqSpec& spec);

// The run bytes of a pixel grid: key pixels skip, three or more equal pixels
// fill, anything else literal.
std::vector<uint8_t> encodeRuns(const AseqCel& cel, uint8_t key);

// A common spec: n cels of w x h, cel k filled with colour first + k inside a
// transparent 1-pixel border, one sequence showing them in order, then the
// given end records (for example {-1} or {-2, -1}).
AseqSpec simpleAnimation(int32_t n, int32_t w, int32_t h, uint8_t first, std::vector<int16_t> ending = {-1});

// "RRGB": 256 x {R, G, B}, big-endian 16-bit with the 8-bit value in the high byte.
std::vector<uint8_t> buildPalette(const uint8_t rgb[256][3]);

// Writes bytes to a file; false on failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace qvtools
