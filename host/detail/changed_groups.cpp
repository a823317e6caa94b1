// Compare-and-copy in groups of 16 x 4 pixels, with SSE2 (and AVX2 where
// the processor has it), and the rectangles of the copied groups.
#include "host/detail/changed_groups.h"

#include <algorithm>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

namespace host::detail {
namespace {

// A group up to 16 wide and 4 high, byte by byte: compared, and copied when
// it differs; which of its columns differ.
inline uint32_t groupBytes(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp, int32_t n, int32_t lines) {
  uint32_t differs = 0;
  for (int32_t k = 0; k < lines; ++k)
    for (int32_t i = 0; i < n; ++i) differs |= uint32_t{s[k * sp + i] != d[k * dp + i]} << i;
  if (differs)
    for (int32_t k = 0; k < lines; ++k) std::memcpy(d + k * dp, s + k * sp, static_cast<size_t>(n));
  return differs;
}

// One group: compared, and copied when it differs. Returns which of its 16
// columns differ on any of the 4 lines (bit i: column i; 0: none).
inline uint32_t group16x4(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp) {
#ifdef __SSE2__
  const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + sp));
  const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * sp));
  const __m128i a3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * sp));
  __m128i same = _mm_cmpeq_epi8(a0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
  same = _mm_and_si128(same, _mm_cmpeq_epi8(a1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + dp))));
  same = _mm_and_si128(same, _mm_cmpeq_epi8(a2, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * dp))));
  same = _mm_and_si128(same, _mm_cmpeq_epi8(a3, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 3 * dp))));
  const uint32_t differs = ~static_cast<uint32_t>(_mm_movemask_epi8(same)) & 0xFFFFu;
  if (!differs) return 0;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + dp), a1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * dp), a2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * dp), a3);
  return differs;
#else
  return groupBytes(s, sp, d, dp, kGroupW, kGroupH);
#endif
}

// The words of a group row's bits, one per group.
inline size_t groupWords(int32_t groups) { return static_cast<size_t>(groups + 63) / 64; }
inline void markGroup(uint64_t* bits, int32_t g) { bits[g >> 6] |= uint64_t{1} << (g & 63); }

// The last group of a row not a multiple of 16 wide ends at the right edge,
// overlapping the one before; its columns are counted from its own start,
// g x 16, all the same.
inline void noteGroup(uint64_t* bits, uint16_t* columns, int32_t g, int32_t x, uint32_t differs, int32_t& count) {
  const uint32_t own = (differs >> (g * kGroupW - x)) & 0xFFFFu;
  if (!own) return;
  markGroup(bits, g);
  columns[g] = static_cast<uint16_t>(own);
  ++count;
}

// A group row of 4 lines, at least 16 pixels wide: bit g := whether group g
// differed (and was copied), columns[g] := which of its columns did;
// returns how many groups differed.
int32_t groupRow4(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp, int32_t width, uint64_t* bits,
                  uint16_t* columns) {
  const int32_t groups = (width + kGroupW - 1) / kGroupW;
  std::fill(bits, bits + groupWords(groups), 0);
  int32_t count = 0;
  for (int32_t g = 0; g < groups; ++g) {
    const int32_t x = std::min(g * kGroupW, width - kGroupW);
    noteGroup(bits, columns, g, x, group16x4(s + x, sp, d + x, dp), count);
  }
  return count;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QV_GROUPS_AVX2 1
// The same, two groups at a time in 32-byte registers.
__attribute__((target("avx2"))) int32_t groupRow4Avx2(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp,
                                                      int32_t width, uint64_t* bits, uint16_t* columns) {
  const int32_t groups = (width + kGroupW - 1) / kGroupW;
  std::fill(bits, bits + groupWords(groups), 0);
  int32_t count = 0, g = 0;
  for (; (g + 2) * kGroupW <= width; g += 2) {
    const uint8_t* a = s + g * kGroupW;
    uint8_t* b = d + g * kGroupW;
    const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + sp));
    const __m256i a2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 2 * sp));
    const __m256i a3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 3 * sp));
    __m256i same = _mm256_cmpeq_epi8(a0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)));
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(a1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + dp))));
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(a2, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 2 * dp))));
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(a3, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 3 * dp))));
    const uint32_t differs = ~static_cast<uint32_t>(_mm256_movemask_epi8(same));
    if (!differs) continue;
    // The unchanged half, if any, is rewritten with the same bytes.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b), a0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + dp), a1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + 2 * dp), a2);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + 3 * dp), a3);
    noteGroup(bits, columns, g, g * kGroupW, differs & 0xFFFFu, count);
    noteGroup(bits, columns, g + 1, (g + 1) * kGroupW, differs >> 16, count);
  }
  for (; g < groups; ++g) {
    const int32_t x = std::min(g * kGroupW, width - kGroupW);
    noteGroup(bits, columns, g, x, group16x4(s + x, sp, d + x, dp), count);
  }
  return count;
}
#endif

using GroupRowFn = int32_t (*)(const uint8_t*, ptrdiff_t, uint8_t*, ptrdiff_t, int32_t, uint64_t*, uint16_t*);

GroupRowFn pickGroupRow() {
#ifdef QV_GROUPS_AVX2
  if (__builtin_cpu_supports("avx2")) return groupRow4Avx2;
#endif
  return groupRow4;
}

const GroupRowFn groupRowFn = pickGroupRow();

// The next run of set bits at or after group g: [a, b), and g moves past it;
// false when there is none.
bool nextRun(const uint64_t* bits, int32_t groups, int32_t& g, int32_t& a, int32_t& b) {
  if (g >= groups) return false;
  size_t w = static_cast<size_t>(g >> 6);
  uint64_t word = bits[w] & (~uint64_t{0} << (g & 63));
  while (word == 0) {
    if (++w >= groupWords(groups)) return false;
    word = bits[w];
  }
  a = static_cast<int32_t>(w * 64) + __builtin_ctzll(word);
  word = ~bits[w] & (~uint64_t{0} << (a & 63));
  while (word == 0) {
    if (++w >= groupWords(groups)) {
      g = b = groups;
      return true;
    }
    word = ~bits[w];
  }
  g = b = std::min(groups, static_cast<int32_t>(w * 64) + __builtin_ctzll(word));
  return true;
}

// Compares and copies one group row (up to four lines); marks the groups
// that differed, with their columns, and returns their number.
int32_t groupRow(const uint8_t* s, ptrdiff_t sp, uint8_t* d, ptrdiff_t dp, int32_t width, int32_t lines,
                 uint64_t* bits, uint16_t* columns) {
  const int32_t groups = (width + kGroupW - 1) / kGroupW;
  // Most lines of most frames are still: whole lines are compared first.
  bool still = true;
  for (int32_t k = 0; k < lines && still; ++k) still = std::memcmp(s + k * sp, d + k * dp, static_cast<size_t>(width)) == 0;
  if (still) return 0;
  if (lines == kGroupH && width >= kGroupW) return groupRowFn(s, sp, d, dp, width, bits, columns);
  // A narrow box or the last, shorter group row.
  std::fill(bits, bits + groupWords(groups), 0);
  int32_t count = 0;
  for (int32_t g = 0; g < groups; ++g) {
    const int32_t x = g * kGroupW;
    noteGroup(bits, columns, g, x, groupBytes(s + x, sp, d + x, dp, std::min(kGroupW, width - x), lines), count);
  }
  return count;
}

}  // namespace

int64_t copyChangedGroups(const uint8_t* src, ptrdiff_t sp, uint8_t* dst, ptrdiff_t dp, const Rect& v,
                          std::vector<Rect>& rects, GroupScratch& scratch) {
  if (v.isEmpty()) return 0;
  const int32_t width = v.width(), groups = (width + kGroupW - 1) / kGroupW;
  scratch.changed.resize(groupWords(groups));
  scratch.columns.resize(static_cast<size_t>(groups));
  std::vector<size_t>& above = scratch.above;
  std::vector<size_t>& here = scratch.here;
  above.clear();
  int64_t total = 0;
  for (int32_t y0 = v.top; y0 < v.bottom; y0 += kGroupH) {
    const int32_t y1 = std::min(v.bottom, y0 + kGroupH);
    here.clear();
    const ptrdiff_t row = y0 - v.top;
    const int32_t count =
        groupRow(src + row * sp, sp, dst + row * dp, dp, width, y1 - y0, scratch.changed.data(), scratch.columns.data());
    total += count;
    int32_t g = 0, a = 0, b = 0;
    while (count > 0 && nextRun(scratch.changed.data(), groups, g, a, b)) {
      // The run's ends trimmed to the first and last column that differed.
      const uint32_t first = scratch.columns[static_cast<size_t>(a)], last = scratch.columns[static_cast<size_t>(b - 1)];
      Rect r{v.left + a * kGroupW + __builtin_ctz(first), y0, v.left + (b - 1) * kGroupW + 32 - __builtin_clz(last), y1};
      size_t merged = rects.size();
      for (size_t i : above)
        if (rects[i].left == r.left && rects[i].right == r.right) {
          rects[i].bottom = r.bottom;
          merged = i;
          break;
        }
      if (merged == rects.size()) rects.push_back(r);
      here.push_back(merged);
    }
    above.swap(here);
  }
  return total;
}

}  // namespace host::detail
