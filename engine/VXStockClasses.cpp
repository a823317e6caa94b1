// Keeps the code of every stock script class in the program.
#include "engine/VXStockClasses.h"

#include "engine/RKbdInp.h"
#include "engine/RPButton.h"
#include "engine/RPreData.h"
#include "engine/RSelList.h"
#include "engine/RSndWave.h"
#include "engine/RText.h"

void vxLinkStockClasses() {
  // Each address lives in the unit that also holds the class's descriptor.
  static const void* volatile keep[] = {
      reinterpret_cast<const void*>(&RKbdInp::setKeyWindow), reinterpret_cast<const void*>(&RPreData::setDataDirectory),
      reinterpret_cast<const void*>(&RText::fontByIdHook),   reinterpret_cast<const void*>(&RSelList::fontLoaderHook),
      reinterpret_cast<const void*>(&RSndWave::soundLoaderHook), reinterpret_cast<const void*>(&RPButton::clickSoundHook),
  };
  (void)keep;
}
