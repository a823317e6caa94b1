// VXTTFont: a TrueType font at a pixel size and style. Given a file stem, it
// registers that ".ttf" file's families for as long as the object lives; a
// face that is not registered falls back to the system face.
#pragma once

#include <cstdint>
#include <string>

#include "platform/font/VXFont.h"

class VXTTFont : public VXFont {
 public:
  // faceName: the family to use; fileStem: a ".ttf" file (without extension)
  // in ttfDirectory (empty: the system font directory) to register first.
  // fotDirectory is accepted for compatibility; no file is written there.
  explicit VXTTFont(const char* faceName, const char* fileStem = nullptr, const char* ttfDirectory = nullptr,
                    const char* fotDirectory = nullptr);
  ~VXTTFont() override;

  // Whether a registered family (or the system face) has exactly this name.
  static bool familyExists(const char* faceName);

  int32_t ascent() const override;
  int32_t descent() const override;
  int32_t leading() const override;
  int32_t textWidth(std::string_view text) const override;
  // From the first glyph's leading bearing to the last glyph's ink end.
  VXRect textBounds(std::string_view text) const override;
  // The character height in pixels (0 or less: 16).
  void setSize(int32_t size) override;
  // Bits: 1 bold, 2 italic, 4 underline.
  void setStyle(int32_t style) override;
  const char* className() const override { return "VXTTFont"; }
  bool glyph(uint32_t ch, VXGlyph& out) const override;

  bool isInstalled() const { return !installedPath_.empty(); }
  const std::string& installedPath() const { return installedPath_; }

 private:
  void remake();

  std::string installedPath_;  // the registered ".ttf" file, or empty
};
