// Keeps the data activities in the program and installs their hooks.
#include "activities/data/DataActivities.h"

#include "activities/data/RDatasetBank.h"
#include "activities/data/RGraph.h"
#include "activities/data/RVMASimulator.h"
#include "game/LoaderHooks.h"

void installDataActivities() {
  // Each address lives in the unit that also holds the class's descriptor.
  static const void* volatile keep[] = {
      reinterpret_cast<const void*>(&RDatasetBank::setResourceLoader),
      reinterpret_cast<const void*>(&RGraph::makeFromArguments),
      reinterpret_cast<const void*>(&RVMASimulator::makeFromArguments),
  };
  (void)keep;
  RDatasetBank::setResourceLoader(loadResourceById);
}
