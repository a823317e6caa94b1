// RVerticalContainer: a column of answers ordered by height. A dropped
// answer goes in where it was dropped and pushes its neighbours up and down
// out of its way; the column is then kept inside the container. Solved when
// the attributes from the top down, joined, are one of the strings the
// script registered with addAnswerMatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "activities/puzzle/RContainer.h"

class RVerticalContainer : public RContainer {
 public:
  RVerticalContainer(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t z);
  // The graphic id at (x, y) (11111: the resource's registration point).
  RVerticalContainer(int32_t graphicId, int32_t x, int32_t y, int32_t z);
  RVerticalContainer(const RVerticalContainer& other) = default;

  RObject* clone() const override;
  void registerBindings() override;

  bool hitTest(RAnswer* answer, int32_t* score) override;
  bool isFull() override;
  bool isSolved() override;
  void placeAnswer(RAnswer* answer) override;
  void onAnswerRemoved(RAnswer*, bool) override {}

  // The held answers' attributes, top first.
  std::string arrangement();
  void addAnswerMatch(const std::string& text) { matches_.push_back(text); }
  void dumpAnswerMatches() { matches_.clear(); }
  int32_t deltaZ() const { return deltaZ_; }
  void setDeltaZ(int32_t d);
  // Gives the answers z from the container's up by deltaZ each, top first.
  void restackZ();
  uint16_t slideSound = 0;

 protected:
  bool staysBefore(RAnswer* held, RAnswer* added) override;

 private:
  int32_t setDeltaZProp(VXWord w);
  int32_t getDeltaZProp(VXWord w);
  int32_t getMatchStringProp(VXWord w);
  int32_t addAnswerMatchMethod();
  int32_t dumpAnswerMatchesMethod();

  int32_t deltaZ_ = 0;
  std::vector<std::string> matches_;
};
