// RSelList: construction, fonts, drawing, the mouse, and the script class.
#include "engine/stock/RSelList.h"

#include <algorithm>
#include <cstring>

#include "engine/stage/VXTrinketWindow.h"
#include "platform/font/VXFont.h"
#include "platform/files/VXIStream.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXNFNTFont.h"

// Builds the list box, owns its font and connects the mouse and the canvas to the selection model.
// A press is turned into a visible line, offered to the model and followed by a redraw if the
// model asks for one; drawing reads entries, highlight and mode back from the model. The line
// height is derived from the font, so each font change must pass through fontChanged.
VXIStream* (*RSelList::fontLoaderHook)(int32_t) = nullptr;

namespace {

RObject* makeList() {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!stage) return nullptr;
  // Declarators are evaluated in order, so the script's arguments are read as x, y, width, height.
  // Calls placed directly in the constructor's argument list would have no fixed order.
  const int32_t x = RArgList::nextInt(), y = RArgList::nextInt();
  const int32_t w = RArgList::nextInt(), h = RArgList::nextInt();
  return new RSelList(x, y, w, h, stage);
}
RClass gSelListClass("RSelList", makeList);

}  // namespace

RSelList::RSelList(int32_t x, int32_t y, int32_t width, int32_t height, VXTrinketWindow* window)
    : VXTrinket(window, 2), font_(new VXSysFont) {
  // The sums are made in 64 bits so that a large script value cannot overflow before vxPosition
  // takes it.
  setBounds(x, y, vxPosition(int64_t{x} + width), vxPosition(int64_t{y} + height));
  refreshHover();
  setTouchy(1);
  setMovable(0);
  fontChanged();
}

RSelList::~RSelList() {
  VXMemCanvas* canvas = offscreenCanvas();
  if (canvas && canvas->font == font_) canvas->font = nullptr;  // never left on a dead font
  delete font_;
}

void RSelList::replaceFont(VXFont* font) {
  VXMemCanvas* canvas = offscreenCanvas();
  if (canvas && canvas->font == font_) canvas->font = nullptr;
  delete font_;
  font_ = font;
  fontChanged();
}

void RSelList::fontChanged() {
  lineHeight_ = font_ ? font_->ascent() + font_->descent() + font_->leading() : 0;
  invalidateAll();
}

void RSelList::afterChange() {
  if (model_.takeRedraw()) invalidate();
}

int32_t RSelList::lineAt(const VXPoint& p) {
  if (lineHeight_ <= 0 || !hitTest(p)) return -1;  // a font without metrics has no lines
  const int32_t descent = font_ ? font_->descent() : 0;
  const int32_t line = (p.y - y() - descent) / lineHeight_;
  return line < 0 ? -1 : line;
}

bool RSelList::mouseLine(int32_t& line) {
  // In the other modes clicks and double clicks are ignored.
  if (model_.mode() != 0 && model_.mode() != 1) return false;
  VXPoint p;
  currentMousePoint(p);
  line = lineAt(p);
  return model_.canSelectLine(line);
}

void RSelList::onMouseDown() {
  int32_t line = 0;
  if (!mouseLine(line)) return;
  model_.clickLine(line);
  afterChange();
}

void RSelList::onDoubleClick() {
  int32_t line = 0;
  if (mouseLine(line)) sendEvent("entrySelected");
}

void RSelList::draw() {
  VXMemCanvas* canvas = offscreenCanvas();
  if (!canvas) return;
  const VXRect b = bounds();
  canvas->frameOn = 0;
  canvas->fillOn = 1;
  canvas->fillColor = listBackground;
  canvas->drawRect(b);
  // The list's font is used while it draws and the canvas's font comes back
  // afterwards, so the canvas never keeps a font that the list deletes.
  VXFont* remembered = canvas->font;
  canvas->font = font_;
  const int32_t descent = font_ ? font_->descent() : 0;
  const int32_t count = model_.count(), highlight = model_.highlight();
  // Lines past the last entry and the highlight bar draw nothing.
  const int32_t last = std::max(count, highlight + 1);
  // With 5 entries and the highlight at 5, last is 6: the row after the last name gets its bar but
  // no text.
  for (int32_t k = 0; k < model_.visibleLines() && model_.top() + k < last; ++k) {
    const int32_t i = model_.top() + k;
    if (i == highlight) {
      // The bar sits one descent lower than the line grid, so it also covers the parts of letters
      // below the baseline.
      const int32_t barTop = b.top + descent + k * lineHeight_;
      canvas->fillColor = highlightedBackground;
      canvas->drawRect(VXRect(b.left, barTop, b.right, barTop + lineHeight_));
    }
    if (i >= count) continue;
    const int32_t x = b.left + 10, baseline = b.top + (k + 1) * lineHeight_;
    const int32_t mode = model_.mode();
    canvas->textColor = i != highlight ? normalText : mode <= 1 ? selectedText : matchedText;
    canvas->drawText(x, baseline, model_.entry(i).c_str());
    if (i == highlight && mode == 1) {
      canvas->textColor = matchedText;  // the matched beginning stands out
      // Drawn over the entry at the same position, which recolours just its first letters.
      canvas->drawText(x, baseline, model_.typed().c_str());
    }
  }
  canvas->font = remembered;
}
