// The cel blitters. One run walker serves every mode: a mode is an origin and
// two steps (along a cel row, and from one cel row to the next) in the target,
// and a clip becomes a range of cel rows and a range of cel columns. The walker
// is instantiated per pixel writer and per row direction and picked from a table.
#include "engine/stage/VXCelBlit.h"

#include "engine/stage/VXCelRuns.h"
#include "engine/stage/VXCelSpans.h"

#include <algorithm>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using namespace vxcel;

// ---- Pixel writers ---------------------------------------------------------

// Short spans are the common case: inline word moves instead of library calls.
inline void copy16(uint8_t* d, const uint8_t* s) { std::memcpy(d, s, 16); }

// Overlapping head and tail moves keep the branch count per span low.
inline void copyBytes(uint8_t* d, const uint8_t* s, int32_t n) {
  if (n >= 16) {
    if (n > 64) {
      int32_t k = 0;
      for (; k + 64 < n; k += 64) copy16(d + k, s + k), copy16(d + k + 16, s + k + 16), copy16(d + k + 32, s + k + 32), copy16(d + k + 48, s + k + 48);
      d += n - 64, s += n - 64;
      copy16(d, s), copy16(d + 16, s + 16), copy16(d + 32, s + 32), copy16(d + 48, s + 48);
    } else if (n > 32) {
      copy16(d, s), copy16(d + 16, s + 16);
      copy16(d + n - 32, s + n - 32), copy16(d + n - 16, s + n - 16);
    } else {
      copy16(d, s);
      copy16(d + n - 16, s + n - 16);
    }
  } else if (n >= 8) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 4, s + n - 4, 4);
  } else {
    for (int32_t k = 0; k < n; ++k) d[k] = s[k];
  }
}

inline void fillBytes(uint8_t* d, int32_t n, uint8_t v) {
  if (n >= 32) {
    std::memset(d, v, static_cast<size_t>(n));
  } else if (n >= 8) {
    const uint64_t word = 0x0101010101010101ull * v;
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) std::memcpy(d + k, &word, 8);
    if (k < n) std::memcpy(d + n - 8, &word, 8);
  } else if (n >= 4) {
    const uint32_t word = 0x01010101u * v;
    std::memcpy(d, &word, 4);
    std::memcpy(d + n - 4, &word, 4);
  } else {
    for (int32_t k = 0; k < n; ++k) d[k] = v;
  }
}

// 8 bits, the cel's own indices.
struct Px8 {
  static constexpr int B = 1;
  void fillFwd(uint8_t* d, int32_t n, uint8_t idx) const { fillBytes(d, n, idx); }
  void copyFwd(uint8_t* d, const uint8_t* s, int32_t n) const { copyBytes(d, s, n); }
  // s[k] goes to d[-k]: eight bytes at a time, reversed in a register.
  void copyRev(uint8_t* d, const uint8_t* s, int32_t n) const {
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) {
      uint64_t v;
      std::memcpy(&v, s + k, 8);
      v = __builtin_bswap64(v);
      std::memcpy(d - k - 7, &v, 8);
    }
    for (; k < n; ++k) d[-k] = s[k];
  }
  void fillStride(uint8_t* d, ptrdiff_t step, int32_t n, uint8_t idx) const {
    for (int32_t k = 0; k < n; ++k, d += step) *d = idx;
  }
  void copyStride(uint8_t* d, ptrdiff_t step, const uint8_t* s, int32_t n) const {
    for (int32_t k = 0; k < n; ++k, d += step) *d = s[k];
  }
};

// Writers built from a per-index value and a store; the spans follow.
template <class Self>
struct ValueWriter {
  void fillFwd(uint8_t* d, int32_t n, uint8_t idx) const {
    auto v = self().conv(idx);
    for (int32_t k = 0; k < n; ++k, d += Self::B) self().store(d, v);
  }
  void copyFwd(uint8_t* d, const uint8_t* s, int32_t n) const {
    for (int32_t k = 0; k < n; ++k, d += Self::B) self().store(d, self().conv(s[k]));
  }
  void copyRev(uint8_t* d, const uint8_t* s, int32_t n) const {
    for (int32_t k = 0; k < n; ++k, d -= Self::B) self().store(d, self().conv(s[k]));
  }
  void fillStride(uint8_t* d, ptrdiff_t step, int32_t n, uint8_t idx) const {
    auto v = self().conv(idx);
    for (int32_t k = 0; k < n; ++k, d += step) self().store(d, v);
  }
  void copyStride(uint8_t* d, ptrdiff_t step, const uint8_t* s, int32_t n) const {
    for (int32_t k = 0; k < n; ++k, d += step) self().store(d, self().conv(s[k]));
  }
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// 8 bits under a watermark: a matching index remaps the destination pixel.
struct Px8Watermark : ValueWriter<Px8Watermark> {
  static constexpr int B = 1;
  const uint8_t* const* remap;  // 256 entries: the table for that index, or null
  const uint8_t* conv(uint8_t idx) const { return remap[idx]; }
  void store(uint8_t* d, const uint8_t* table) const {
    if (table) *d = table[*d];
  }
};

struct Channels {
  int32_t shift[3];
  uint32_t mask[3];
  const VXColor* colours;
  uint32_t value(uint8_t idx) const {
    const VXColor& c = colours[idx];
    const uint16_t comp[3] = {c.red, c.green, c.blue};
    uint32_t v = 0;
    for (int k = 0; k < 3; ++k) {
      uint64_t x = comp[k];
      x = shift[k] >= 0 ? x << shift[k] : x >> -shift[k];
      v |= static_cast<uint32_t>(x) & mask[k];
    }
    return v;
  }
};

template <int Bytes>
struct PxDeep : ValueWriter<PxDeep<Bytes>> {
  static constexpr int B = Bytes;
  const Channels* ch;
  uint32_t conv(uint8_t idx) const { return ch->value(idx); }
  void store(uint8_t* d, uint32_t v) const {
    if constexpr (Bytes == 2) {
      uint16_t s = static_cast<uint16_t>(v);
      std::memcpy(d, &s, 2);
    } else if constexpr (Bytes == 4) {
      std::memcpy(d, &v, 4);
    } else {
      // Three bytes: keep the bits outside the channels, never touch a fourth byte.
      uint32_t keep = ~(ch->mask[0] | ch->mask[1] | ch->mask[2]);
      uint32_t old = static_cast<uint32_t>(d[0]) | (static_cast<uint32_t>(d[1]) << 8) | (static_cast<uint32_t>(d[2]) << 16);
      uint32_t w = (old & keep) | v;
      d[0] = static_cast<uint8_t>(w);
      d[1] = static_cast<uint8_t>(w >> 8);
      d[2] = static_cast<uint8_t>(w >> 16);
    }
  }
};

// ---- Mode geometry -----------------------------------------------------------

struct Walk {
  const VXCelSpans* spans;  // when set, drawn from instead of the runs
  const uint8_t* runs;
  const uint8_t* end;
  int32_t w, h;
  int32_t i0, i1, j0, j1;  // cel rows [i0, i1) and columns [j0, j1) that are drawn
  uint8_t* row0;
  ptrdiff_t origin;  // byte offset from row0 of cel pixel (0, 0)
  ptrdiff_t along, across;
};


// ---- The run walker ----------------------------------------------------------


// Writes one span of n cel pixels starting at cel column a (target offset off).
template <class Px, int Dir>
inline void emit(const Px& px, const Walk& w, ptrdiff_t off, RunKind kind, int32_t n, uint8_t idx,
                 const uint8_t* s) {
  if constexpr (Dir == 1) {
    if (kind == kFill) px.fillFwd(w.row0 + off, n, idx); else px.copyFwd(w.row0 + off, s, n);
  } else if constexpr (Dir == -1) {
    if (kind == kFill) px.fillFwd(w.row0 + (off - (n - 1) * Px::B), n, idx);
    else px.copyRev(w.row0 + off, s, n);
  } else {
    if (kind == kFill) px.fillStride(w.row0 + off, w.along, n, idx);
    else px.copyStride(w.row0 + off, w.along, s, n);
  }
}

// Passes over one cel row without drawing; false when the runs leave the bytes.
inline bool skipRow(const uint8_t*& p, const uint8_t* end, int32_t width) {
  for (int32_t j = 0; j < width;) {
    RunKind kind;
    int32_t n;
    uint8_t idx;
    const uint8_t* src;
    if (!decodeRun(p, end, kind, n, idx, src)) return false;
    j += n;
  }
  return true;
}

// Dir +1 / -1: a cel row runs right / left along a target row; 0: any stride.
// ClipJ: some columns of the cel lie outside the clip.
template <class Px, int Dir, bool ClipJ>
void walk(const Px& px, const Walk& walk) {
  const Walk w = walk;
  const ptrdiff_t along = Dir != 0 ? Dir * Px::B : w.along;
  const uint8_t* p = w.runs;
  for (int32_t i = 0; i < w.i0; ++i)
    if (!skipRow(p, w.end, w.w)) return;
  for (int32_t i = w.i0; i < w.i1; ++i) {
    const ptrdiff_t rowOff = w.origin + i * w.across;
    int32_t j = 0;
    while (j < w.w) {
      RunKind kind;
      int32_t n;
      uint8_t idx = 0;
      const uint8_t* src = nullptr;
      if (!decodeRun(p, w.end, kind, n, idx, src)) return;
      n = std::min(n, w.w - j);  // a run never continues into the next row
      if (kind != kSkip) {
        if constexpr (ClipJ) {
          int32_t a = std::max(j, w.j0), e = std::min(j + n, w.j1);
          if (a < e) emit<Px, Dir>(px, w, rowOff + a * along, kind, e - a, idx, src ? src + (a - j) : nullptr);
        } else {
          emit<Px, Dir>(px, w, rowOff + j * along, kind, n, idx, src);
        }
      }
      j += n;
    }
  }
}

struct WriterContext {
  const uint8_t* const* remap;
  const Channels* channels;
};

// The same over decoded spans: one copy per opaque span. The walk's fields
// are copied into locals: pixel stores may alias anything, locals they cannot.
template <class Px, int Dir, bool ClipJ>
void walkSpans(const Px& px, const Walk& walk) {
  const Walk w = walk;
  const VXCelSpans& spans = *w.spans;
  const ptrdiff_t along = Dir != 0 ? Dir * Px::B : w.along;
  for (int32_t i = w.i0; i < w.i1; ++i) {
    const ptrdiff_t rowOff = w.origin + i * w.across;
    const uint8_t* q = spans.rowBegin(i);
    const uint8_t* const qe = spans.rowEnd(i);
    int32_t j = 0;
    while (q < qe) {
      j += q[0];
      const int32_t n = q[1];
      const uint8_t* src = q + 2;
      q = src + n;
      if constexpr (ClipJ) {
        int32_t a = std::max(j, w.j0), e = std::min(j + n, w.j1);
        if (a < e) emit<Px, Dir>(px, w, rowOff + a * along, kLiteral, e - a, 0, src + (a - j));
      } else {
        emit<Px, Dir>(px, w, rowOff + j * along, kLiteral, n, 0, src);
      }
      j += n;
    }
  }
}

template <class Px, int Dir>
void walkAny(const Px& px, const Walk& w) {
  const bool clipJ = w.j0 > 0 || w.j1 < w.w;
  if (w.spans) {
    if (clipJ) walkSpans<Px, Dir, true>(px, w);
    else walkSpans<Px, Dir, false>(px, w);
  } else {
    if (clipJ) walk<Px, Dir, true>(px, w);
    else walk<Px, Dir, false>(px, w);
  }
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QV_CEL_AVX2 1
// Forward 8-bit spans with 32-byte moves: head and tail moves overlap, so a
// span of 32 bytes or more takes no byte loop.
__attribute__((target("avx2"))) inline void copy32(uint8_t* d, const uint8_t* s) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
}

template <bool ClipJ>
__attribute__((target("avx2"))) void walkSpans8Avx2(const Walk& walk) {
  const Walk w = walk;
  const VXCelSpans& spans = *w.spans;
  for (int32_t i = w.i0; i < w.i1; ++i) {
    uint8_t* const row = w.row0 + w.origin + i * w.across;
    const uint8_t* q = spans.rowBegin(i);
    const uint8_t* const qe = spans.rowEnd(i);
    int32_t j = 0;
    while (q < qe) {
      j += q[0];
      const int32_t length = q[1];
      const uint8_t* const pixels = q + 2;
      q = pixels + length;
      int32_t a = j, e = j + length;  // the columns drawn
      if constexpr (ClipJ) a = std::max(a, w.j0), e = std::min(e, w.j1);
      const uint8_t* src = pixels + (a - j);
      j += length;
      const int32_t n = e - a;
      if (n <= 0) continue;
      uint8_t* d = row + a;
      if (n >= 32) {
        int32_t k = 0;
        for (; k + 32 < n; k += 32) copy32(d + k, src + k);
        copy32(d + n - 32, src + n - 32);
      } else {
        copyBytes(d, src, n);
      }
    }
  }
}
#endif

template <int Dir>
void walk8(const WriterContext&, const Walk& w) {
#ifdef QV_CEL_AVX2
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (Dir == 1 && w.spans && avx2) {
    if (w.j0 > 0 || w.j1 < w.w) walkSpans8Avx2<true>(w);
    else walkSpans8Avx2<false>(w);
    return;
  }
#endif
  walkAny<Px8, Dir>(Px8{}, w);
}
template <int Dir>
void walk8W(const WriterContext& c, const Walk& w) {
  Px8Watermark px;
  px.remap = c.remap;
  walkAny<Px8Watermark, Dir>(px, w);
}
template <int Bytes, int Dir>
void walkDeep(const WriterContext& c, const Walk& w) {
  PxDeep<Bytes> px;
  px.ch = c.channels;
  walkAny<PxDeep<Bytes>, Dir>(px, w);
}

using Walker = void (*)(const WriterContext&, const Walk&);
enum WriterKind { kW8, kW8Watermark, kW16, kW24, kW32, kWriterKinds };

// [writer][direction: +1, -1, stride]
const Walker kWalkers[kWriterKinds][3] = {
    {walk8<1>, walk8<-1>, walk8<0>},
    {walk8W<1>, walk8W<-1>, walk8W<0>},
    {walkDeep<2, 1>, walkDeep<2, -1>, walkDeep<2, 0>},
    {walkDeep<3, 1>, walkDeep<3, -1>, walkDeep<3, 0>},
    {walkDeep<4, 1>, walkDeep<4, -1>, walkDeep<4, 0>},
};

const VXColor* greyRamp() {
  static VXColor ramp[256];
  static bool made = false;
  if (!made) {
    for (int k = 0; k < 256; ++k) ramp[k] = VXColor::rgb(static_cast<uint8_t>(k), static_cast<uint8_t>(k), static_cast<uint8_t>(k));
    made = true;
  }
  return ramp;
}

void defaultMasks(int32_t depth, uint32_t m[3]) {
  if (depth == 16) m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F;  // the canvases' 5-5-5
  else m[0] = 0xFF0000, m[1] = 0x00FF00, m[2] = 0x0000FF;
}

void setUpChannels(const VXPixelTarget& t, const VXColor* colours, Channels& ch) {
  ch.mask[0] = t.redMask, ch.mask[1] = t.greenMask, ch.mask[2] = t.blueMask;
  if ((ch.mask[0] | ch.mask[1] | ch.mask[2]) == 0) defaultMasks(t.depth, ch.mask);
  for (int k = 0; k < 3; ++k) ch.shift[k] = ch.mask[k] ? (31 - __builtin_clz(ch.mask[k])) - 15 : 0;
  ch.colours = colours ? colours : greyRamp();
}

bool drawCel(const VXPixelTarget& t, int32_t x, int32_t y, const VXCelRef& cel, const VXRect& clipIn, int32_t mode,
             const VXBlitState& state) {
  if (!t.valid() || !cel || mode < 0 || mode > 7) return false;
  VXRect clip = clipIn;
  clip.intersect(t.rect());
  if (clip.isEmpty() || cel.width <= 0 || cel.height <= 0) return true;
  ModeGeometry g(mode, x, y, cel.width, cel.height);
  Walk w;
  const bool spansFit = cel.spans && cel.spans->width() == cel.width && cel.spans->height() == cel.height;
  w.spans = spansFit ? cel.spans : nullptr;
  w.runs = cel.runs;
  w.end = cel.runs + cel.bytes;
  w.w = cel.width;
  w.h = cel.height;
  int32_t colA, colB, rowA, rowB;
  g.col.range(clip.left, clip.right, colA, colB);
  g.row.range(clip.top, clip.bottom, rowA, rowB);
  if (g.swap) w.j0 = rowA, w.j1 = rowB, w.i0 = colA, w.i1 = colB;
  else w.j0 = colA, w.j1 = colB, w.i0 = rowA, w.i1 = rowB;
  if (w.j0 >= w.j1 || w.i0 >= w.i1) return true;
  const ptrdiff_t B = t.depth / 8;
  w.row0 = t.row0;
  w.origin = static_cast<ptrdiff_t>(g.row.o * t.pitch + g.col.o * B);
  const ptrdiff_t colStep = g.col.s * B, rowStep = g.row.s * t.pitch;
  w.along = g.swap ? rowStep : colStep;
  w.across = g.swap ? colStep : rowStep;
  int dir = g.swap ? 2 : (g.col.s > 0 ? 0 : 1);

  WriterContext ctx{nullptr, nullptr};
  const uint8_t* remap[256];
  Channels ch;
  WriterKind kind;
  if (t.depth == 8) {
    kind = kW8;
    if (state.watermarkCount > 0 && state.watermarkIndices && state.watermarkTables) {
      std::fill(remap, remap + 256, nullptr);
      for (int32_t e = state.watermarkCount - 1; e >= 0; --e)  // the first matching entry wins
        remap[state.watermarkIndices[e]] = state.watermarkTables[e];
      ctx.remap = remap;
      kind = kW8Watermark;
    }
  } else {
    setUpChannels(t, state.colours, ch);
    ctx.channels = &ch;
    kind = t.depth == 16 ? kW16 : t.depth == 24 ? kW24 : kW32;
  }
  kWalkers[kind][dir](ctx, w);
  return true;
}

}  // namespace

bool VXPixelTarget::valid() const {
  if (!row0 || width < 0 || height < 0) return false;
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return false;
  ptrdiff_t rowBytes = static_cast<ptrdiff_t>(width) * (depth / 8);
  return (pitch >= 0 ? pitch : -pitch) >= rowBytes;
}

void vxCelDrawnSize(const VXCelRef& cel, int32_t mode, int32_t& w, int32_t& h) {
  bool swap = (mode & VXDrawMode::kSwap) != 0;
  w = swap ? cel.height : cel.width;
  h = swap ? cel.width : cel.height;
}

bool vxCelBlitClipped(const VXPixelTarget& t, int32_t x, int32_t y, const VXCelRef& cel, const VXRect* clip,
                      int32_t mode, const VXBlitState& state) {
  return drawCel(t, x, y, cel, clip ? *clip : t.rect(), mode & 0xFF, state);
}

bool vxCelBlit(const VXPixelTarget& t, int32_t x, int32_t y, const VXCelRef& cel, int32_t mode,
               const VXBlitState& state) {
  if (y >= t.height) return t.valid();
  return drawCel(t, x, std::max(y, 0), cel, t.rect(), mode & 0xFF, state);
}

uint32_t vxPixelValue(const VXPixelTarget& t, const VXColor& c) {
  Channels ch;
  setUpChannels(t, &c, ch);
  return ch.value(0);
}
