// Helpers shared by the stock script classes.
#include "engine/VXStockSupport.h"

#include "engine/VXBackground.h"
#include "engine/VXTrinket.h"
#include "engine/VXTrinketWindow.h"
#include "platform/VXMemCanvas.h"

void vxStampTrinket(VXTrinket& t, const std::function<void(VXCanvas&)>& drawTo) {
  if (t.isStamped()) return;
  VXTrinketWindow* w = t.window();
  if (VXBackground* bg = w ? w->background() : nullptr) {
    t.setStamped(1);
    // The background is saved before drawTo paints over it, so that vxUnstampTrinket has the old
    // picture to put back.
    bg->saveRect(t.bounds());
    t.invalidate();
    if (VXMemCanvas* c = bg->canvas()) drawTo(*c);
  }
  t.setVisible(0);
  t.markDirty(0);
}

// Does nothing unless the trinket is stamped, and clearing the mark after restoreRect keeps a
// second call from restoring again.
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
