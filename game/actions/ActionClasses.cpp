// The script classes of the action framework and the leaf classes, in the
// order the registry keeps them.
#include <algorithm>
#include <vector>

#include "engine/object/RClass.h"
#include "game/actions/ActionRegistry.h"
#include "game/actions/CacheActions.h"
#include "game/actions/LeafArgs.h"
#include "game/actions/MediaActions.h"
#include "game/actions/ObjectActions.h"
#include "game/actions/RCompositeAction.h"
#include "game/actions/RQueue.h"
#include "game/actions/RRandomAction.h"
#include "game/actions/TimingActions.h"

namespace {

// [isInterruptible = 1]
RObject* makeComposite() { return new RCompositeAction(leafargs::nextInt(1)); }

// [repeatCount = 1 [, isInterruptible = 1]]
RObject* makeQueue() {
  // Read in a statement of its own because C++ does not fix the order in which constructor
  // arguments are evaluated; arguments 3 and 0 must become repeat 3, not interruptible 3.
  const int32_t repeat = leafargs::nextInt(1);
  return new RQueue(repeat, leafargs::nextInt(1));
}

// [useAllBeforeRepeat = 0 [, isInterruptible = 1]]
RObject* makeRandom() {
  // Read first for the same reason as the repeat count of makeQueue.
  const int32_t useAll = leafargs::nextInt(0);
  return new RRandomAction(useAll, leafargs::nextInt(1));
}

// Objects at namespace scope in one file are constructed from top to bottom, so moving these
// definitions changes the order in which the three classes are constructed.
RClass gCompositeClass("RCompositeAction", makeComposite);
RClass gQueueClass("RQueue", makeQueue);
RClass gRandomClass("RRandomAction", makeRandom);

struct LeafClass {
  const char* name;
  ActionFactory factory;  // null: the class comes with the game's classes and registers then
};

// The order of the rows is the order of the calls into the registry. AnimAction is reserved first,
// then PlayAnimAction is added, so a row inserted in the middle shifts all later ones.
const LeafClass kLeafClasses[] = {
    {"AnimAction", nullptr},
    {"PlayAnimAction", PlayAnimAction::make},
    {"BackPackAddItemAction", nullptr},
    {"BackPackCloseAction", nullptr},
    {"BackPackOpenAction", nullptr},
    {"CacheDLLAction", CacheDLLAction::make},
    {"CacheResourceAction", CacheResourceAction::make},
    {"UncacheDLLAction", UncacheDLLAction::make},
    {"UncacheResourceAction", UncacheResourceAction::make},
    {"CharacterAnimAction", nullptr},
    {"CharacterSpeechAction", nullptr},
    {"DelayAction", DelayAction::make},
    {"RandomDelayAction", RandomDelayAction::make},
    {"EmptyAction", EmptyAction::make},
    {"IWS2MapAction", nullptr},
    {"MoveXAction", nullptr},
    {"MoveYAction", nullptr},
    {"MoveXYAction", nullptr},
    {"MovieAction", MovieAction::make},
    {"SoundAction", SoundAction::make},
    {"SndWaveAction", SndWaveAction::make},
    {"VerbAction", VerbAction::make},
    {"PropertyAction", PropertyAction::make},
};

}  // namespace

// Unlike the three class objects above, the leaves are registered by an explicit call. A row
// without a factory is not skipped: its name is still passed on, in its turn.
void registerLeafActions() {
  for (const LeafClass& leaf : kLeafClasses) {
    if (leaf.factory) ActionRegistry::add(leaf.name, leaf.factory);
    else ActionRegistry::reserve(leaf.name);
  }
}
