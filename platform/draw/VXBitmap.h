// VXBitmap: a device-independent bitmap (8, 16, 24 or 32 bits) read from
// bitmap-file bytes or a bare information header, with its colour table,
// a transparent colour and the 1-bit mask of that colour built on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/VXColor.h"

class VXBitmap {
 public:
  // Reads "BM" file bytes or a bare information header with its colour table
  // and bits; null with a message naming the fault when the data is damaged.
  static std::unique_ptr<VXBitmap> fromBytes(const uint8_t* data, size_t size, std::string* error = nullptr);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t bitCount() const { return bitCount_; }
  int32_t stride() const { return stride_; }
  bool bottomUp() const { return bottomUp_; }
  // Row y counted from the top of the picture.
  const uint8_t* row(int32_t y) const;
  const std::vector<VXColor>& colours() const { return colours_; }

  const VXColor& transparentColor() const { return transparent_; }
  void setTransparentColor(const VXColor& c);
  // The colour of pixel (x, y) (8 bits: index and table colour).
  VXColor pixel(int32_t x, int32_t y) const;
  // Mask bit set where the pixel equals the transparent colour.
  bool isTransparentAt(int32_t x, int32_t y);

 private:
  VXBitmap() = default;
  void buildMask();

  int32_t width_ = 0, height_ = 0, bitCount_ = 0, stride_ = 0;
  bool bottomUp_ = true;
  std::vector<VXColor> colours_;
  std::vector<uint8_t> bits_;
  VXColor transparent_;
  std::vector<uint8_t> mask_;  // one byte a pixel, 1 = transparent
  bool maskBuilt_ = false;
};
