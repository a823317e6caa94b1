// Reading device-independent bitmaps: every size the header claims is checked
// against the bytes present before anything is kept.
#include "platform/draw/VXBitmap.h"

#include "platform/draw/VXCanvas.h"
#include "platform/draw/VXPixel.h"

namespace {

// Bitmap bytes are parsed once into an owned copy of the colour table and pixel rows, after which
// the input buffer is no longer needed. Pixel reads go through the row lookup, which hides the
// stored row order. The transparency mask is derived from those reads on first query and rebuilt
// after the transparent colour changes.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::unique_ptr<VXBitmap> VXBitmap::fromBytes(const uint8_t* data, size_t size, std::string* error) {
  // fail stores the message and the comma operator then discards its false, so the function
  // returns null.
  if (!data) return fail(error, "no bitmap data"), nullptr;
  size_t at = 0;
  if (size >= 2 && data[0] == 0x42 && data[1] == 0x4D) at = 14;  // skip the file header
  if (size < at + 40) return fail(error, "bitmap header truncated"), nullptr;
  const uint8_t* h = data + at;
  uint32_t headerSize = le32(h);
  // Keeping headerSize within size - at also keeps tableAt within size, so the unsigned
  // subtraction in the table check cannot wrap.
  if (headerSize < 40 || headerSize > size - at) return fail(error, "bitmap header size out of range"), nullptr;
  int32_t width = static_cast<int32_t>(le32(h + 4)), height = static_cast<int32_t>(le32(h + 8));
  uint16_t bitCount = le16(h + 14);
  uint32_t compression = le32(h + 16), used = le32(h + 32);
  if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return fail(error, "unsupported bit count"), nullptr;
  if (compression != 0) return fail(error, "compressed bitmaps are not supported"), nullptr;
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 32768 || height > 32768 || height < -32768)
    return fail(error, "bitmap size out of range"), nullptr;
  // A zero count at 8 bits means a full table of 256 entries. Deeper formats are read with no
  // table, so their pixels start right after the header.
  if (bitCount == 8 && used == 0) used = 256;
  if (bitCount != 8) used = 0;
  if (used > 256) return fail(error, "too many colours"), nullptr;
  size_t tableAt = at + headerSize;
  if (used * 4 > size - tableAt) return fail(error, "colour table truncated"), nullptr;
  auto bm = std::unique_ptr<VXBitmap>(new VXBitmap());
  bm->width_ = width;
  bm->bottomUp_ = height > 0;
  bm->height_ = height > 0 ? height : -height;
  bm->bitCount_ = bitCount;
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and give a
  // stride of 16.
  bm->stride_ = static_cast<int32_t>(((static_cast<int64_t>(width) * bitCount / 8) + 3) & ~int64_t(3));
  size_t bitsAt = tableAt + used * 4;
  // Needs 64 bits: 32768 by 32768 at 32 bits is 131072 * 32768 = 4294967296 bytes, one more than
  // uint32_t can hold.
  uint64_t need = static_cast<uint64_t>(bm->stride_) * static_cast<uint64_t>(bm->height_);
  if (need > size - bitsAt) return fail(error, "pixel data truncated"), nullptr;
  for (uint32_t i = 0; i < used; ++i) {
    const uint8_t* q = data + tableAt + i * 4;
    // Table entries are stored blue, green, red, hence the reversed indexes.
    bm->colours_.push_back(VXColor::rgb(q[2], q[1], q[0]));
  }
  // A full table takes the system colours of the default palette.
  if (used == 256) {
    // Entries 0 to 9 and 246 to 255 are replaced; 10 to 245 keep the colours read from the data.
    VXColor def[256];
    VXCanvas::defaultPalette(def);
    for (int i = 0; i < 256; ++i)
      if (i < 10 || i >= 246) bm->colours_[i] = def[i];
  }
  bm->bits_.assign(data + bitsAt, data + bitsAt + need);
  bm->transparent_ = bitCount == 8 ? VXColor{0, 0, 0, 252} : VXColor{0, 0, 0xFF00, -1};
  return bm;
}

const uint8_t* VXBitmap::row(int32_t y) const {
  // In a bottom-up bitmap of height 10, row 0 of the picture is stored row 9.
  int32_t r = bottomUp_ ? height_ - 1 - y : y;
  return bits_.data() + static_cast<size_t>(r) * stride_;
}

void VXBitmap::setTransparentColor(const VXColor& c) {
  transparent_ = c;
  // Marks the mask stale; isTransparentAt rebuilds it on the next query inside the picture.
  maskBuilt_ = false;
}

VXColor VXBitmap::pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return VXColor{};
  const uint8_t* p = row(y);
  switch (bitCount_) {
    case 8: {
      uint8_t i = p[x];
      // A short table may not cover the index; the colour is then the default, but the index is
      // still reported, so mask matching works.
      VXColor c = i < colours_.size() ? colours_[i] : VXColor{};
      c.index = i;
      return c;
    }
    case 16: {
      uint8_t r, g, b;
      vxpixel::unpack(16, le16(p + x * 2), r, g, b);
      return VXColor::rgb(r, g, b);
    }
    case 24: return VXColor::rgb(p[x * 3 + 2], p[x * 3 + 1], p[x * 3]);
    default: return VXColor::rgb(p[x * 4 + 2], p[x * 4 + 1], p[x * 4]);
  }
}

void VXBitmap::buildMask() {
  mask_.assign(static_cast<size_t>(width_) * height_, 0);
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) {
      VXColor c = pixel(x, y);
      bool t = false;
      // At 8 bits the index decides, so two entries of equal colour stay distinct. At 16 bits the
      // top five bits of each channel are compared: 255 and 248 both give 31 and match.
      if (bitCount_ == 8) t = c.index == transparent_.index;
      else if (bitCount_ == 16) t = (c.r8() >> 3) == (transparent_.r8() >> 3) && (c.g8() >> 3) == (transparent_.g8() >> 3) &&
                                   (c.b8() >> 3) == (transparent_.b8() >> 3);
      else t = c.sameRgb(transparent_);
      mask_[static_cast<size_t>(y) * width_ + x] = t ? 1 : 0;
    }
  maskBuilt_ = true;
}

bool VXBitmap::isTransparentAt(int32_t x, int32_t y) {
  // Points outside the picture count as transparent and do not trigger building the mask.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  if (!maskBuilt_) buildMask();
  return mask_[static_cast<size_t>(y) * width_ + x] != 0;
}
