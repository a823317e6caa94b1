// VXFont: the abstract font (metrics, text width and bounds, glyphs for the
// canvas), and VXSysFont, the stock system font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/VXGeometry.h"

namespace host::text {
struct Font;
}

// One character ready to draw: its ink mask placed relative to the pen on
// the baseline, and how far the pen moves. A glyph without ink has width 0.
struct VXGlyph {
  int32_t advance = 0;
  int32_t left = 0, top = 0;        // first mask pixel relative to (pen, baseline)
  int32_t width = 0, height = 0;
  const uint8_t* bits = nullptr;    // mask rows, top first
  int32_t pitch = 0;                // bytes between rows
  int32_t bitsPerPixel = 8;         // 1: MSB first from bitOffset; 8: 0 or 255
  int32_t bitOffset = 0;
  // Whether mask pixel (x, y) carries ink; false outside the mask.
  bool ink(int32_t x, int32_t y) const;
};

// Style bits shared by every font kind.
enum VXFontStyle : int32_t { kVXBold = 1, kVXItalic = 2, kVXUnderline = 4 };

class VXFont {
 public:
  virtual ~VXFont();
  VXFont(const VXFont&) = delete;
  VXFont& operator=(const VXFont&) = delete;

  virtual int32_t ascent() const = 0;
  virtual int32_t descent() const = 0;
  virtual int32_t leading() const = 0;
  virtual int32_t textWidth(std::string_view text) const = 0;
  virtual int32_t lineHeight() const { return size_; }
  virtual int32_t style() const { return style_; }
  // (0, -ascent, textWidth, descent).
  virtual VXRect textBounds(std::string_view text) const;
  virtual void setSize(int32_t) {}
  virtual void setStyle(int32_t) {}
  virtual const char* className() const = 0;
  // The glyph drawn for a character code; false when it has no ink (the
  // advance is still filled in).
  virtual bool glyph(uint32_t ch, VXGlyph& out) const = 0;

  // The font's name, or null when it has none.
  const char* name() const { return hasName_ ? name_.c_str() : nullptr; }

 protected:
  VXFont() = default;
  void setName(std::string_view n) { name_ = n; hasName_ = true; }
  void clearName() { name_.clear(); hasName_ = false; }

  host::text::Font* handle_ = nullptr;  // the platform font, or none
  int32_t size_ = 0;                     // line height or requested size
  int32_t style_ = 0;

 private:
  std::string name_;
  bool hasName_ = false;
};

// The stock system font (the bundled sans-serif at a fixed size). All system
// fonts share one platform font. Without the font file every metric is 0 and
// nothing is drawn.
class VXSysFont : public VXFont {
 public:
  VXSysFont();
  ~VXSysFont() override;

  int32_t ascent() const override;
  int32_t descent() const override;
  int32_t leading() const override;
  int32_t textWidth(std::string_view text) const override;
  const char* className() const override { return "VXSysFont"; }
  bool glyph(uint32_t ch, VXGlyph& out) const override;

  bool isAvailable() const { return handle_ != nullptr; }
};

// Shared by the TrueType kinds: a glyph of the platform font.
bool vxPlatformGlyph(host::text::Font* font, uint32_t ch, VXGlyph& out);
