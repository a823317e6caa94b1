// DemoImage: a small RGBA canvas on which the demo content's pictures are
// drawn in code, and the steps that turn such a picture into the palette
// indices of an "ASEQ" cel (a palette made to fit, nearest colours with an
// ordered dither, transparent pixels as the key index).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fixtures/AseqBuilder.h"

namespace qvtools::demo {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// c0 + (c1 - c0) * t, t clamped to 0..1.
Rgb mix(Rgb c0, Rgb c1, double t);

class Image {
 public:
  Image(int32_t width, int32_t height);
  int32_t width() const { return w_; }
  int32_t height() const { return h_; }
  bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgb rgb(int32_t x, int32_t y) const { return px_[index(x, y)]; }
  uint8_t alpha(int32_t x, int32_t y) const { return alpha_[index(x, y)]; }

  // Paints c over the pixel with coverage a (0..1); outside the image: nothing.
  void blend(int32_t x, int32_t y, Rgb c, double a);
  void set(int32_t x, int32_t y, Rgb c) { blend(x, y, c, 1.0); }
  void fillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb c);
  // The border of that rectangle, `width` pixels wide on its inside.
  void frameRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb c, int32_t width = 1);
  // An ellipse with soft edges (one pixel of falloff).
  void fillEllipse(double cx, double cy, double rx, double ry, Rgb c, double a = 1.0);
  // A polygon, even-odd rule, sampled at pixel centres (hard edges).
  void fillPolygon(const std::vector<double>& xy, Rgb c);
  // Paints src's opaque pixels with their alpha at (x, y).
  void draw(const Image& src, int32_t x, int32_t y);

 private:
  size_t index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x); }
  int32_t w_, h_;
  std::vector<Rgb> px_;
  std::vector<uint8_t> alpha_;
};

// The fixed colours at 0-9 and 246-255 of every 256-colour palette.
const Rgb* systemColours();  // 20 entries: 0-9, then 246-255
uint8_t systemIndex(int32_t k);  // palette index of system colour k (0..19)

// A palette of 256 colours and which of them a picture may use.
struct Palette {
  Rgb colours[256];
  std::vector<uint8_t> usable;
};

// The system colours alone (what the stage shows before any palette is set).
Palette systemPalette();
// The system colours, with the free entries 10-245 chosen by median cut
// from the opaque pixels of the image; only the free entries are usable.
Palette fittedPalette(const Image& image);

// Indices of the image: each opaque pixel (alpha at least 128) becomes the
// nearest usable colour after an 8x8 ordered dither of the given spread
// (0: none); the others become key.
std::vector<uint8_t> toIndices(const Image& image, const Palette& palette, double spread, uint8_t key);
// The same with error diffusion, which keeps the hues of a sparse palette.
std::vector<uint8_t> toIndicesDiffused(const Image& image, const Palette& palette, uint8_t key);
// The image as an animation cel: its size and its indices as toIndices gives them.
qvtools::AseqCel toCel(const Image& image, const Palette& palette, uint8_t key, double spread = 0);

// An "ASEQ" of one sequence of frame records over the images as cels (in
// the fixed colours unless a palette is given), with its registration point
// (x, y), its z and key as the transparent index.
std::vector<uint8_t> sequenceAseq(const std::vector<Image>& cels, std::vector<qvtools::AseqFrame> frames, int32_t x,
                                  int32_t y, int32_t z, uint8_t key, const Palette& palette = systemPalette());
// The same held on its first cel from the start (a -4 record), then each cel
// in turn, then the closing records: a still picture with {-2, -1}, a push
// button's looks (up, pressed, disabled) with {-1}.
std::vector<uint8_t> heldAseq(const std::vector<Image>& cels, const std::vector<int16_t>& closing, int32_t x,
                              int32_t y, int32_t z, uint8_t key, const Palette& palette = systemPalette());

// The "RRGB" bytes of a palette.
std::vector<uint8_t> paletteBytes(const Palette& palette);

// A binary PPM of indices under a palette (key pixels shown in magenta),
// for looking at the content.
bool writePreview(const std::string& path, int32_t w, int32_t h, const std::vector<uint8_t>& indices,
                  const Palette& palette, int key = -1);

}  // namespace qvtools::demo
