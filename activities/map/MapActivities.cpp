// Keeps the map path in the program and provides its action to the registry.
#include "activities/map/MapActivities.h"

#include "activities/map/IWS2MapAction.h"
#include "activities/map/RIWS2Map.h"
#include "game/actions/ActionRegistry.h"

void installMapActivities() {
  // The address lives in the unit that also holds the class's descriptor.
  static const void* volatile keep = reinterpret_cast<const void*>(&RIWS2Map::makeFromArguments);
  (void)keep;
  ActionRegistry::provide("IWS2MapAction", &IWS2MapAction::make);
}
