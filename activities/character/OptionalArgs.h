// The optional arguments of the character's methods and actions, read from
// RArgList: up to the last one given, each is read from its text (an empty
// one as 0); those after it keep their defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/RArgList.h"
#include "engine/object/VXMemberNumbers.h"

inline std::vector<int32_t> characterOptionals(std::vector<int32_t> defaults) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < defaults.size(); ++i) texts.push_back(RArgList::next());
  size_t given = 0;
  for (size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty()) given = i + 1;
  for (size_t i = 0; i < given; ++i) defaults[i] = vxTextInt(texts[i].c_str());
  return defaults;
}
