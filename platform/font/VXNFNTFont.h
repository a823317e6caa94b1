// VXNFNTFont: a bitmap font from an "NFNT" resource. A font whose data could
// not be read (a windowed stream, damaged bytes) is empty: it measures 0 and
// draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/font/VXFont.h"
#include "platform/font/VXNFNTData.h"

class VXIStream;
class VXResLibrary;

class VXNFNTFont : public VXFont {
 public:
  // Reads the whole stream from its start; only a stream made for whole
  // reads (buffer size -1) is used. The caller keeps the stream.
  explicit VXNFNTFont(VXIStream* stream);
  // The "NFNT" resource id of a platform resource library (null: the program's own).
  VXNFNTFont(int32_t resourceId, VXResLibrary* library);
  VXNFNTFont(const uint8_t* data, size_t size);
  ~VXNFNTFont() override;

  int32_t ascent() const override;
  int32_t descent() const override;
  int32_t leading() const override;
  int32_t textWidth(std::string_view text) const override;
  // kernMax and the ink of the first and last glyphs widen the box.
  VXRect textBounds(std::string_view text) const override;
  const char* className() const override { return "VXNFNTFont"; }
  bool glyph(uint32_t ch, VXGlyph& out) const override;

  bool isEmpty() const { return !data_; }
  const VXNFNTData* data() const { return data_.get(); }
  // Why the data was refused (empty when the font was read).
  const std::string& error() const { return error_; }

 private:
  void readStream(VXIStream* stream);
  void build(const uint8_t* data, size_t size);

  std::unique_ptr<VXNFNTData> data_;
  std::string error_;
};
