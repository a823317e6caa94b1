// RText: text on the stage in one font and one palette colour. A point text
// is one line placed by its top-left corner or its centre on an anchor and
// sizes itself to the text; a box text keeps its rectangle and draws one
// line, or lines wrapped at spaces, centred vertically. Fonts and cursors
// come from hooks the game installs; without them the object makes its own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/stage/VXTrinket.h"
#include "engine/stock/VXTextLayout.h"

class VXFont;
class VXCanvas;
class VXCursor;

class RText : public VXTrinket {
 public:
  // Class-wide hooks, none until the game sets them.
  static VXCursor* (*cursorHook)(int32_t id);
  static VXFont* (*fontCopyHook)(VXFont* font);
  static VXFont* (*fontByIdHook)(int32_t id);
  static VXFont* (*fontByNameHook)(const char* name, int32_t style, int32_t size);
  static void (*fontReleaseHook)(VXFont* font);

  // A box text (centred lines, wrap as given). A null font takes the font of
  // the window's off-screen canvas.
  RText(const char* text, const VXRect& box, VXFont* font, int16_t colorIndex, int32_t wrap, VXTrinketWindow* window);
  // A point text on an anchor.
  RText(const char* text, const VXPoint& anchor, VXFont* font, int16_t colorIndex, int32_t centre,
        VXTrinketWindow* window);
  RText(const RText& other);
  ~RText() override;

  RObject* clone() const override;
  void describe(std::string& out) const override;
  void registerBindings() override;
  void stamp() override;
  void unstamp() override;
  void draw() override;
  // Also recomposes whatever the text drew outside its bounds last time and
  // will draw there now, so overflowing lines never leave traces.
  void invalidate() override;

  const std::string& text() const { return text_; }
  VXFont* font() const { return font_; }
  int16_t colorIndex() const { return colorIndex_; }
  int32_t center() const { return centre_; }
  int32_t wrap() const { return wrap_; }
  int32_t isAnchored() const { return anchored_; }
  const VXPoint& point() const { return anchor_; }
  int32_t textLeftOffset() const { return leftOffset_; }
  VXCursor* ownCursor() const { return cursor_; }
  VXFunctor* destroyedNotification() const { return destroyed_.get(); }
  void setDestroyedNotification(const VXFunctor* f) { destroyed_.set(f); }

  void setText(const char* text);
  void setColorIndex(int16_t index);
  void setCenter(int32_t flag);
  void setWrap(int32_t flag);
  void setPoint(const VXPoint& anchor);
  void setFont(VXFont* font);
  void setFontByID(int32_t id);
  void setFontByName(const char* name, int32_t style, int32_t size);
  void setCursorId(int32_t id);
  void layout();
  void drawTo(VXCanvas& canvas);
  // The lines as they would be drawn now at the current bounds.
  VXTextPlacement placement() const;
  const VXRect& lastDrawnExtent() const { return drawnExtent_; }

 private:
  const VXFont& measuringFont() const;
  void releaseFont();
  void takeCanvasFont();

  // Script members.
  int32_t propCenter(VXWord w);
  int32_t getCenter(VXWord w);
  int32_t propColorIndex(VXWord w);
  int32_t getColorIndex(VXWord w);
  int32_t getFontAscent(VXWord w);
  int32_t getFontDescent(VXWord w);
  int32_t getFontLeading(VXWord w);
  int32_t propPointX(VXWord w);
  int32_t getPointX(VXWord w);
  int32_t propPointY(VXWord w);
  int32_t getPointY(VXWord w);
  int32_t propText(VXWord w);
  int32_t getText(VXWord w);
  int32_t getTextHeight(VXWord w);
  int32_t getTextWidth(VXWord w);
  int32_t propUserData(VXWord w);
  int32_t getUserData(VXWord w);
  int32_t propWrap(VXWord w);
  int32_t getWrap(VXWord w);
  int32_t propCursor(VXWord w);
  int32_t propFont(VXWord w);
  int32_t stampMethod();
  int32_t unstampMethod();

  VXFunctorHolder destroyed_;
  int32_t centre_ = 1, anchored_ = 0, wrap_ = 0;
  std::string text_;
  std::string userData_;
  VXFont* font_ = nullptr;
  VXCursor* cursor_ = nullptr;
  VXPoint anchor_;
  int16_t colorIndex_ = 0;
  int32_t leftOffset_ = 0;
  int32_t ownsCursor_ = 0, ownsFont_ = 0;
  int32_t canvasFont_ = 0;  // font_ is the stage canvas's, borrowed: never copied or released through the hooks
  VXRect drawnExtent_;
};
