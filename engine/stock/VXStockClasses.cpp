// Keeps the code of every stock script class in the program.
#include "engine/stock/VXStockClasses.h"

#include "engine/stock/RKbdInp.h"
#include "engine/stock/RPButton.h"
#include "engine/stock/RPreData.h"
#include "engine/stock/RSelList.h"
#include "engine/stock/RSndWave.h"
#include "engine/stock/RText.h"

void vxLinkStockClasses() {
  // Each address lives in the unit that also holds the class's descriptor.
  static const void* volatile keep[] = {
      reinterpret_cast<const void*>(&RKbdInp::setKeyWindow), reinterpret_cast<const void*>(&RPreData::setDataDirectory),
      reinterpret_cast<const void*>(&RText::fontByIdHook),   reinterpret_cast<const void*>(&RSelList::fontLoaderHook),
      reinterpret_cast<const void*>(&RSndWave::soundLoaderHook), reinterpret_cast<const void*>(&RPButton::clickSoundHook),
  };
  (void)keep;
}
