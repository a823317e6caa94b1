// Fixture of the animation tests: the action tests' headless stage (shown
// from (16, 16), animations on the 125 ms beat, scripts run to completion,
// the leaf classes registered) with the animation classes installed and
// these "ASEQ" resources by id, for scripts and for "AnimAction":
//   7  three 10 x 8 cels (colours 50, 51, 52) after a cue of sound 12, looping
//   8  a clock: four invisible frames, looping for ever
//   9  three 10 x 8 cels (colours 60, 61, 62) held at the end (-4, -1),
//      registration point (30, 40), z 5
//   10 three 10 x 8 cels (colours 70, 71, 72) that hide at their end (-1)
//   11 a resource the reader refuses
//   12 two sequences of three 10 x 8 cels (colours 80, 81, 82; then cel 2)
// Sound 12 is 600 ms, 13 is 200 ms (the action tests' sounds).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activities/anim/AnimActions.h"
#include "activities/anim/AnimActivities.h"
#include "activities/anim/RAnimation.h"
#include "game/actions/action_fixture.h"
#include "memory_stream.h"
#include "tools/fixtures/AseqBuilder.h"

namespace anim_test {

using Lines = std::vector<std::string>;

inline std::map<int32_t, std::vector<uint8_t>>& resources() {
  static std::map<int32_t, std::vector<uint8_t>> r;
  if (r.empty()) {
    using namespace qvtools;
    r[7] = buildAseq(soundCueAnimation(10, 8, 50, 12));
    r[8] = buildAseq(clockAnimation(4));
    AseqSpec held = simpleAnimation(3, 10, 8, 60, {-4, -1});
    held.regX = 30, held.regY = 40, held.regZ = 5;
    r[9] = buildAseq(held);
    r[10] = buildAseq(simpleAnimation(3, 10, 8, 70));
    AseqSpec broken = simpleAnimation(3, 10, 8, 60);
    broken.damage.offsetPastEnd = true;
    r[11] = buildAseq(broken);
    AseqSpec two = simpleAnimation(3, 10, 8, 80, {-2, -1});
    two.sequences.push_back({AseqFrame{0, 0, 2, 0}, AseqFrame{0, 0, -1, 0}});
    r[12] = buildAseq(two);
  }
  return r;
}

inline VXIStream* loadTestAnimation(int32_t id) {
  auto it = resources().find(id);
  return it == resources().end() ? nullptr : new MemoryStream(it->second);
}

inline VXIStream* loadTestSound(int32_t id) { return testSoundResolver(id, -1); }

class AnimTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    installAnimActivities();  // fills the actions' places in the registry
    VXAnimation::loaderHook = loadTestAnimation;
    VXAnimation::soundHook = loadTestSound;
    AnimAction::setResolver(loadTestAnimation);
  }
  void TearDown() override {
    ActionTest::TearDown();
    VXAnimation::soundHook = nullptr;
    AnimAction::setResolver(nullptr);
    RAnimation::setCursorLookup(nullptr);
    RAnimation::setDefaultCursor(nullptr);
    RAnimation::setDefaultDragCursor(nullptr);
  }
  template <class T = RObject>
  T* get(const char* variable) {
    return dynamic_cast<T*>(object(variable));
  }
  void drop(const char* variable) { table().dropObject(object(variable), true); }
  Action* group(const char* name) { return dynamic_cast<Action*>(object(name)); }
  // Passes of 25 ms until `beats` beats of 125 ms have gone by.
  void beats(int32_t n) { advance(125 * n, 25); }
};

}  // namespace anim_test
