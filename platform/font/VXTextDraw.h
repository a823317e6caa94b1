// Text on canvases: the font module's side of the canvas text hooks. Every
// font kind draws glyph by glyph through the canvas's mask primitive.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw/VXColor.h"

class VXCanvas;
class VXFont;

// Fills the canvas text hooks (own font, text, glyph); idempotent. Runs by
// itself when the font module is linked.
void vxInstallFontHooks();

// Inside a drawing pair: draws a text with its baseline at baselineY from pen
// x; returns the total advance.
int32_t vxDrawTextGlyphs(VXCanvas& canvas, const VXFont& font, int32_t x, int32_t baselineY, std::string_view text,
                         const VXColor& colour);
// Inside a drawing pair: one character; returns its advance (also when nothing is drawn).
int32_t vxDrawOneGlyph(VXCanvas& canvas, const VXFont& font, uint32_t ch, int32_t penX, int32_t baselineY,
                       const VXColor& colour);

// The system font used when a canvas has none.
VXFont& vxFallbackFont();
