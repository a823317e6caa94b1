// The character tests' resource file, hooks and random numbers.
#include "character_fixture.h"

#include <chrono>
#include <thread>

#include "activities/character/CharacterActivities.h"
#include "engine/stage/VXAnimation.h"
#include "host/headless/audio_headless.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXSearchPath.h"
#include "platform/sound/VXWaveSound.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/LipsWriter.h"
#include "tools/fixtures/RscWriter.h"
#include "tools/fixtures/WaveBuilder.h"

namespace chartest {

// The hooks below are plain functions with no fixture object at hand, so both logs are static.
// SetUp empties them, so entries do not carry over from one test to the next.
std::vector<std::string> CharacterTest::hookLog;
std::vector<std::string> CharacterTest::lipsRequests;

namespace {

constexpr const char* kFile = "chars.rsc";
std::vector<uint32_t> gRandom;
// Counts the calls, not the position in the list, so it may run past the end.
size_t gRandomAt = 0;

// With the values {0, 0, 3} the calls give 0, 0, 3, 3, 3 and so on, as the index is clamped to the
// last entry. An empty list has to return early, because size() - 1 would wrap round there.
uint32_t fixedRandom() {
  if (gRandom.empty()) return 0;
  const uint32_t v = gRandom[std::min(gRandomAt, gRandom.size() - 1)];
  ++gRandomAt;
  return v;
}

// The lookup comes first so that a resource absent from the file gives null instead of a stream.
// Sound 503 has no "LIPS", and its request ends here.
VXIStream* resource(int32_t id, const char* type) {
  if (!VXIStreamDLL16::lookup(id, type, kFile).found) return nullptr;
  return new VXIStreamDLL16(id, type, kFile, -1);
}

VXIStream* animation(int32_t id) { return resource(id, "ASEQ"); }
VXIStream* sound(int32_t id) { return resource(id, "WAVE"); }
// The request is logged before the lookup, so the log also shows requests for data that the file
// does not hold, such as "LIPS 503".
VXIStream* lips(int32_t id, const char* type) {
  CharacterTest::lipsRequests.push_back(std::string(type) + " " + std::to_string(id));
  return resource(id, type);
}

int32_t logSpeech(VXWord w) {
  CharacterTest::hookLog.push_back("speech " + std::to_string(static_cast<intptr_t>(w)));
  return 0;
}
int32_t logSuspending(VXWord w) {
  CharacterTest::hookLog.push_back("suspending " + std::to_string(static_cast<intptr_t>(w)));
  return 0;
}

std::vector<uint8_t> lipsData(std::vector<int16_t> pictures, bool big = false, qvtools::LipsDamage d = {}) {
  qvtools::LipsSpec spec;
  spec.pictures = std::move(pictures);
  spec.bigEndian = big;
  spec.damage = d;
  return qvtools::buildLips(spec);
}

// The tests' numbers rest on this content: a pose of 40 by 60 covers the sampled stage points, and
// each animation has its own colour, so a single pixel tells which one is shown.
std::vector<uint8_t> contentFile() {
  using namespace qvtools;
  RscWriter w;
  w.setShift(0);  // resources unpadded: the lip-sync data ends where it is written
  w.add("ASEQ", kPose, buildAseq(settlePose(40, 60, kPoseColour)));
  w.add("ASEQ", kPlayed, buildAseq(simpleAnimation(3, 40, 60, kPlayedColour)));
  w.add("ASEQ", kMouth, buildAseq(mouthAnimation(3, 20, 10, kMouthColour)));
  w.add("ASEQ", kMouth2, buildAseq(mouthAnimation(3, 20, 10, kMouth2Colour)));
  w.add("ASEQ", kPlacedMouth, buildAseq(mouthAnimation(3, 20, 10, kMouthColour, 10, 5)));
  w.add("ASEQ", kSpeechAnim, buildAseq(speechAnimation(40, 60, kSpeechColour, kCueA, kCueB)));
  w.add("ASEQ", kFidgetA, buildAseq(fidgetAnimation(40, 60, kFidgetAColour, 2)));
  w.add("ASEQ", kFidgetB, buildAseq(fidgetAnimation(40, 60, kFidgetBColour, 2)));
  // Animation 399 is valid but for its damaged count. Tests use it as the animation that fails to
  // load.
  AseqSpec damaged = simpleAnimation(3, 40, 60, 1);
  damaged.damage.hugeCount = true;
  w.add("ASEQ", kDamaged, buildAseq(damaged));
  // 11025 * 400 / 1000 is 4410 samples, which is 400 ms at 11025 samples a second. Multiplying
  // first matters in integers: kSoundMs / 1000 alone would be 0.
  const std::vector<uint8_t> wave = buildRiffWave(RiffSpec(11025, squareSamples(11025 * kSoundMs / 1000, 40)));
  for (int32_t id : {kCueA, kCueB, kLips, kNoLips, kBigLips}) w.add("WAVE", static_cast<uint16_t>(id), wave);
  w.add("LIPS", kLips, lipsData({2, 0, 5}));
  w.add("LIP2", kLips, lipsData({1, 1}));
  w.add("LIPS", kBigLips, lipsData({1, 2, 1}, true));
  // Entry i damages the data of resource 510 + i, so the list needs one entry for each number from
  // kFirstDamaged to kLastDamaged, in step with the loop below.
  const LipsDamage knobs[] = {{.under6Bytes = true},     {.countPastData = 40},       {.negativeCount = true},
                              {.negativePicture = true}, {.pictureTooLarge = true},   {.bigEndianMarker = true}};
  for (int32_t i = 0; i <= kLastDamaged - kFirstDamaged; ++i) {
    const auto id = static_cast<uint16_t>(kFirstDamaged + i);
    // The sound itself is intact; the damage is confined to the lip-sync data.
    w.add("WAVE", id, wave);
    w.add("LIPS", id, lipsData({1, 2, 1}, false, knobs[i]));
  }
  return w.build();
}

}  // namespace

// Replaces the list and starts again at its first value. A test may call it after SetUp, which
// leaves the single value 0 in place.
void setRandomValues(std::vector<uint32_t> values) {
  gRandom = std::move(values);
  gRandomAt = 0;
  VXRandom::setSource(fixedRandom);
}

// The file has to be written before its directory becomes the search path and streams are opened
// from it. A failed ASSERT leaves SetUp early, and the test body is then skipped.
void CharacterTest::SetUp() {
  ActionTest::SetUp();
  ASSERT_FALSE(scratch.path().empty());
  ASSERT_TRUE(qvtools::writeFile(scratch / kFile, contentFile()));
  // Clearing first leaves the scratch directory as the single entry.
  VXSearchPath::clear();
  VXSearchPath::add(scratch.path().c_str(), true);
  installCharacterActivities();
  VXAnimation::loaderHook = animation;
  VXAnimation::soundHook = sound;
  RCharacter::setLipsLoader(lips);
  const VXStaticFunctor speech(logSpeech), suspending(logSuspending);
  RCharacter::setSpeechHook(&speech);
  RCharacter::setSpeechHookSuspending(&suspending);
  hookLog.clear();
  lipsRequests.clear();
  setRandomValues({0});
}

// The script and its objects go first, while the hooks are still set, and the loader state is
// checked after that, once the characters have had their chance to release it.
void CharacterTest::TearDown() {
  delete script;
  script = nullptr;
  table().clear();
  freeRetired();
  EXPECT_FALSE(VXFileLoader::isSuspended()) << "a speech left the background loads held back";
  // Done even when the check above fails, so that one failing test does not hold back the loads of
  // the next.
  VXFileLoader::resumeAll();
  VXRandom::setSource(nullptr);
  VXAnimation::soundHook = nullptr;
  RCharacter::setLipsLoader(nullptr);
  RCharacter::setSpeechHook(nullptr);
  RCharacter::setSpeechHookSuspending(nullptr);
  VXIStreamDLL16::closeOpenFile();
  VXIStreamDLL16::forgetToldFiles();
  VXSearchPath::clear();
  ActionTest::TearDown();
  VXWaveSound::closeDevice();
}

// The loads need real time, hence the sleep. The 10000 rounds of at least 1 ms put a bound on the
// wait, and a load still pending after that fails the expectation.
void CharacterTest::waitForLoads(RCharacter* ch) {
  for (int i = 0; i < 10000 && ch && ch->pendingFidgetLoads() + ch->pendingMouthLoads() > 0; ++i) {
    passes(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(ch->pendingFidgetLoads() + ch->pendingMouthLoads(), 0);
}

// The pass comes before the read, so a change made just before the call is already in the pixel.
uint8_t CharacterTest::shownAt(int32_t x, int32_t y) {
  passes(1);
  return pixel(x, y);
}

}  // namespace chartest
