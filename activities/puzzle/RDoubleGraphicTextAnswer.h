// RDoubleGraphicTextAnswer: an answer of two pictures (tags 1 and 2), each
// with a box text on it (tags 3 and 4). It is hit only on its pictures; the
// script reaches each picture's resource, frame and depth and each text's
// words, font, colour, layout, margins and offset.
#pragma once

#include <cstdint>
#include <string>

#include "activities/puzzle/RAnswer.h"

class RText;
class VXAnimation;
class VXFont;

class RDoubleGraphicTextAnswer : public RAnswer {
 public:
  RDoubleGraphicTextAnswer(const VXPoint& at1, int32_t graphic1Id, const char* text1, const VXPoint& at2,
                           int32_t graphic2Id, const char* text2, int32_t z);
  RDoubleGraphicTextAnswer(const RDoubleGraphicTextAnswer& other) = default;
  RObject* clone() const override;
  void registerBindings() override;
  bool hitTest(const VXPoint& p) override;

  // k is 0 for the first picture and text, 1 for the second.
  void setGraphic(int k, int32_t id);
  VXAnimation* graphic(int k);
  RText* text(int k);
  void setTextOffset(int k, int32_t x, int32_t y);
  // A colour index of -1 (as 16 bits) keeps the colours.
  void setTextFont(VXFont* font, int32_t colorIndex);
  void setTextFontByID(int32_t id, int32_t colorIndex);
  void setTextFontByName(const char* name, int32_t style, int32_t size, int32_t colorIndex);
  void playAnimations(bool first, bool second);
  void stopAnimations(bool first, bool second);
  int32_t isSolid() const { return solid_; }
  void setSolid(int32_t flag);
  // Margins, 0 bottom, 1 left, 2 right, 3 top: moves that edge of the
  // text's box by the change.
  void setTextMargin(int k, int edge, int32_t m);
  int32_t textMargin(int k, int edge) const { return margins_[k][edge]; }
  const VXPoint& textOffset(int k) const { return offsets_[k]; }

 private:
  void setTextColor(int32_t colorIndex);
  // The two optional operands of playAnimations and stopAnimations.
  static void selection(bool& first, bool& second);

  int32_t setFontProp(VXWord w);
  template <int K> int32_t setFrameProp(VXWord w);
  template <int K> int32_t getFrameProp(VXWord w);
  template <int K> int32_t setGraphicIdProp(VXWord w);
  template <int K> int32_t setOffsetZProp(VXWord w);
  template <int K> int32_t getOffsetZProp(VXWord w);
  int32_t setSolidProp(VXWord w);
  int32_t getSolidProp(VXWord w);
  int32_t setColorProp(VXWord w);
  int32_t getColorProp(VXWord w);
  template <int K> int32_t setTextProp(VXWord w);
  template <int K> int32_t getTextProp(VXWord w);
  template <int K> int32_t setCenterProp(VXWord w);
  template <int K> int32_t getCenterProp(VXWord w);
  template <int K, int E> int32_t setMarginProp(VXWord w);
  template <int K, int E> int32_t getMarginProp(VXWord w);
  template <int K> int32_t setOffsetXProp(VXWord w);
  template <int K> int32_t getOffsetXProp(VXWord w);
  template <int K> int32_t setOffsetYProp(VXWord w);
  template <int K> int32_t getOffsetYProp(VXWord w);
  template <int K> int32_t setWrapProp(VXWord w);
  template <int K> int32_t getWrapProp(VXWord w);
  int32_t playAnimationsMethod();
  int32_t stopAnimationsMethod();

  int32_t solid_ = 0;
  int32_t margins_[2][4] = {};
  VXPoint at_[2];
  VXPoint offsets_[2];
};
