// The demo's drawing canvas, its palettes and its conversion to indices.
#include "tools/demo/DemoImage.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

namespace qvtools::demo {
namespace {

// Draws shapes on a canvas of colours with alpha, then reduces the picture to palette indices and
// packs them as cels. All painting ends in blend(), which does the clipping and the alpha
// arithmetic. A palette must exist before the indices: systemPalette gives the fixed colours,
// while fittedPalette runs medianCut over the picture's opaque pixels. toIndices and
// toIndicesDiffused choose only from the palette's usable list, and toCel, sequenceAseq and
// heldAseq build on toIndices. Indices mean nothing without their palette, so paletteBytes and
// writePreview need the one that produced them.
const Rgb kSystem[20] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {164, 200, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Clamps before the cast, so overshoot from dithering saturates instead of wrapping; halves round
// up, 127.5 to 128.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// The 8x8 threshold matrix, as offsets in -0.5..0.5.
double bayer(int32_t x, int32_t y) {
  int32_t v = 0;
  for (int bit = 0; bit < 3; ++bit) {
    const int32_t xb = (x >> bit) & 1, yb = (y >> bit) & 1;
    // The lowest coordinate bits land in the highest bits of v, which puts neighbouring pixels far
    // apart: (0,0) gives 0, (1,0) gives 32, (0,1) gives 48 and (1,1) gives 16.
    v |= ((xb ^ yb) << (2 * (2 - bit) + 1)) | (yb << (2 * (2 - bit)));
  }
  // The half step centres the 64 levels on zero, from -63/128 to 63/128, so the dither does not
  // shift the average brightness.
  return (v + 0.5) / 64.0 - 0.5;
}

// A weighted squared distance, green counting most and red least. It serves for comparison only;
// its maximum, 9 * 255 * 255, fits in 32 bits.
int32_t distance(Rgb a, Rgb b) {
  const int32_t dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Median cut: boxes of pixels, the most spread and populous split first.
struct Box {
  // Half-open range into the one pixel vector that all boxes share.
  size_t begin, end;
  int channel = 0;
  int32_t range = 0;
};

uint8_t channelOf(Rgb c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

void measure(Box& box, const std::vector<Rgb>& px) {
  uint8_t lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (size_t i = box.begin; i < box.end; ++i)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], channelOf(px[i], k));
      hi[k] = std::max(hi[k], channelOf(px[i], k));
    }
  // Starting at -1 lets even a box of one colour choose a channel, with range 0. On a tie the
  // earlier channel wins.
  box.range = -1;
  for (int k = 0; k < 3; ++k)
    if (hi[k] - lo[k] > box.range) box.range = hi[k] - lo[k], box.channel = k;
}

// The root softens the pixel count: range 100 over 400 pixels scores 2000, ahead of range 40 over
// 1600 pixels with 1600.
double priority(const Box& b) { return b.range * std::sqrt(static_cast<double>(b.end - b.begin)); }

Rgb average(const Box& box, const std::vector<Rgb>& px) {
  double sum[3] = {0, 0, 0};
  for (size_t i = box.begin; i < box.end; ++i)
    for (int k = 0; k < 3; ++k) sum[k] += channelOf(px[i], k);
  // Never zero: the first box holds pixels, and only boxes of two or more are split, so both
  // halves get at least one.
  const double n = static_cast<double>(box.end - box.begin);
  return Rgb{clampByte(sum[0] / n), clampByte(sum[1] / n), clampByte(sum[2] / n)};
}

std::vector<Rgb> medianCut(std::vector<Rgb> px, size_t wanted) {
  std::vector<Box> boxes;
  if (px.empty()) return {};
  boxes.push_back(Box{0, px.size()});
  measure(boxes[0], px);
  while (boxes.size() < wanted) {
    auto it = std::max_element(boxes.begin(), boxes.end(),
                               [](const Box& a, const Box& b) { return priority(a) < priority(b); });
    // If the best box has no range, no box has any, so the result can be shorter than wanted. A
    // picture of one colour yields one entry.
    if (it->range <= 0 || it->end - it->begin < 2) break;
    Box box = *it;
    const int k = box.channel;
    const size_t mid = box.begin + (box.end - box.begin) / 2;
    // Only the order around the median matters, so a full sort is not needed. The reordering stays
    // within this box and leaves the ranges of the others valid.
    std::nth_element(px.begin() + static_cast<ptrdiff_t>(box.begin), px.begin() + static_cast<ptrdiff_t>(mid),
                     px.begin() + static_cast<ptrdiff_t>(box.end),
                     [k](Rgb a, Rgb b) { return channelOf(a, k) < channelOf(b, k); });
    Box lower{box.begin, mid}, upper{mid, box.end};
    measure(lower, px);
    measure(upper, px);
    *it = lower;
    // push_back can move the boxes and invalidate the iterator, so the lower half must be stored
    // through it first.
    boxes.push_back(upper);
  }
  std::vector<Rgb> out;
  for (const Box& b : boxes) out.push_back(average(b, px));
  return out;
}

}  // namespace

Rgb mix(Rgb c0, Rgb c1, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgb{clampByte(c0.r + (c1.r - c0.r) * t), clampByte(c0.g + (c1.g - c0.g) * t),
             clampByte(c0.b + (c1.b - c0.b) * t)};
}

// Negative sizes become 0, and the canvas starts fully transparent. The pixel vectors are sized
// from w_ and h_, which must therefore stay declared before them.
Image::Image(int32_t width, int32_t height)
    : w_(std::max(0, width)), h_(std::max(0, height)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_)), alpha_(px_.size(), 0) {}

void Image::blend(int32_t x, int32_t y, Rgb c, double a) {
  // Rejecting zero coverage also keeps the divisor `out` above zero.
  if (!inside(x, y) || a <= 0) return;
  a = std::min(a, 1.0);
  const size_t i = index(x, y);
  // Source-over with colours not premultiplied. On a clear pixel old is 0, so coverage 0.5 stores
  // c unmixed with alpha 128.
  const double old = alpha_[i] / 255.0, out = a + old * (1 - a);
  const Rgb under = px_[i];
  auto channel = [&](uint8_t top, uint8_t bottom) { return clampByte((top * a + bottom * old * (1 - a)) / out); };
  px_[i] = Rgb{channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b)};
  alpha_[i] = clampByte(out * 255.0);
}

void Image::fillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb c) {
  for (int32_t y = std::max(0, y0); y < std::min(h_, y1); ++y)
    for (int32_t x = std::max(0, x0); x < std::min(w_, x1); ++x) set(x, y, c);
}

void Image::frameRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb c, int32_t width) {
  // The strips overlap at the corners, which changes nothing because set() paints at full
  // coverage.
  fillRect(x0, y0, x1, y0 + width, c), fillRect(x0, y1 - width, x1, y1, c);
  fillRect(x0, y0, x0 + width, y1, c), fillRect(x1 - width, y0, x1, y1, c);
}

void Image::fillEllipse(double cx, double cy, double rx, double ry, Rgb c, double a) {
  if (rx <= 0 || ry <= 0) return;
  // The extra pixel on each side leaves room for the soft edge; blend() drops whatever falls
  // outside the image.
  const int32_t y0 = static_cast<int32_t>(std::floor(cy - ry - 1)), y1 = static_cast<int32_t>(std::ceil(cy + ry + 1));
  const int32_t x0 = static_cast<int32_t>(std::floor(cx - rx - 1)), x1 = static_cast<int32_t>(std::ceil(cx + rx + 1));
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // Distance to the edge in pixels, roughly: positive inside.
      const double d = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
      // A pixel centre on the edge gets half coverage, full from half a pixel inside and none from
      // half a pixel outside. In a circle of radius 10, a centre 9.8 away has d = 0.2 and coverage
      // 0.7.
      blend(x, y, c, a * std::clamp(d + 0.5, 0.0, 1.0));
    }
}

void Image::fillPolygon(const std::vector<double>& xy, Rgb c) {
  const size_t n = xy.size() / 2;
  if (n < 3) return;
  for (int32_t y = 0; y < h_; ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
      const double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
      // Counting an end point on the scan line as above it makes a shared vertex count
      // consistently, so crossings come in pairs. Horizontal edges never pass, so by - ay is not
      // zero.
      if ((ay <= sy) != (by <= sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
    }
    std::sort(xs.begin(), xs.end());
    // Fills between crossings 0 and 1, 2 and 3, and so on. The start is the first pixel whose
    // centre is not left of the crossing: 2.3 gives pixel 2, centre 2.5.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int32_t x = std::max(0, static_cast<int32_t>(std::ceil(xs[i] - 0.5)));
           x + 0.5 <= xs[i + 1] && x < w_; ++x)
        set(x, y, c);
  }
}

void Image::draw(const Image& src, int32_t x, int32_t y) {
  for (int32_t sy = 0; sy < src.height(); ++sy)
    for (int32_t sx = 0; sx < src.width(); ++sx)
      if (src.alpha(sx, sy)) blend(x + sx, y + sy, src.rgb(sx, sy), src.alpha(sx, sy) / 255.0);
}

const Rgb* systemColours() { return kSystem; }

// 9 stays 9, 10 becomes 246 and 19 becomes 255.
uint8_t systemIndex(int32_t k) { return static_cast<uint8_t>(k < 10 ? k : 236 + k); }

Palette systemPalette() {
  Palette p;
  for (int32_t k = 0; k < 20; ++k) {
    p.colours[systemIndex(k)] = kSystem[k];
    p.usable.push_back(systemIndex(k));
  }
  return p;
}

Palette fittedPalette(const Image& image) {
  Palette p = systemPalette();
  // The system colours keep their entries but are no longer offered to the index search.
  p.usable.clear();
  std::vector<Rgb> px;
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      if (image.alpha(x, y) >= 128) px.push_back(image.rgb(x, y));
  // 236 is what 256 entries leave beside the 20 system colours. With no opaque pixels the result
  // is empty, and so is the usable list.
  const std::vector<Rgb> fitted = medianCut(std::move(px), 236);
  for (size_t i = 0; i < 236; ++i) {
    // Unused entries repeat the last colour found, so nothing maps to them twice.
    p.colours[10 + i] = fitted.empty() ? Rgb{} : fitted[std::min(i, fitted.size() - 1)];
    if (i < fitted.size()) p.usable.push_back(static_cast<uint8_t>(10 + i));
  }
  return p;
}

std::vector<uint8_t> toIndices(const Image& image, const Palette& palette, double spread, uint8_t key) {
  std::vector<uint8_t> out(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()), key);
  // Remembers the answer for each colour after dithering, so the palette is searched once per
  // distinct colour and not once per pixel.
  std::unordered_map<uint32_t, uint8_t> nearest;
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) {
      if (image.alpha(x, y) < 128) continue;
      // One offset serves all three channels, so the dither varies brightness more than hue. A
      // spread of 16 moves a channel by at most 7.875.
      const double d = spread * bayer(x, y);
      const Rgb c = image.rgb(x, y);
      const Rgb want{clampByte(c.r + d), clampByte(c.g + d), clampByte(c.b + d)};
      const uint32_t packed = uint32_t(want.r) << 16 | uint32_t(want.g) << 8 | want.b;
      auto it = nearest.find(packed);
      if (it == nearest.end()) {
        // With nothing usable, every pixel becomes key. On equal distances the earlier usable
        // entry stays, as the comparison is strict.
        uint8_t best = palette.usable.empty() ? key : palette.usable[0];
        for (uint8_t k : palette.usable)
          if (distance(palette.colours[k], want) < distance(palette.colours[best], want)) best = k;
        it = nearest.emplace(packed, best).first;
      }
      out[static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)] = it->second;
    }
  return out;
}

std::vector<uint8_t> toIndicesDiffused(const Image& image, const Palette& palette, uint8_t key) {
  const int32_t w = image.width(), h = image.height();
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), key);
  // Errors carried to this row and the next, three channels per pixel.
  std::vector<double> here(static_cast<size_t>(w + 2) * 3, 0.0), below(here.size(), 0.0);
  for (int32_t y = 0; y < h; ++y) {
    // After the swap this buffer still holds the errors of the row just finished.
    std::fill(below.begin(), below.end(), 0.0);
    const bool forward = y % 2 == 0;  // serpentine rows
    for (int32_t k = 0; k < w; ++k) {
      // On odd rows the walk and the weights are mirrored, so errors are not always pushed to the
      // same side.
      const int32_t x = forward ? k : w - 1 - k, step = forward ? 1 : -1;
      if (image.alpha(x, y) < 128) continue;
      const Rgb c = image.rgb(x, y);
      // The + 1 skips a spare pixel at each end of the buffers, where errors pushed past the left
      // or right edge land and are ignored.
      double want[3] = {c.r + here[3 * (x + 1)], c.g + here[3 * (x + 1) + 1], c.b + here[3 * (x + 1) + 2]};
      const Rgb target{clampByte(want[0]), clampByte(want[1]), clampByte(want[2])};
      uint8_t best = palette.usable.empty() ? key : palette.usable[0];
      for (uint8_t i : palette.usable)
        if (distance(palette.colours[i], target) < distance(palette.colours[best], target)) best = i;
      out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = best;
      const Rgb got = palette.colours[best];
      // Measured from the clamped target, so the part of a carried error that no byte can express
      // is dropped and does not pile up.
      const double err[3] = {double(target.r) - got.r, double(target.g) - got.g, double(target.b) - got.b};
      for (int ch = 0; ch < 3; ++ch) {
        // The four shares add up to the whole error: -28 splits into -12.25 ahead, then -5.25,
        // -8.75 and -1.75 on the row below.
        here[3 * (x + 1 + step) + ch] += err[ch] * 7 / 16;
        below[3 * (x + 1 - step) + ch] += err[ch] * 3 / 16;
        below[3 * (x + 1) + ch] += err[ch] * 5 / 16;
        below[3 * (x + 1 + step) + ch] += err[ch] * 1 / 16;
      }
    }
    std::swap(here, below);
  }
  return out;
}

std::vector<uint8_t> paletteBytes(const Palette& palette) {
  std::vector<uint8_t> out;
  // Each channel byte is written twice, making a 16-bit value: 0x80 becomes 0x8080. The result is
  // 256 * 3 * 2 = 1536 bytes.
  for (const Rgb& c : palette.colours)
    for (uint8_t v : {c.r, c.g, c.b}) out.push_back(v), out.push_back(v);
  return out;
}

bool writePreview(const std::string& path, int32_t w, int32_t h, const std::vector<uint8_t>& indices,
                  const Palette& palette, int key) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << w << " " << h << "\n255\n";
  for (size_t i = 0; i < indices.size() && i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) {
    // An index is 0 to 255, so the default key of -1 matches none and every pixel shows its
    // palette colour.
    const Rgb c = indices[i] == key ? Rgb{255, 0, 255} : palette.colours[indices[i]];
    f.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
  }
  // A file that could not be opened leaves the stream failed, so this returns false.
  return static_cast<bool>(f);
}

qvtools::AseqCel toCel(const Image& image, const Palette& palette, uint8_t key, double spread) {
  qvtools::AseqCel cel;
  cel.width = image.width(), cel.height = image.height();
  cel.pixels = toIndices(image, palette, spread, key);
  return cel;
}

std::vector<uint8_t> sequenceAseq(const std::vector<Image>& cels, std::vector<qvtools::AseqFrame> frames, int32_t x,
                                  int32_t y, int32_t z, uint8_t key, const Palette& palette) {
  qvtools::AseqSpec s;
  s.regX = x, s.regY = y, s.regZ = z, s.key = key;
  s.sequences.push_back(std::move(frames));
  // toCel is called with its default spread of 0, so flat areas stay flat and undithered.
  for (const Image& img : cels) s.cels.push_back(toCel(img, palette, key));
  return qvtools::buildAseq(s);
}

std::vector<uint8_t> heldAseq(const std::vector<Image>& cels, const std::vector<int16_t>& closing, int32_t x,
                              int32_t y, int32_t z, uint8_t key, const Palette& palette) {
  std::vector<qvtools::AseqFrame> frames{{0, 0, -4, 0}};
  // Each record's third value is the cel number: three images closed with {-1} give -4, 0, 1, 2,
  // -1.
  for (size_t k = 0; k < cels.size(); ++k) frames.push_back({0, 0, static_cast<int16_t>(k), 0});
  for (int16_t c : closing) frames.push_back({0, 0, c, 0});
  return sequenceAseq(cels, std::move(frames), x, y, z, key, palette);
}

}  // namespace qvtools::demo
