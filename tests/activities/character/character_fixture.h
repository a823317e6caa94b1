// Fixture of the character tests: the action tests' headless stage (beat,
// run-to-completion scripts, the leaf actions) with the characters
// installed, over one resource-library file in a scratch directory that
// holds their animations, sounds and lip-sync data, served through
// resource-library streams as the game serves them. The speech hooks log
// "speech N" and "suspending N"; the random source is fixed per test.
#pragma once

#include <string>
#include <vector>

#include "activities/character/RCharacter.h"
#include "game/actions/action_fixture.h"
#include "platform/files/files_test_util.h"

namespace chartest {

// Animations.
// 312 is a mouth whose pictures stand 10 right and 5 down of its position.
constexpr int32_t kPose = 300, kPlayed = 301, kMouth = 310, kMouth2 = 311, kPlacedMouth = 312, kSpeechAnim = 320, kFidgetA = 330,
                  kFidgetB = 331, kDamaged = 399;
// Colours of their pictures.
constexpr uint8_t kPoseColour = 30, kPlayedColour = 70, kMouthColour = 80, kMouth2Colour = 85,
                  kSpeechColour = 90, kFidgetAColour = 100, kFidgetBColour = 101;
// Sounds: 500 and 501 are spoken by the speech animation's two sequences;
// 502 has "LIPS" [2, 0, 5] and "LIP2" [1, 1]; 503 has no data; 504 has
// big-endian "LIPS" [1, 2, 1]; 510 up to 515 have damaged data (one knob
// each). Every sound is 400 ms.
constexpr int32_t kCueA = 500, kCueB = 501, kLips = 502, kNoLips = 503, kBigLips = 504, kFirstDamaged = 510,
                  kLastDamaged = 515;
constexpr int32_t kSoundMs = 400;

class CharacterTest : public ActionTest {
 public:
  static std::vector<std::string> hookLog;  // "speech N", "suspending N"
  static std::vector<std::string> lipsRequests;  // "TYPE N"

 protected:
  void SetUp() override;
  void TearDown() override;
  RCharacter* character(const char* variable = "ch") { return dynamic_cast<RCharacter*>(object(variable)); }
  // The colour shown at a stage point after the next stage update.
  uint8_t shownAt(int32_t x, int32_t y);
  // Loop passes, without moving the clock, until the character's fidgets and
  // mouths have loaded (the loads run on worker threads).
  void waitForLoads(RCharacter* ch);
  // Beats of 125 ms until `cond` holds (at most `limit` beats); false if it never did.
  template <class F>
  bool beatsUntil(F cond, int32_t limit = 80) {
    for (int32_t i = 0; i < limit; ++i) {
      if (cond()) return true;
      advance(125, 25);
    }
    return cond();
  }

  ScratchDir scratch;
};

// Fixed random numbers: each call gives the next value, the last repeats.
void setRandomValues(std::vector<uint32_t> values);

}  // namespace chartest
