// RText: construction, fonts and their release, layout, drawing, stamping,
// and the script class with its members.
#include "engine/stock/RText.h"

#include <cstdio>

#include "engine/stock/VXStockSupport.h"
#include "engine/stage/VXTrinketWindow.h"
#include "platform/input/VXCursor.h"
#include "platform/core/VXInput.h"
#include "platform/draw/VXMemCanvas.h"
#include "platform/font/VXTTFont.h"
#include "platform/font/VXTextDraw.h"

// Measures a string in one font, places it as lines and draws them on the window's off-screen
// canvas. Changes of text, font, anchor or centring end in layout(), which remeasures, invalidates
// and, for a point text, derives new bounds; placement() works out the lines afresh at each call.
// drawTo() records the extent it covered, and invalidate() uses that record to recompose lines
// that ran past the bounds. The font is borrowed from the canvas, owned, or handed in from
// outside, and releaseFont() treats the three differently.
VXCursor* (*RText::cursorHook)(int32_t) = nullptr;
VXFont* (*RText::fontCopyHook)(VXFont*) = nullptr;
VXFont* (*RText::fontByIdHook)(int32_t) = nullptr;
VXFont* (*RText::fontByNameHook)(const char*, int32_t, int32_t) = nullptr;
void (*RText::fontReleaseHook)(VXFont*) = nullptr;

namespace {

// Arguments: text, colour index, x, y, then the centre flag for a point
// text, or width, height and the wrap flag for a box text.
RObject* makeText() {
  VXTrinketWindow* stage = VXTrinketWindow::defaultWindow;
  if (!stage) return nullptr;
  const std::string text = RArgList::next();
  const auto colour = static_cast<int16_t>(RArgList::nextInt() & 0xFFFF);
  const int32_t x = vxPosition(RArgList::nextInt()), y = vxPosition(RArgList::nextInt()), n = RArgList::nextInt();
  const std::string h = RArgList::next();
  // Without a sixth argument n is the centre flag; with one it is the box width. After the text, 5
  // 10 20 100 40 1 means colour 5 and a wrapped box from (10, 20) to (110, 60).
  if (h.empty()) return new RText(text.c_str(), VXPoint(x, y), nullptr, colour, n, stage);
  const int32_t wrap = RArgList::nextInt();
  // The sums are made in 64 bits, so a large x plus width cannot overflow before vxPosition() sees
  // it.
  const VXRect box(x, y, vxPosition(int64_t{x} + n), vxPosition(int64_t{y} + vxTextInt(h.c_str())));
  return new RText(text.c_str(), box, nullptr, colour, wrap, stage);
}
RClass gTextClass("RText", makeText);

std::string withoutQuotes(const char* text) {
  std::string s = text;
  // Takes off one pair at most, and a lone quote character stays because the size must be at least
  // 2.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

RText::RText(const char* text, const VXRect& box, VXFont* font, int16_t colorIndex, int32_t wrap,
             VXTrinketWindow* window)
    : VXTrinket(window, 2), centre_(1), anchored_(0), wrap_(wrap), font_(font), colorIndex_(colorIndex) {
  if (!font_) takeCanvasFont();
  // The box has to be in place before setText(): layout() leaves a box text's bounds alone and
  // places the lines inside them.
  setBoundsRect(box);
  refreshHover();
  setText(text ? text : "");
}

RText::RText(const char* text, const VXPoint& anchor, VXFont* font, int16_t colorIndex, int32_t centre,
             VXTrinketWindow* window)
    : VXTrinket(window, 2), centre_(centre), anchored_(1), wrap_(0), font_(font), anchor_(vxPosition(anchor.x), vxPosition(anchor.y)),
      colorIndex_(colorIndex) {
  if (!font_) takeCanvasFont();
  // No bounds are set here, since layout() derives them from the anchor. A null text becomes an
  // empty one because setText() ignores null and would skip that layout.
  setText(text ? text : "");
}

RText::RText(const RText& o)
    : VXTrinket(o), centre_(o.centre_), anchored_(o.anchored_), wrap_(o.wrap_), anchor_(o.anchor_),
      colorIndex_(o.colorIndex_), leftOffset_(o.leftOffset_) {
  // Only the hook can duplicate a font. Without it, or when the source itself borrows the canvas
  // font, the copy borrows from its own canvas, so two objects never delete the same owned font.
  if (o.font_ && fontCopyHook && !o.canvasFont_) font_ = fontCopyHook(o.font_);
  else takeCanvasFont();
  if (o.ownsCursor_) {
    // The source's own cursor dies with it: the copy shows the defaults.
    cursor = VXTrinket::defaultCursor;
    dragCursor = VXTrinket::defaultDragCursor;
  }
  setText(o.text_.c_str());
}

RText::~RText() {
  // The notification goes out first, while the text, font and cursor can still be read through the
  // pointer it receives.
  if (VXFunctor* f = destroyed_.get()) f->invoke(reinterpret_cast<VXWord>(this));
  destroyed_.set(nullptr);
  invalidate();  // while the overflow is still known
  VXMemCanvas* canvas = offscreenCanvas();
  // An owned font is about to be deleted, so the canvas must not keep pointing at it.
  if (canvas && font_ && canvas->font == font_ && ownsFont_) canvas->font = nullptr;  // the system font
  releaseFont();
  if (ownsCursor_) {
    if (cursor == cursor_) cursor = nullptr;
    if (dragCursor == cursor_) dragCursor = nullptr;
    delete cursor_;
  }
  cursor_ = nullptr;
}

RObject* RText::clone() const {
  auto* c = new RText(*this);
  copyMembersTo(c);
  return c;
}

void RText::describe(std::string& out) const {
  char buf[64];
  const VXRect& b = const_cast<RText*>(this)->bounds();
  if (anchored_) {
    std::snprintf(buf, sizeof buf, " %d %d %d %d", colorIndex_, b.left, b.top, centre_);
  } else {
    // Writes width and height, not right and bottom, in the order makeText() reads them: a box
    // from (10, 20) to (110, 60) in colour 5 with wrap 1 gives 5 10 20 100 40 1 after the quoted
    // text.
    std::snprintf(buf, sizeof buf, " %d %d %d %d %d %d", colorIndex_, b.left, b.top, b.width(), b.height(), wrap_);
  }
  out = "\"" + text_ + "\"" + buf;
}

void RText::takeCanvasFont() {
  VXMemCanvas* canvas = offscreenCanvas();
  font_ = canvas ? canvas->font : nullptr;
  canvasFont_ = font_ != nullptr;
}

const VXFont& RText::measuringFont() const { return font_ ? *font_ : vxFallbackFont(); }

// An owned font is deleted, a borrowed canvas font is just forgotten, and any other goes to the
// release hook if there is one. Pointer and flags are cleared, so a second call does nothing.
void RText::releaseFont() {
  if (ownsFont_) {
    delete font_;
    ownsFont_ = 0;
  } else if (font_ && fontReleaseHook && !canvasFont_) {
    fontReleaseHook(font_);
  }
  font_ = nullptr;
  canvasFont_ = 0;
}

void RText::setText(const char* text) {
  if (!text) return;
  text_ = withoutQuotes(text);
  layout();
}

void RText::setColorIndex(int16_t index) {
  colorIndex_ = index;
  invalidate();
}

void RText::setCenter(int32_t flag) {
  centre_ = flag;
  layout();
}

// Wrapping does not enter the measurement, so no layout() is needed; the next placement() picks up
// the flag.
void RText::setWrap(int32_t flag) {
  wrap_ = flag;
  invalidate();
}

void RText::setPoint(const VXPoint& anchor) {
  anchor_ = VXPoint(vxPosition(anchor.x), vxPosition(anchor.y));
  layout();
}

void RText::setFont(VXFont* font) {
  // Setting the current font again must stop here, or releaseFont() would give up the very font
  // that is then kept.
  if (!font || font == font_) return;
  releaseFont();
  font_ = font;
  layout();
}

void RText::setFontByID(int32_t id) {
  if (!fontByIdHook) return;
  releaseFont();
  // If the hook returns null, measuring uses the fallback font and drawing the system font.
  font_ = fontByIdHook(id);
  layout();
}

void RText::setFontByName(const char* name, int32_t style, int32_t size) {
  releaseFont();
  if (fontByNameHook) {
    font_ = fontByNameHook(name ? name : "", style, size);
  } else {
    auto* tt = new VXTTFont(name ? name : "");
    tt->setStyle(style);
    tt->setSize(size);
    font_ = tt;
    ownsFont_ = 1;
  }
  layout();
}

void RText::layout() {
  const VXRect r = measuringFont().textBounds(text_);
  leftOffset_ = r.left;
  // Runs before setBoundsRect(), so the area the text is leaving is still the current bounds.
  invalidate();
  if (!anchored_) return;
  setBoundsRect(vxPlaceOnAnchor(r, anchor_, centre_ != 0));
}

VXTextPlacement RText::placement() const {
  const VXRect& b = const_cast<RText*>(this)->bounds();
  return vxPlaceText(text_, measuringFont(), b, leftOffset_, anchored_ != 0, centre_ != 0, wrap_ != 0);
}

void RText::invalidate() {
  VXTrinket::invalidate();
  VXTrinketWindow* w = window();
  if (!w || !isVisible() || z() < w->zFloor()) return;
  // Joins what was drawn last with what would be drawn now. With a right bound of 110, a line that
  // reached 140 and now ends at 90 still gives a reach to 140, so the old tail is recomposed.
  VXRect reach = drawnExtent_;
  reach.unionWith(reach, placement().extent);
  if (!reach.isEmpty() && !reach.isWithin(bounds())) w->addPendingRegion(VXRegion(reach));
}

void RText::drawTo(VXCanvas& canvas) {
  VXFont* remembered = canvas.font;
  canvas.font = font_;  // none: the canvas draws with the system font
  canvas.textColor = VXColor{0, 0, 0, colorIndex_};
  const VXTextPlacement p = placement();
  for (const VXPlacedLine& l : p.lines) {
    // A placed line is just a part of text_, while drawText() is given a C string, hence the copy.
    const std::string line(l.line.of(text_));
    canvas.drawText(l.x, l.baseline, line.c_str());
  }
  canvas.font = remembered;
  drawnExtent_ = p.extent;
}

void RText::draw() {
  VXMemCanvas* canvas = offscreenCanvas();
  if (!canvas) return;
  drawTo(*canvas);
  // A whole draw reaches past the bounds when lines overflow: that part has
  // to reach the screen as well.
  VXTrinketWindow* w = window();
  if (w && dirtyKind(w->bufferIndex()) == 2 && !drawnExtent_.isEmpty() && !drawnExtent_.isWithin(bounds()))
    w->addDirtyRegion(VXRegion(drawnExtent_));
}

void RText::stamp() {
  vxStampTrinket(*this, [this](VXCanvas& c) { drawTo(c); });
}

void RText::unstamp() { vxUnstampTrinket(*this); }

void RText::setCursorId(int32_t id) {
  // Only the low 16 bits count: 0 and 0x10000 are both ignored and the current cursor stays.
  if ((id & 0xFFFF) == 0) return;
  if (ownsCursor_) {
    // Game code may have put other cursors in these public fields, so they are cleared only where
    // they still point at the one being deleted.
    if (cursor == cursor_) cursor = nullptr;
    if (dragCursor == cursor_) dragCursor = nullptr;
    delete cursor_;
  }
  if (cursorHook) {
    cursor_ = cursorHook(id);
    // A cursor from the hook is not owned and is never deleted here.
    ownsCursor_ = 0;
  } else {
    cursor_ = new VXCursor(id, nullptr);
    ownsCursor_ = 1;
  }
  cursor = dragCursor = cursor_;
  if (VXTrinketWindow* w = window()) {
    VXPoint p;
    currentMousePoint(p);
    // Repeats the hover test at the present mouse position, without waiting for the mouse to move.
    w->hoverTest(p, 1);
  }
}
