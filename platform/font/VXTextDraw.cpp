// Glyph-by-glyph text drawing into canvases through their mask primitive.
#include "platform/font/VXTextDraw.h"

#include "platform/draw/VXCanvas.h"
#include "platform/font/VXFont.h"

namespace {

VXFont* createOwnFont() { return new VXSysFont(); }
// The counterpart of createOwnFont: a font made by that hook is freed here, through the virtual
// destructor.
void deleteFont(VXFont* font) { delete font; }

void drawTextHook(VXCanvas& canvas, VXFont* font, int32_t x, int32_t baselineY, const char* text,
                  const VXColor& colour) {
  if (!text) return;
  // The text becomes a string_view here, so it ends at its first zero byte.
  vxDrawTextGlyphs(canvas, font ? *font : vxFallbackFont(), x, baselineY, text, colour);
}

int32_t drawGlyphHook(VXCanvas& canvas, VXFont* font, uint32_t ch, int32_t penX, int32_t baselineY,
                      const VXColor& colour) {
  // The canvas's glyph operation may be called on its own: then it brackets itself.
  const bool own = !canvas.isDrawing();
  // When drawing cannot begin, the glyph is still looked up for its advance, so the caller's pen
  // moves as if it had been drawn.
  if (own && !canvas.beginDraw()) {
    VXGlyph g;
    (font ? *font : vxFallbackFont()).glyph(ch, g);
    return g.advance;
  }
  const int32_t advance = vxDrawOneGlyph(canvas, font ? *font : vxFallbackFont(), ch, penX, baselineY, colour);
  // A pair opened by the caller is left open; ending it here would cut off the rest of the
  // caller's drawing.
  if (own) canvas.endDraw();
  return advance;
}

}  // namespace

void vxInstallFontHooks() {
  gCanvasTextHooks.createOwnFont = createOwnFont;
  gCanvasTextHooks.deleteFont = deleteFont;
  gCanvasTextHooks.drawText = drawTextHook;
  gCanvasTextHooks.drawGlyph = drawGlyphHook;
}

VXFont& vxFallbackFont() {
  // Built at first use and kept until the program exits, it counts as a user of the shared system
  // font, so the platform font then stays open as other system fonts come and go.
  static VXSysFont font;
  return font;
}

int32_t vxDrawOneGlyph(VXCanvas& canvas, const VXFont& font, uint32_t ch, int32_t penX, int32_t baselineY,
                       const VXColor& colour) {
  VXGlyph g;
  if (font.glyph(ch, g)) {
    VXGlyphMask mask;
    mask.bits = g.bits;
    mask.pitch = g.pitch;
    mask.width = g.width;
    mask.height = g.height;
    mask.bitsPerPixel = g.bitsPerPixel;
    mask.bitOffset = g.bitOffset;
    // The glyph's offsets are relative to the pen on the baseline, and top is usually negative.
    // Pen 100, baseline 50, left 2 and top -12 put the mask at (102, 38).
    canvas.drawGlyphMask(mask, penX + g.left, baselineY + g.top, colour);
  }
  return g.advance;
}

int32_t vxDrawTextGlyphs(VXCanvas& canvas, const VXFont& font, int32_t x, int32_t baselineY, std::string_view text,
                         const VXColor& colour) {
  int32_t pen = x;
  // Each byte is one character, made unsigned so that codes from 0x80 up stay within 0 to 255.
  for (char c : text) pen += vxDrawOneGlyph(canvas, font, static_cast<uint8_t>(c), pen, baselineY, colour);
  return pen - x;
}
