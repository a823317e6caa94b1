// The kit's card answers. RCardAnswer keeps the graphic child (tag 1, an
// animation made at the answer's home) and the members that drive it;
// RGraphicAnswer is a card of one graphic; RGraphicTextAnswer adds a box
// text on top (tag 2) with margins and an offset measured from where it was
// made, and is hit only on its graphic.
#pragma once

#include <cstdint>
#include <string>

#include "activities/puzzle/RAnswer.h"

class RText;
class VXAnimation;
class VXFont;

class RCardAnswer : public RAnswer {
 public:
  RCardAnswer(const VXPoint& home, int32_t z) : RAnswer(home, z) {}
  RCardAnswer(const RCardAnswer& other) = default;

  // Only with the animation loader hook: removes the graphic, then, for an
  // id not 0 (as 16 bits) that loads, makes the new one at home.
  void setGraphic(int32_t id);
  VXAnimation* graphic();
  int32_t graphicFrame();
  void setGraphicFrame(int32_t n);
  int32_t isSolid() const { return solid_; }
  void setSolid(int32_t flag);

 protected:
  int32_t setGraphicFrameProp(VXWord w);
  int32_t getGraphicFrameProp(VXWord w);
  int32_t setGraphicIdProp(VXWord w);
  int32_t setSolidProp(VXWord w);
  int32_t getSolidProp(VXWord w);
  int32_t playAnimationMethod();
  int32_t stopAnimationMethod();

 private:
  int32_t solid_ = 0;
};

class RGraphicAnswer : public RCardAnswer {
 public:
  RGraphicAnswer(const VXPoint& home, int32_t z, int32_t graphicId);
  RGraphicAnswer(const RGraphicAnswer& other) = default;
  RObject* clone() const override;
  void registerBindings() override;

 private:
  int32_t replacePaletteEntryMethod();
};

class RGraphicTextAnswer : public RCardAnswer {
 public:
  RGraphicTextAnswer(const VXPoint& home, int32_t z, int32_t graphicId, const char* text);
  RGraphicTextAnswer(const RGraphicTextAnswer& other) = default;
  RObject* clone() const override;
  void registerBindings() override;
  // Only the graphic counts, when it is there, touchy and visible.
  bool hitTest(const VXPoint& p) override;

  RText* textChild();
  std::string text();
  void setText(const char* text);
  // Each sets the text's font, then its colour when the index as 16 bits is
  // below 65535 (-1 keeps the colour).
  void setTextFont(VXFont* font, int32_t colorIndex);
  void setTextFontByID(int32_t id, int32_t colorIndex);
  void setTextFontByName(const char* name, int32_t style, int32_t size, int32_t colorIndex);
  // Each margin is the inset of one edge from the box the answer was made with.
  void setTextMarginBottom(int32_t m);
  void setTextMarginLeft(int32_t m);
  void setTextMarginRight(int32_t m);
  void setTextMarginTop(int32_t m);
  // The shift of the text from where the answer was made.
  void setTextOffset(int32_t x, int32_t y);
  int32_t textMarginBottom() const { return marginBottom_; }
  int32_t textMarginLeft() const { return marginLeft_; }
  int32_t textMarginRight() const { return marginRight_; }
  int32_t textMarginTop() const { return marginTop_; }
  const VXPoint& textOffset() const { return textOffset_; }

 private:
  void setTextColor(int32_t colorIndex);
  int32_t setFontProp(VXWord w);
  int32_t setTextProp(VXWord w);
  int32_t getTextProp(VXWord w);
  int32_t setTextColorProp(VXWord w);
  int32_t getTextColorProp(VXWord w);
  int32_t setCenteringProp(VXWord w);
  int32_t getCenteringProp(VXWord w);
  int32_t setMarginBottomProp(VXWord w);
  int32_t getMarginBottomProp(VXWord w);
  int32_t setMarginLeftProp(VXWord w);
  int32_t getMarginLeftProp(VXWord w);
  int32_t setMarginRightProp(VXWord w);
  int32_t getMarginRightProp(VXWord w);
  int32_t setMarginTopProp(VXWord w);
  int32_t getMarginTopProp(VXWord w);
  int32_t setOffsetXProp(VXWord w);
  int32_t getOffsetXProp(VXWord w);
  int32_t setOffsetYProp(VXWord w);
  int32_t getOffsetYProp(VXWord w);
  int32_t setWrapProp(VXWord w);
  int32_t getWrapProp(VXWord w);

  int32_t marginBottom_ = 0, marginLeft_ = 0, marginRight_ = 0, marginTop_ = 0;
  VXPoint textOffset_;
};
