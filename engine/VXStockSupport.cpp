// Helpers shared by the stock script classes.
#include "engine/VXStockSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/RMember.h"
#include "engine/VXBackground.h"
#include "engine/VXTrinket.h"
#include "engine/VXTrinketWindow.h"
#include "platform/VXMemCanvas.h"

int32_t vxTextInt(const char* text) {
  const long long v = std::strtoll(text ? text : "", nullptr, 10);
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

int32_t vxTextInt(VXWord textArgument) { return vxTextInt(RMember::textArg(textArgument)); }

int32_t vxPutInt(VXWord output, int32_t value) {
  if (output) RMember::output(output) = std::to_string(value);
  return 1;
}

void vxStampTrinket(VXTrinket& t, const std::function<void(VXCanvas&)>& drawTo) {
  if (t.isStamped()) return;
  VXTrinketWindow* w = t.window();
  if (VXBackground* bg = w ? w->background() : nullptr) {
    t.setStamped(1);
    bg->saveRect(t.bounds());
    t.invalidate();
    if (VXMemCanvas* c = bg->canvas()) drawTo(*c);
  }
  t.setVisible(0);
  t.markDirty(0);
}

void vxUnstampTrinket(VXTrinket& t) {
  if (!t.isStamped()) return;
  VXTrinketWindow* w = t.window();
  if (VXBackground* bg = w ? w->background() : nullptr) {
    bg->restoreRect();
    t.setStamped(0);
  }
  t.setVisible(1);
  t.invalidate();
}
