// The puzzle sets: numbered variants of one activity, each giving the
// answers their attribute and text, the containers their attribute, and
// putting texts and graphics on the stage when the puzzle plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AnswerAssignment {
  std::string attribute, text;
};

struct ContainerAssignment {
  std::string attribute;
};

// Width and height -1 mark a text anchored at a point.
struct PuzzleText {
  uint16_t spare = 0;  // stored; it changes nothing
  int32_t x = 0, y = 0, width = -1, height = -1, z = 0;
  std::string text;
  int32_t centre = 1;
};

// x and y 11111: the animation's own registration point.
struct PuzzleGraphic {
  int32_t x = 11111, y = 11111, z = 0;
  uint16_t graphicId = 0;
};

struct RPuzzleSet {
  std::vector<AnswerAssignment> answers;
  std::vector<ContainerAssignment> containers;
  std::vector<PuzzleText> texts;
  std::vector<PuzzleGraphic> graphics;
};

class RPuzzleSetList {
 public:
  // The set at a 0-based index, adding empty sets up to it; below 0 the
  // first set without adding any (null when there is none).
  RPuzzleSet* at(int16_t index);
  // Every set equally likely; null when there is none.
  RPuzzleSet* randomSet();
  int32_t count() const { return static_cast<int32_t>(sets_.size()); }

 private:
  std::vector<std::unique_ptr<RPuzzleSet>> sets_;
};
