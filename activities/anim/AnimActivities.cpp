// Ties the animation classes and actions to the game shell.
#include "activities/anim/AnimActivities.h"

#include "activities/anim/AnimActions.h"
#include "activities/anim/RAnimation.h"
#include "game/GameCursors.h"
#include "game/LoaderHooks.h"
#include "game/actions/ActionRegistry.h"

void installAnimActivities() {
  // The address lives in the unit that also holds the class's descriptor.
  static const void* volatile keep = reinterpret_cast<const void*>(&RAnimation::create);
  (void)keep;
  setCursorInstaller("RAnimation drag cursor", &RAnimation::setDefaultDragCursor);
  setCursorInstaller("RAnimation cursor", &RAnimation::setDefaultCursor);
  setCursorLookupTaker(&RAnimation::setCursorLookup);
  AnimAction::setResolver(loadAnimationById);
  ActionRegistry::provide("AnimAction", AnimAction::make);
  ActionRegistry::provide("MoveXAction", MoveXAction::make);
  ActionRegistry::provide("MoveYAction", MoveYAction::make);
  ActionRegistry::provide("MoveXYAction", MoveXYAction::make);
}
