// Reads a "CURSOR" resource into an ARGB picture, every read bounded.
#include "platform/input/VXCursorImage.h"

namespace {

// Turns the raw bytes of a cursor resource into 32-bit ARGB pixels, top row first. readLayout
// validates the header and works out where palette, picture and mask lie; because it checks those
// ranges once, the pixel loops can then read through unchecked pointers. One pass converts the
// colours and notes whether any alpha occurs, and a second applies the mask or forces opacity. A
// fault ends the work with a message in the result and no picture.
constexpr int32_t kMaxSide = 256;
constexpr uint32_t kOpaque = 0xFF000000u;

// A view over bytes it does not own, so the data must outlive it. Numbers are assembled low byte
// first, whatever the machine's own byte order.
class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool u16(size_t at, uint32_t& out) const {
    // Testing at against n_ first keeps the unsigned subtraction from wrapping; at + 2 > n_ could
    // itself overflow for a huge offset.
    if (at > n_ || n_ - at < 2) return false;
    out = d_[at] | (d_[at + 1] << 8);
    return true;
  }
  bool u32(size_t at, uint32_t& out) const {
    if (at > n_ || n_ - at < 4) return false;
    out = d_[at] | (d_[at + 1] << 8) | (d_[at + 2] << 16) | (static_cast<uint32_t>(d_[at + 3]) << 24);
    return true;
  }
  bool has(size_t at, size_t len) const { return at <= n_ && n_ - at >= len; }
  // Does no check of its own: the range must already have passed has().
  const uint8_t* at(size_t pos) const { return d_ + pos; }

 private:
  const uint8_t* d_;
  size_t n_;
};

// Offsets count from the start of the data, strides are in bytes, and colours is the number of
// 4-byte palette entries.
struct Layout {
  int32_t width = 0, height = 0, bits = 0;
  uint32_t hotX = 0, hotY = 0;
  size_t palette = 0, colours = 0, picture = 0, mask = 0;
  size_t pictureStride = 0, maskStride = 0;
  bool hasMask = false;
};

VXCursorImageResult fail(const char* why) {
  VXCursorImageResult r;
  r.error = why;
  return r;
}

const char* readLayout(const Reader& in, Layout& l) {
  uint32_t headerSize = 0, w = 0, h2 = 0, planes = 0, bits = 0, compression = 0, used = 0;
  if (!in.u16(0, l.hotX) || !in.u16(2, l.hotY) || !in.u32(4, headerSize)) return "truncated header";
  // With at least 40 header bytes present from offset 4, the reads up to offset 39 below cannot
  // fail, so their results are ignored.
  if (headerSize < 40 || !in.has(4, headerSize)) return "bitmap header too short";
  in.u32(8, w);
  in.u32(12, h2);
  in.u16(16, planes);
  in.u16(18, bits);
  in.u32(20, compression);
  in.u32(36, used);
  // Read as signed, so a negative height fails the test below. The height covers picture and mask
  // together: 64 here means a 32-pixel cursor.
  int32_t height2 = static_cast<int32_t>(h2);
  if (w == 0 || w > kMaxSide || height2 < 2 || height2 > 2 * kMaxSide || height2 % 2) return "bad size";
  if (planes != 1 || compression != 0) return "unsupported bitmap encoding";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return "unsupported bit count";
  l.width = static_cast<int32_t>(w);
  l.height = height2 / 2;
  l.bits = static_cast<int32_t>(bits);
  if (l.hotX >= w || l.hotY >= static_cast<uint32_t>(l.height)) return "hot spot outside the picture";
  // A count of 0 stands for the full palette, so 4 bits per pixel gives 16 entries.
  l.colours = bits <= 8 ? (used ? used : (1u << bits)) : 0;
  if (bits <= 8 && l.colours > (1u << bits)) return "too many colours";
  l.palette = 4 + headerSize;
  l.picture = l.palette + 4 * l.colours;
  // Rows are padded to 4 bytes: 17 pixels of 24 bits are 408 bits, (408 + 31) / 32 = 13 words, 52
  // bytes.
  l.pictureStride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
  l.maskStride = (static_cast<size_t>(w) + 31) / 32 * 4;
  size_t pictureBytes = l.pictureStride * static_cast<size_t>(l.height);
  if (!in.has(l.picture, pictureBytes)) return "picture past the end of the data";
  l.mask = l.picture + pictureBytes;
  l.hasMask = in.has(l.mask, l.maskStride * static_cast<size_t>(l.height));
  if (!l.hasMask && bits != 32) return "mask past the end of the data";
  return nullptr;
}

uint32_t paletteColour(const Reader& in, const Layout& l, uint32_t index) {
  // A palette may be shorter than the pixel bits can address; an index past it gives opaque black.
  if (index >= l.colours) return kOpaque;
  const uint8_t* p = in.at(l.palette + 4 * index);
  return kOpaque | (p[2] << 16) | (p[1] << 8) | p[0];
}

uint32_t pictureColour(const Reader& in, const Layout& l, const uint8_t* row, int32_t x) {
  switch (l.bits) {
    // The leftmost pixel is in the highest bit of its byte.
    case 1: return paletteColour(in, l, (row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return paletteColour(in, l, (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return paletteColour(in, l, row[x]);
    case 24: return kOpaque | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    default:
      return (static_cast<uint32_t>(row[4 * x + 3]) << 24) | (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) |
             row[4 * x];
  }
}

}  // namespace

VXCursorImageResult vxReadCursorImage(const uint8_t* data, size_t size) {
  if (!data) return fail("no data");
  Reader in(data, size);
  Layout l;
  if (const char* why = readLayout(in, l)) return fail(why);
  VXCursorImageResult r;
  host::cursor::Image& im = r.image;
  im.width = l.width;
  im.height = l.height;
  im.hotX = static_cast<int32_t>(l.hotX);
  im.hotY = static_cast<int32_t>(l.hotY);
  im.argb.resize(static_cast<size_t>(l.width) * static_cast<size_t>(l.height));
  bool alpha = false;
  for (int32_t y = 0; y < l.height; ++y) {
    // Stored rows run bottom up, so y = 0 takes the last one.
    const uint8_t* row = in.at(l.picture + l.pictureStride * static_cast<size_t>(l.height - 1 - y));
    for (int32_t x = 0; x < l.width; ++x) {
      uint32_t c = pictureColour(in, l, row, x);
      alpha = alpha || (c >> 24) != 0;
      im.argb[static_cast<size_t>(y) * static_cast<size_t>(l.width) + static_cast<size_t>(x)] = c;
    }
  }
  // A 32-bit picture with alpha carries its own transparency; otherwise the
  // mask's set bits are transparent (an inverting pixel, which has no
  // equivalent here, is transparent too).
  bool useMask = l.hasMask && !(l.bits == 32 && alpha);
  // Needs its own pass, since whether alpha occurs is known only after the last pixel.
  for (int32_t y = 0; y < l.height; ++y) {
    const uint8_t* mrow = useMask ? in.at(l.mask + l.maskStride * static_cast<size_t>(l.height - 1 - y)) : nullptr;
    for (int32_t x = 0; x < l.width; ++x) {
      uint32_t& c = im.argb[static_cast<size_t>(y) * static_cast<size_t>(l.width) + static_cast<size_t>(x)];
      if (useMask) c = ((mrow[x / 8] >> (7 - x % 8)) & 1) ? 0 : (c | kOpaque);
      else if (l.bits == 32 && !alpha) c |= kOpaque;
    }
  }
  r.ok = true;
  return r;
}
