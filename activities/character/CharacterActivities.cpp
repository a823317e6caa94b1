// Ties the characters to the game shell.
#include "activities/character/CharacterActivities.h"

#include "activities/character/CharacterActions.h"
#include "activities/character/RCharacter.h"
#include "game/GameCursors.h"
#include "game/LoaderHooks.h"
#include "game/SpeechSounds.h"
#include "game/actions/ActionRegistry.h"

namespace {

int32_t soundIdOf(VXWord w) { return static_cast<int32_t>(static_cast<intptr_t>(w)); }
// A speech that holds the background loads back is streamed: its sound is
// marked as speech; one that lets them go on is read whole.
int32_t markSpeech(VXWord w) { return markSpeechSound(soundIdOf(w)), 0; }
int32_t unmarkSpeech(VXWord w) { return unmarkSpeechSound(soundIdOf(w)), 0; }

}  // namespace

void installCharacterActivities() {
  linkCharacterClass();
  ActionRegistry::provide("CharacterAnimAction", CharacterAnimAction::make);
  ActionRegistry::provide("CharacterSpeechAction", CharacterSpeechAction::make);
  setCursorInstaller("RCharacter cursor", &RCharacter::setDefaultCursor);
  setCursorInstaller("RCharacter drag cursor", &RCharacter::setDefaultDragCursor);
  setCursorLookupTaker(&RCharacter::setCursorLookup);
  const VXStaticFunctor mark(markSpeech), unmark(unmarkSpeech);
  RCharacter::setSpeechHook(&unmark);
  RCharacter::setSpeechHookSuspending(&mark);
  RCharacter::setLipsLoader(loadResourceById);
}
