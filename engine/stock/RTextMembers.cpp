// RText: the script members (properties, the multi-value font property,
// the cursor by id, stamping).
#include <string>

#include "engine/stock/RText.h"
#include "engine/stock/VXStockSupport.h"
#include "platform/font/VXFont.h"
#include "platform/font/VXTextDraw.h"

// Connects script names to setters and getters, where a null in place of either makes the property
// read-only or write-only. Setters parse the text behind the word they receive and mostly pass it
// to the public RText methods, which do the layout and invalidation; getters write their result
// through that word. The font property takes several values, so it also draws on RArgList.
void RText::registerBindings() {
  VXTrinket::registerBindings();
  addProperty<RText>("center", &RText::propCenter, &RText::getCenter);
  addProperty<RText>("colorIndex", &RText::propColorIndex, &RText::getColorIndex);
  addProperty<RText>("fontAscent", nullptr, &RText::getFontAscent);
  addProperty<RText>("fontDescent", nullptr, &RText::getFontDescent);
  addProperty<RText>("fontLeading", nullptr, &RText::getFontLeading);
  addProperty<RText>("pointX", &RText::propPointX, &RText::getPointX);
  addProperty<RText>("pointY", &RText::propPointY, &RText::getPointY);
  addProperty<RText>("text", &RText::propText, &RText::getText);
  addProperty<RText>("textHeight", nullptr, &RText::getTextHeight);
  addProperty<RText>("textWidth", nullptr, &RText::getTextWidth);
  addProperty<RText>("userData", &RText::propUserData, &RText::getUserData);
  addProperty<RText>("wrap", &RText::propWrap, &RText::getWrap);
  addProperty<RText>("cursor", &RText::propCursor, nullptr);
  addProperty<RText>("font", &RText::propFont, nullptr);
  addMethod<RText>("stamp", &RText::stampMethod);
  addMethod<RText>("unstamp", &RText::unstampMethod);
}

int32_t RText::propCenter(VXWord w) { return setCenter(vxTextInt(w)), 1; }
int32_t RText::getCenter(VXWord w) { return vxPutInt(w, centre_); }
// Keeps the low 16 bits as a signed number, so 65535 is stored, and read back, as -1.
int32_t RText::propColorIndex(VXWord w) { return setColorIndex(static_cast<int16_t>(vxTextInt(w) & 0xFFFF)), 1; }
int32_t RText::getColorIndex(VXWord w) { return vxPutInt(w, colorIndex_); }
// The metrics come from measuringFont(), so a text without a font still answers, with the fallback
// font's values.
int32_t RText::getFontAscent(VXWord w) { return vxPutInt(w, measuringFont().ascent()); }
int32_t RText::getFontDescent(VXWord w) { return vxPutInt(w, measuringFont().descent()); }
int32_t RText::getFontLeading(VXWord w) { return vxPutInt(w, measuringFont().leading()); }

int32_t RText::propPointX(VXWord w) {
  anchor_.x = vxPosition(vxTextInt(w));
  // Moves a point text at once. For a box text layout() returns before touching the bounds, so the
  // new anchor is stored but the box stays put.
  layout();
  return 1;
}

int32_t RText::getPointX(VXWord w) { return vxPutInt(w, anchor_.x); }

int32_t RText::propPointY(VXWord w) {
  anchor_.y = vxPosition(vxTextInt(w));
  layout();
  return 1;
}

int32_t RText::getPointY(VXWord w) { return vxPutInt(w, anchor_.y); }
int32_t RText::propText(VXWord w) { return setText(RMember::textArg(w)), 1; }

int32_t RText::getText(VXWord w) {
  // With a zero word there is nowhere to write; the call still returns 1.
  if (w) RMember::output(w) = text_;
  return 1;
}

// The height of a single line without leading: ascent 12 and descent 3 give 15, even when a box
// text wraps to several lines.
int32_t RText::getTextHeight(VXWord w) { return vxPutInt(w, measuringFont().ascent() + measuringFont().descent()); }
// Measures the whole text as one line, whatever the wrap flag says.
int32_t RText::getTextWidth(VXWord w) { return vxPutInt(w, measuringFont().textWidth(text_)); }

int32_t RText::propUserData(VXWord w) {
  // Nothing drawn depends on this string, so there is no layout or invalidation.
  userData_ = RMember::textArg(w);
  return 1;
}

int32_t RText::getUserData(VXWord w) {
  if (w) RMember::output(w) = userData_;
  return 1;
}

int32_t RText::propWrap(VXWord w) { return setWrap(vxTextInt(w)), 1; }
int32_t RText::getWrap(VXWord w) { return vxPutInt(w, wrap_); }
int32_t RText::propCursor(VXWord w) { return setCursorId(vxTextInt(w)), 1; }

// "font id", "font id colour", "font name style size", "font name style size
// colour": the last value arrives here, the ones before it in RArgList.
int32_t RText::propFont(VXWord w) {
  const std::string last = RMember::textArg(w);
  std::string before[3];
  int32_t n = 0;
  while (n < 3 && !RArgList::atEnd()) before[n++] = RArgList::next();
  // The count of earlier values picks the form. For "12 5", before holds 12 and last is 5: font 12
  // in colour 5. For "Sans 1 14" two values come before, giving style 1 and size 14; a fourth
  // value would be the colour.
  switch (n) {
    case 0: setFontByID(vxTextInt(last.c_str())); break;
    case 1:
      colorIndex_ = static_cast<int16_t>(vxTextInt(last.c_str()) & 0xFFFF);
      setFontByID(vxTextInt(before[0].c_str()));
      break;
    case 2: setFontByName(before[0].c_str(), vxTextInt(before[1].c_str()), vxTextInt(last.c_str())); break;
    default:
      // The colour is written directly because setFontByName() always ends in layout(), which
      // invalidates; font and colour thus change together.
      colorIndex_ = static_cast<int16_t>(vxTextInt(last.c_str()) & 0xFFFF);
      setFontByName(before[0].c_str(), vxTextInt(before[1].c_str()), vxTextInt(before[2].c_str()));
      break;
  }
  return 1;
}

int32_t RText::stampMethod() { return stamp(), 1; }
int32_t RText::unstampMethod() { return unstamp(), 1; }
