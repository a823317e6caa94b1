// Bitmap fonts: measuring and glyphs straight from the checked strike.
#include "platform/font/VXNFNTFont.h"

#include "platform/files/VXIStream.h"
#include "platform/files/VXIStreamRes.h"

VXNFNTFont::VXNFNTFont(VXIStream* stream) { readStream(stream); }

void VXNFNTFont::readStream(VXIStream* stream) {
  setName("NFNT");
  // A windowed stream would show only part of the font at a time, while the parser needs all
  // tables in one block.
  if (!stream || !stream->whole) {
    error_ = "NFNT fonts are read from whole streams only";
    return;
  }
  // The caller may have read from the stream already, and the header must be the first thing in
  // the buffer.
  stream->seek(0);
  const int32_t n = stream->fillBuffer();
  if (n <= 0 || !stream->cursor) {
    error_ = "NFNT stream holds no data";
    return;
  }
  build(stream->cursor, static_cast<size_t>(n));
}

VXNFNTFont::VXNFNTFont(int32_t resourceId, VXResLibrary* library) {
  VXIStreamRes stream(resourceId, "NFNT", library, -1);
  // The stream can be local because the parser copies the tables and the strike out of its buffer.
  readStream(&stream);
}

VXNFNTFont::VXNFNTFont(const uint8_t* data, size_t size) {
  setName("NFNT");
  build(data, size);
}

VXNFNTFont::~VXNFNTFont() = default;

void VXNFNTFont::build(const uint8_t* data, size_t size) {
  data_ = VXNFNTData::fromBytes(data, size, &error_);
  // Refused data leaves data_ null and size_ 0, with the reason in error_.
  if (data_) size_ = ascent() + descent() + leading();
}

int32_t VXNFNTFont::ascent() const { return data_ ? data_->header().ascent : 0; }
int32_t VXNFNTFont::descent() const { return data_ ? data_->header().descent : 0; }
int32_t VXNFNTFont::leading() const { return data_ ? data_->header().leading : 0; }

int32_t VXNFNTFont::textWidth(std::string_view text) const {
  if (!data_) return 0;
  int32_t w = 0;
  // The cast keeps codes from 0x80 up from turning negative and then into huge values. A character
  // with neither a glyph nor a fallback adds 0.
  for (char c : text) w += data_->glyphOf(data_->mapChar(static_cast<uint8_t>(c))).advance;
  return w;
}

VXRect VXNFNTFont::textBounds(std::string_view text) const {
  if (text.empty() || !data_) return VXRect(0, -ascent(), 0, descent());
  const VXNFNTGlyph first = data_->glyphOf(data_->mapChar(static_cast<uint8_t>(text.front())));
  const VXNFNTGlyph last = data_->glyphOf(data_->mapChar(static_cast<uint8_t>(text.back())));
  // The last glyph starts at the text width less its own advance, and its ink ends at xOffset +
  // width from there. With a text width of 20, advance 8, xOffset 1 and width 9, the right edge is
  // 22.
  const int32_t right = textWidth(text) + last.width + last.xOffset - last.advance;
  return VXRect(first.xOffset, -ascent(), right, descent());
}

bool VXNFNTFont::glyph(uint32_t ch, VXGlyph& out) const {
  out = VXGlyph();
  if (!data_) return false;
  const VXNFNTGlyph g = data_->glyphOf(data_->mapChar(ch));
  out.advance = g.advance;
  if (g.width <= 0 || g.height <= 0) return false;
  out.left = g.xOffset;
  out.top = -ascent();
  out.width = g.width;
  out.height = g.height;
  // Every glyph shares the whole strike, and bitOffset picks its first column: column 19 begins in
  // byte 2 of each row, at the fourth bit from the left. The pointer is valid only as long as this
  // font.
  out.bits = data_->strike();
  out.pitch = data_->strikePitch();
  out.bitsPerPixel = 1;
  out.bitOffset = g.column;
  return true;
}
