// The operands of a card's "font" property: the last comes with the call,
// up to three before it through the argument list.
#pragma once

#include <cstdint>
#include <string>

#include "engine/object/RArgList.h"
#include "engine/object/RMember.h"
#include "engine/object/VXMemberNumbers.h"

struct KitFontOperands {
  std::string before[3];
  int32_t count = 0;  // how many came before the last
  std::string last;

  static KitFontOperands take(VXWord w) {
    KitFontOperands o;
    o.last = RMember::textArg(w);
    while (o.count < 3 && !RArgList::atEnd()) o.before[o.count++] = RArgList::next();
    return o;
  }
  static int32_t number(const std::string& s) { return vxTextInt(s.c_str()); }
};
