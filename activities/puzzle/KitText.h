// The box texts on the kit's cards: margins that inset one edge of the box
// the card was made with, an offset from where the text was made, and the
// colour index that leaves a text's colour as it is.
#pragma once

#include <cstdint>

#include "engine/stage/VXTrinket.h"
#include "engine/stock/RText.h"

// A font setter's colour index, as 16 bits: 65535 (-1) keeps the colour.
inline bool keepsColour(int32_t colorIndex) { return static_cast<uint16_t>(colorIndex) >= 65535; }

enum class TextEdge { Left, Top, Right, Bottom };

// Sets the margin at `edge` to m: that edge of the text's box moves inwards
// by the change (outwards when the margin shrinks). Stored without a text too.
inline void moveTextMargin(RText* t, TextEdge edge, int32_t& margin, int32_t m) {
  if (t) {
    const int64_t change = int64_t{m} - margin;
    VXRect r = t->bounds();
    switch (edge) {
      case TextEdge::Left: r.left = vxPosition(r.left + change); break;
      case TextEdge::Top: r.top = vxPosition(r.top + change); break;
      case TextEdge::Right: r.right = vxPosition(r.right - change); break;
      case TextEdge::Bottom: r.bottom = vxPosition(r.bottom - change); break;
    }
    t->setBoundsRect(r);
  }
  margin = m;
}

// Shifts the text by the change from `offset` to (x, y), then stores (x, y).
inline void moveTextOffset(RText* t, VXPoint& offset, int32_t x, int32_t y) {
  if (t) {
    int32_t dx = vxPosition(int64_t{x} - offset.x), dy = vxPosition(int64_t{y} - offset.y);
    t->offset(dx, dy);
  }
  offset = VXPoint(x, y);
}
