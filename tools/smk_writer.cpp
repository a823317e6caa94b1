// The ".smk" writer. Bit streams are little-endian (first bit = lowest bit).
#include "tools/smk_writer.h"

#include <algorithm>
#include <cstdio>

namespace tools {
namespace {

class BitWriter {
 public:
  void bit(bool b) {
    if (n_ % 8 == 0) bytes_.push_back(0);
    if (b) bytes_.back() |= static_cast<uint8_t>(1u << (n_ % 8));
    ++n_;
  }
  void bits(uint32_t v, int count) {
    for (int i = 0; i < count; ++i) bit((v >> i) & 1u);
  }
  std::vector<uint8_t> take() {
    // Pad so the reader's look-ahead never runs out.
    for (int i = 0; i < 4; ++i) bytes_.push_back(0);
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t n_ = 0;
};

void le32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

constexpr uint32_t kFill = 3;  // block type: solid fill, run of 1

// The trees: no MMAP, MCLR or FULL tree; a TYPE tree with two leaves,
// (colourA << 8) | 3 and (colourB << 8) | 3, chosen by one bit per block.
std::vector<uint8_t> trees(const SmkMovie& m, bool bad) {
  BitWriter w;
  w.bit(false);  // no MMAP tree
  w.bit(false);  // no MCLR tree
  w.bit(false);  // no FULL tree
  w.bit(true);   // TYPE tree present
  // Low byte tree: a single leaf, the fill type.
  w.bit(true);
  w.bit(false);
  w.bits(kFill, 8);
  w.bit(false);  // end of the low byte tree
  // High byte tree: two leaves with one-bit codes 0 and 1.
  w.bit(true);
  w.bit(true);
  w.bit(false);
  w.bits(m.colourA, 8);
  w.bit(false);
  w.bits(m.colourB, 8);
  w.bit(false);  // end of the high byte tree
  // Escapes that no leaf value uses.
  w.bits(0xFFF0, 16);
  w.bits(0xFFF1, 16);
  w.bits(0xFFF2, 16);
  // The big tree: a node over two leaves; each leaf costs its high byte code.
  int extraNodes = bad ? 64 : 0;  // deeper than the table claims to hold
  for (int i = 0; i < extraNodes; ++i) w.bit(true);
  w.bit(true);
  w.bit(false);
  w.bit(false);
  w.bit(false);
  w.bit(true);
  w.bit(false);  // end of the big tree
  return w.take();
}

std::vector<uint8_t> frameVideo(const SmkMovie& m, const SmkFrame& f) {
  BitWriter w;
  size_t blocks = static_cast<size_t>(m.width / 4) * (m.height / 4);
  for (size_t i = 0; i < blocks; ++i) w.bit(i < f.blocks.size() && f.blocks[i]);
  return w.take();
}

std::vector<uint8_t> paletteChunk(const SmkFrame& f) {
  std::vector<uint8_t> c;
  c.push_back(0);
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) c.push_back(static_cast<uint8_t>(f.paletteRgb[i][k] >> 2));
  while (c.size() % 4) c.push_back(0);
  c[0] = static_cast<uint8_t>(c.size() / 4);
  return c;
}

}  // namespace

std::vector<uint8_t> writeSmk(const SmkMovie& m, SmkDamage damage, size_t truncateAt) {
  std::vector<std::vector<uint8_t>> bodies;
  std::vector<uint8_t> types;
  for (const SmkFrame& f : m.frames) {
    std::vector<uint8_t> body;
    uint8_t type = 0;
    if (f.palette) {
      type |= 1;
      std::vector<uint8_t> p = paletteChunk(f);
      body.insert(body.end(), p.begin(), p.end());
    }
    if (m.audioRate && !f.audio.empty()) {
      type |= 2;
      le32(body, static_cast<uint32_t>(4 + f.audio.size() * 2));
      for (int16_t s : f.audio) {
        body.push_back(static_cast<uint8_t>(s & 0xFF));
        body.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
      }
    }
    std::vector<uint8_t> v = frameVideo(m, f);
    body.insert(body.end(), v.begin(), v.end());
    while (body.size() % 4) body.push_back(0);
    bodies.push_back(std::move(body));
    types.push_back(type);
  }
  std::vector<uint8_t> t = trees(m, damage == SmkDamage::BadTree);
  uint32_t typeSize = 4 * (3 + 3);  // three entries and the three recent-value slots

  std::vector<uint8_t> out;
  out.insert(out.end(), {'S', 'M', 'K', '2'});
  le32(out, m.width);
  le32(out, m.height);
  le32(out, damage == SmkDamage::ZeroFrames ? 0 : static_cast<uint32_t>(m.frames.size()));
  le32(out, static_cast<uint32_t>(m.frameRate));
  le32(out, 0);  // flags: no ring frame
  for (int i = 0; i < 7; ++i) {
    uint32_t maxAudio = 0;
    if (i == 0 && m.audioRate)
      for (const SmkFrame& f : m.frames) maxAudio = std::max<uint32_t>(maxAudio, static_cast<uint32_t>(f.audio.size() * 2));
    le32(out, maxAudio);
  }
  le32(out, static_cast<uint32_t>(t.size()));
  le32(out, 16);  // MMAP table size (unused)
  le32(out, 16);  // MCLR
  le32(out, 16);  // FULL
  le32(out, typeSize);
  for (int i = 0; i < 7; ++i) le32(out, (i == 0 && m.audioRate) ? (m.audioRate | (0x20u << 24)) : 0);
  le32(out, 0);
  for (size_t i = 0; i < bodies.size(); ++i) {
    uint32_t size = static_cast<uint32_t>(bodies[i].size());
    if (damage == SmkDamage::FrameSizePastEnd && i + 1 == bodies.size()) size += 4096;
    le32(out, size | (i == 0 ? 1u : 0u));  // the first frame is a key frame
  }
  out.insert(out.end(), types.begin(), types.end());
  out.insert(out.end(), t.begin(), t.end());
  for (const auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
  if (damage == SmkDamage::Truncate && truncateAt < out.size()) out.resize(truncateAt);
  return out;
}

bool writeSmkFile(const std::string& path, const SmkMovie& movie, SmkDamage damage, size_t truncateAt) {
  std::vector<uint8_t> bytes = writeSmk(movie, damage, truncateAt);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

SmkMovie makePatternMovie(uint32_t width, uint32_t height, int frames, int32_t frameRate) {
  SmkMovie m;
  m.width = width;
  m.height = height;
  m.frameRate = frameRate;
  m.colourA = 10;
  m.colourB = 200;
  uint32_t bw = width / 4, bh = height / 4;
  for (int i = 0; i < frames; ++i) {
    SmkFrame f;
    f.blocks.resize(static_cast<size_t>(bw) * bh);
    for (uint32_t y = 0; y < bh; ++y)
      for (uint32_t x = 0; x < bw; ++x) f.blocks[y * bw + x] = ((x / 2 + y / 2 + static_cast<uint32_t>(i)) % 2) != 0;
    if (i == 0) {
      f.palette = true;
      for (int c = 0; c < 256; ++c) {
        f.paletteRgb[c][0] = static_cast<uint8_t>(c);
        f.paletteRgb[c][1] = static_cast<uint8_t>(255 - c);
        f.paletteRgb[c][2] = static_cast<uint8_t>((c * 7) & 0xFF);
      }
    }
    m.frames.push_back(std::move(f));
  }
  return m;
}

}  // namespace tools
