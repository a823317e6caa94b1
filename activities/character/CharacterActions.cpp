// The character actions and their factories.
#include "activities/character/CharacterActions.h"

#include <optional>
#include <string>
#include <vector>

#include "activities/character/RCharacter.h"
#include "activities/character/OptionalArgs.h"
#include "engine/object/RArgList.h"

namespace {


// The character and the id that every character action begins with.
bool characterAndId(NamedObject& character, int32_t& id) {
  // Takes the character first and the id second from the arguments. If either is missing, the
  // factories return no action.
  if (!character.bind<RCharacter>(RArgList::next())) return false;
  std::optional<std::string> text = leafargs::next();
  if (!text) return false;
  id = leafargs::toInt(*text);
  return true;
}

}  // namespace

// --- both ------------------------------------------------------------------

CharacterAction::~CharacterAction() {
  // Callbacks are retired first, so that stopping the character below cannot call back into an
  // action that is being destroyed.
  retireCallbacks();
  if (active_) halt();
}

// Looked up anew at each use, so the result can turn null between two calls and must be tested
// each time.
RCharacter* CharacterAction::character() const { return character_.as<RCharacter>(); }

void CharacterAction::halt() {
  // Read before Action::halt(), which may change it.
  const bool wasActive = active_ != 0;
  Action::halt();
  if (!wasActive) return;
  if (RCharacter* c = character()) c->stop();
}

void CharacterAction::pause() {
  if (RCharacter* c = character()) c->pause();
}

void CharacterAction::resume() {
  if (RCharacter* c = character()) c->resume();
}

// --- CharacterAnimAction -----------------------------------------------------

CharacterAnimAction::CharacterAnimAction(NamedObject character, int32_t animId, int32_t repeatCount,
                                         int32_t visibleAfter, int32_t interruptible)
    : CharacterAction(character, interruptible), visibleAfter_(visibleAfter), repeatCount_(repeatCount),
      animId_(static_cast<int16_t>(animId)) {}

std::unique_ptr<Action> CharacterAnimAction::make(int32_t defaultInterruptible) {
  NamedObject character;
  int32_t animId = 0;
  if (!characterAndId(character, animId)) return nullptr;
  // The list holds the defaults in argument order: with only a repeat count of 3 given, the result
  // is 3, 1 and the default interruptible.
  const std::vector<int32_t> o = characterOptionals({1, 1, defaultInterruptible});
  return std::make_unique<CharacterAnimAction>(character, animId, o[0], o[1], o[2]);
}

void CharacterAnimAction::start() {
  Action::start();
  RCharacter* c = character();
  // Without a character no callback would ever come, so the action finishes at once.
  if (!c) return finished();
  ActionCallback<CharacterAnimAction> done(this, &CharacterAnimAction::onDone);
  // The id is stored in 16 bits, so it has to lie within -32768 to 32767.
  c->playAnim(animId_, &done, repeatCount_, visibleAfter_);
}

// --- CharacterSpeechAction ---------------------------------------------------

CharacterSpeechAction::CharacterSpeechAction(NamedObject character, int32_t soundId, int32_t keepLoading,
                                             int32_t interruptible)
    : CharacterAction(character, interruptible), keepLoading_(keepLoading),
      soundId_(static_cast<int16_t>(soundId)) {}

std::unique_ptr<Action> CharacterSpeechAction::make(int32_t defaultInterruptible) {
  NamedObject character;
  int32_t soundId = 0;
  if (!characterAndId(character, soundId)) return nullptr;
  const std::vector<int32_t> o = characterOptionals({0, defaultInterruptible});
  return std::make_unique<CharacterSpeechAction>(character, soundId, o[0], o[1]);
}

void CharacterSpeechAction::start() {
  Action::start();
  RCharacter* c = character();
  // Finishes at once for the same reason as the animation action.
  if (!c) return finished();
  ActionCallback<CharacterSpeechAction> done(this, &CharacterSpeechAction::onDone);
  // The last argument is the reverse of keepLoading_: the default 0 passes 1, and any other value
  // passes 0.
  c->playSpeech(soundId_, &done, 1, keepLoading_ ? 0 : 1);
}
