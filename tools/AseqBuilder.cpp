// AseqBuilder: the writer of animation and palette fixtures.
#include "tools/AseqBuilder.h"

#include <fstream>

namespace qvtools {

namespace {

// Collects bytes in out. With swap on, 16-bit and 32-bit values go out high byte first, otherwise
// low byte first: i16(1) writes 00 01 or 01 00. Single bytes and byte blocks are unaffected.
class Writer {
 public:
  explicit Writer(bool swap) : swap_(swap) {}
  void u8(uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
  void i16(int32_t v) {
    // Going through uint16_t keeps the two's complement bits, so -1 becomes FF FF.
    uint16_t u = static_cast<uint16_t>(v);
    if (swap_) u8(u >> 8), u8(u);
    else u8(u), u8(u >> 8);
  }
  void u32(uint32_t v) {
    if (swap_) u8(v >> 24), u8(v >> 16), u8(v >> 8), u8(v);
    else u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24);
  }
  void bytes(const std::vector<uint8_t>& b) { out.insert(out.end(), b.begin(), b.end()); }
  std::vector<uint8_t> out;

 private:
  bool swap_;
};

// Sign and magnitude, with bit 11 as the sign: 5 gives 0x005 and -5 gives 2053, or 0x805. The
// lowest value that fits is -2047 (0xFFF); -2048 would wrap to 0.
uint32_t twelveBits(int32_t v) { return static_cast<uint32_t>(v >= 0 ? v : 2048 - v) & 0xFFF; }

}  // namespace

// The grid starts out all key, then the inside is painted. A 4x3 cel with border 1 gets two
// coloured pixels, (1, 1) and (2, 1); a border of half the size or more leaves it fully
// transparent.
AseqCel AseqCel::framed(int32_t w, int32_t h, uint8_t colour, uint8_t key, int32_t border) {
  AseqCel c;
  c.width = w;
  c.height = h;
  c.pixels.assign(static_cast<size_t>(w * h), key);
  for (int32_t y = border; y < h - border; ++y)
    for (int32_t x = border; x < w - border; ++x) c.pixels[static_cast<size_t>(y * w + x)] = colour;
  return c;
}

// Runs never cross a row. With key 0, the row 0 0 5 5 5 7 becomes 00 02 (skip two), FF 05 03 (fill
// three), 01 07 (one literal).
std::vector<uint8_t> encodeRuns(const AseqCel& cel, uint8_t key) {
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < cel.height; ++y) {
    const uint8_t* row = cel.pixels.data() + static_cast<size_t>(y * cel.width);
    int32_t x = 0;
    while (x < cel.width) {
      int32_t n = 1;
      while (x + n < cel.width && n < 255 && row[x + n] == row[x]) ++n;
      if (row[x] == key) {
        out.push_back(0x00), out.push_back(static_cast<uint8_t>(n));
      } else if (n >= 3) {
        out.push_back(0xFF), out.push_back(row[x]), out.push_back(static_cast<uint8_t>(n));
      } else {
        n = 0;
        // A literal stops before a key pixel or three equal ones, so those get their shorter form.
        // Its length stays at 254 or below because 0 and 255 in that place mean skip and fill.
        while (x + n < cel.width && n < 254 && row[x + n] != key &&
               !(x + n + 2 < cel.width && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]))
          ++n;
        if (n == 0) n = 1;  // (cannot happen: the run above was shorter than three)
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), row + x, row + x + n);
      }
      x += n;
    }
  }
  return out;
}

// Layout: a 10-byte head, one offset per cel, one registration entry per sequence, the sequences'
// records, then the cel data. Cels are encoded first because the offsets need their sizes.
std::vector<uint8_t> buildAseq(const AseqSpec& spec) {
  const AseqDamage& d = spec.damage;
  Writer w(spec.byteSwapped);
  const int32_t S = static_cast<int32_t>(spec.sequences.size());
  const int32_t K = static_cast<int32_t>(spec.cels.size());

  std::vector<std::vector<uint8_t>> celBytes;
  for (int32_t k = 0; k < K; ++k) {
    const AseqCel& c = spec.cels[static_cast<size_t>(k)];
    Writer cw(spec.byteSwapped);
    cw.i16(0);
    // Only the claimed size changes; the runs are still those of the real cel.
    cw.i16(d.hugeCel && k == 0 ? 30000 : c.width);
    cw.i16(d.hugeCel && k == 0 ? 30000 : c.height);
    std::vector<uint8_t> runs = c.raw ? c.rawRuns : encodeRuns(c, spec.key);
    if (d.runTooLong && k == 0 && c.width > 0 && c.height > 0) {
      // One literal run of width + 1 pixels where the first row begins.
      std::vector<uint8_t> bad{static_cast<uint8_t>(c.width + 1)};
      bad.insert(bad.end(), static_cast<size_t>(c.width + 1), 1);
      runs.insert(runs.begin(), bad.begin(), bad.end());
    }
    cw.bytes(runs);
    celBytes.push_back(cw.out);
  }

  w.i16(d.hugeCount ? 32767 : S);
  w.i16(K);
  w.u8(spec.framesPerSecond);
  w.u8(spec.byteSwapped ? 1 : 0);
  w.u32(0);
  // Offsets count from the start of the cel data, not of the file: cels of 20 and 30 bytes get 0
  // and 20.
  uint32_t offset = 0;
  for (int32_t k = 0; k < K; ++k) {
    bool past = d.offsetPastEnd && k == K - 1;
    w.u32(past ? 0x7FFFFFF0u : offset);
    offset += static_cast<uint32_t>(celBytes[static_cast<size_t>(k)].size());
  }
  uint32_t x = twelveBits(spec.regX), y = twelveBits(spec.regY);
  for (int32_t s = 0; s < S; ++s) {
    // The third byte holds the top four bits of both values, x low and y high. For x = 5 and y =
    // -5 the bytes are 05 05 80, then z.
    w.u8(x & 0xFF), w.u8(y & 0xFF), w.u8(((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4)), w.u8(spec.regZ);
  }
  for (int32_t s = 0; s < S; ++s) {
    // Works on a copy, so damage never alters the caller's description.
    std::vector<AseqFrame> frames = spec.sequences[static_cast<size_t>(s)];
    if (s == 0 && d.dropEndRecord)
      for (AseqFrame& f : frames)
        if (f.cel == -1) f.cel = 0;
    // Valid cels are 0 to K - 1, so K is the first one out of range.
    if (s == 0 && d.celOutOfRange && !frames.empty()) frames[0].cel = static_cast<int16_t>(K);
    w.i16(static_cast<int32_t>(frames.size()));
    for (const AseqFrame& f : frames) w.i16(f.x), w.i16(f.y), w.i16(f.cel), w.i16(f.param);
  }
  for (const auto& c : celBytes) w.bytes(c);
  // The cut comes last and so can fall in any part; the default SIZE_MAX never cuts.
  if (d.truncateTo < w.out.size()) w.out.resize(d.truncateTo);
  return w.out;
}

// With n = 2, first = 10 and ending {-1}, the cels have colours 10 and 11 and the records show 0,
// 1, -1. If first + k hits the key index, that cel is fully transparent.
AseqSpec simpleAnimation(int32_t n, int32_t w, int32_t h, uint8_t first, std::vector<int16_t> ending) {
  AseqSpec spec;
  std::vector<AseqFrame> seq;
  for (int32_t k = 0; k < n; ++k) {
    spec.cels.push_back(AseqCel::framed(w, h, static_cast<uint8_t>(first + k), spec.key, 1));
    seq.push_back({0, 0, static_cast<int16_t>(k), 0});
  }
  for (int16_t code : ending) seq.push_back({0, 0, code, 0});
  spec.sequences.push_back(seq);
  return spec;
}

// Each value is written twice, so 0x12 becomes 0x1212. The result is 1536 bytes.
std::vector<uint8_t> buildPalette(const uint8_t rgb[256][3]) {
  std::vector<uint8_t> out;
  for (int k = 0; k < 256; ++k)
    for (int c = 0; c < 3; ++c) out.push_back(rgb[k][c]), out.push_back(rgb[k][c]);
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace qvtools
