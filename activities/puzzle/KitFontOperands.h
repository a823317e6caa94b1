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

  // What two operands mean: an id and a colour, or a name and a size.
  enum class Pair { IdColour, NameSize };
  // Sets the card's font from the operands: id; the pair; name style size;
  // name style size colour. Without a colour the card keeps its colour (-1).
  template <class Card>
  void applyTo(Card& card, Pair pair) const {
    switch (count) {
      case 0: card.setTextFontByID(number(last), -1); break;
      case 1:
        if (pair == Pair::IdColour) card.setTextFontByID(number(before[0]), number(last));
        else card.setTextFontByName(before[0].c_str(), 0, number(last), -1);
        break;
      case 2: card.setTextFontByName(before[0].c_str(), number(before[1]), number(last), -1); break;
      default: card.setTextFontByName(before[0].c_str(), number(before[1]), number(before[2]), number(last)); break;
    }
  }
};
