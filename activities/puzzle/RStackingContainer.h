// RStackingContainer: a column that piles its answers from its bottom edge
// up in the order they arrive, whatever the drop height; an answer taken out
// lets those above it drop down. Solved when the answers' values add up to
// its value (and, unless the count is -1, when it holds that many). The
// pile's top is worked out from the answers as they are now, so moving the
// container or deleting an answer never leaves a stale level behind.
#pragma once

#include <cstdint>

#include "activities/puzzle/RContainer.h"

class RStackingContainer : public RContainer {
 public:
  RStackingContainer(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t z, int32_t value,
                     int32_t solvedAnswerCount);
  // The graphic id at (x, y) (11111: the resource's registration point).
  RStackingContainer(int32_t graphicId, int32_t x, int32_t y, int32_t z, int32_t value, int32_t solvedAnswerCount);
  RStackingContainer(const RStackingContainer& other);

  RObject* clone() const override;
  void registerBindings() override;

  bool hitTest(RAnswer* answer, int32_t* score) override;
  bool isFull() override;
  bool isSolved() override;
  void placeAnswer(RAnswer* answer) override;
  void onAnswerRemoved(RAnswer* answer, bool held) override;

  // Where the next answer's inner bottom goes: the bottom edge less the
  // (positive) inner heights of the held answers other than `except`.
  int32_t stackLevel(RAnswer* except = nullptr);
  int32_t answerValue();
  int32_t solvedAnswerCount = 0;
  int32_t value = 0;
  uint16_t droppedSound = 0xFFFF;

 private:
  int32_t getAnswerValueProp(VXWord w);

};
