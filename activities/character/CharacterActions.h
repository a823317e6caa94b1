// The character actions: "CharacterAnimAction" plays one animation of a
// character, "CharacterSpeechAction" speaks one sound. Each hands the
// character a continuation that finishes the action, so it finishes when
// the play or speech ends (at once when the character is busy or cannot
// start); a halt stops the character, silently.
#pragma once

#include <cstdint>
#include <memory>

#include "game/actions/Action.h"
#include "game/actions/LeafArgs.h"

class RCharacter;

// What both share: the character, fetched at every use, and its halt, pause
// and resume.
class CharacterAction : public Action {
 public:
  CharacterAction(NamedObject character, int32_t interruptible) : Action(interruptible), character_(character) {}
  ~CharacterAction() override;
  // Stops the character only while this action runs: a finished action
  // leaves alone the play or speech that another started since.
  void halt() override;
  void pause() override;
  void resume() override;

 protected:
  // The character, or null when the variable no longer holds one.
  RCharacter* character() const;
  void onDone() { finished(); }

 private:
  NamedObject character_;
};

class CharacterAnimAction : public CharacterAction {
 public:
  CharacterAnimAction(NamedObject character, int32_t animId, int32_t repeatCount, int32_t visibleAfter,
                      int32_t interruptible);
  // character animId [repeatCount = 1 [visibleAfter = 1 [interruptible]]];
  // none without a character or an animId.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;

 private:
  int32_t visibleAfter_, repeatCount_;
  int16_t animId_;
};

class CharacterSpeechAction : public CharacterAction {
 public:
  CharacterSpeechAction(NamedObject character, int32_t soundId, int32_t keepLoading, int32_t interruptible);
  // character soundId [keepLoading = 0 [interruptible]]; none without a
  // character or a soundId.
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;

 private:
  int32_t keepLoading_;
  int16_t soundId_;
};
