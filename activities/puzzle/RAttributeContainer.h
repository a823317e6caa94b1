// RAttributeContainer: the simplest container, a drop place for one answer
// that is solved when that answer carries the container's attribute. It is
// an invisible rectangle or a graphic (an animation child, tag 1) that can be
// highlighted (frame 2) and animated. An answer is tested by the pixels of
// the graphic under its hot point, by its hot point inside the container's
// rectangle, or by how much of its inner rectangle overlaps the container.
#pragma once

#include <cstdint>
#include <string>

#include "activities/puzzle/RContainer.h"

class VXAnimation;

class RAttributeContainer : public RContainer {
 public:
  // The invisible rectangle.
  RAttributeContainer(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t z, const char* attribute);
  // The graphic "ASEQ" id at (x, y) (11111: the resource's registration
  // point), through the animation loader hook; without it no graphic.
  RAttributeContainer(int32_t graphicId, int32_t x, int32_t y, int32_t z, const char* attribute);
  RAttributeContainer(const RAttributeContainer& other);

  RObject* clone() const override;
  void registerBindings() override;

  bool hitTest(RAnswer* answer, int32_t* score) override;
  bool isFull() override;
  bool isSolved() override;
  void placeAnswer(RAnswer* answer) override;
  void onAnswerRemoved(RAnswer*, bool) override {}

  const std::string& attribute() const { return attribute_; }
  void setAttributeText(const char* text) {
    if (text) attribute_ = text;
  }
  // The property `name` of the held answer; "" when none is held or it has no such property.
  std::string answerPropertyText(const char* name);

  VXPoint answerAnchorPoint() const { return VXPoint(answerAnchorX, answerAnchorY); }
  void setAnswerAnchorPoint(const VXPoint& p) { answerAnchorX = p.x, answerAnchorY = p.y; }

  int32_t anchorAnswerAtPoint = 0;
  int32_t doPixelCompare = 0;
  // The anchor point, from the container's position.
  int32_t answerAnchorX = 0, answerAnchorY = 0;

 private:
  // The answer's property read as a number, 0 when it has none.
  static int32_t answerNumber(RAnswer* answer, const char* property);
  static bool carries(RAnswer* answer, const std::string& attribute);
  static bool usesHotPoint(RAnswer* answer);
  static VXPoint hotPointOf(RAnswer* answer);
  VXRect targetFor(RAnswer* answer, bool hot);

  int32_t getAnswerPropertyProp(VXWord w);
  int32_t replacePaletteEntryMethod();

  std::string attribute_;
};
