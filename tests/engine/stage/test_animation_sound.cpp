// Animation sound cues: a synced cue holds its frame until the sound starts,
// "paused" waits for the sounds when asked, and cue sounds shared by copies
// are freed with the last holder and never call a deleted animation.
#include "host/headless/audio_headless.h"
#include "platform/sound/VXWaveSound.h"
#include "stage_fixture.h"
#include "tools/fixtures/AseqBuilder.h"
#include "tools/fixtures/WaveBuilder.h"

using namespace stagetest;
using namespace qvtools;

namespace {

std::vector<uint8_t> g_wave;

VXIStream* waveFor(int32_t id) { return id == 5 ? new MemStream(g_wave) : nullptr; }

class AnimationSoundTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    host::headless::audioReset();
    g_wave = buildRiffWave(RiffSpec(22050, constantSamples(22050 / 2, 200)));  // half a second
    VXAnimation::soundHook = &waveFor;
  }
  void TearDown() override {
    delete stage;
    stage = nullptr;
    EXPECT_EQ(VXWaveSound::count(), 0) << "a cue sound outlived every animation";
    VXWaveSound::closeDevice();
    StageTest::TearDown();
  }
  // Frame records: the cue, then three frames, then the end.
  VXAnimation* cued(bool sync) {
    AseqSpec spec = simpleAnimation(3, 6, 6, 50);
    spec.sequences[0].insert(spec.sequences[0].begin(), AseqFrame{0, 0, -101, 5});
    VXAnimation* a = VXAnimation::create(new MemStream(buildAseq(spec)), 10, 10, stage);
    a->registerBindings();
    a->soundSync = sync;
    a->setRepeatCount(1);
    return a;
  }
};

}  // namespace

TEST_F(AnimationSoundTest, ASyncedCueHoldsTheFrameUntilItsSoundStarts) {
  VXAnimation* a = cued(true);
  pump();  // the cue plays; the mixer reports the start in the same pass
  EXPECT_EQ(a->attachedSoundCount(), 1);
  EXPECT_EQ(a->state(), kAnimRestart);
  EXPECT_EQ(a->currentRecord(), 1);  // its frame waits for the next beat
  EXPECT_EQ(a->playingSounds(), 1);
  advance(125);
  EXPECT_EQ(a->state(), kAnimPlaying);
  EXPECT_EQ(a->soundLatency, 125);  // from the play to the beat after the start
  EXPECT_EQ(a->currentRecord(), 2);
}

TEST_F(AnimationSoundTest, ACueWhoseSoundCannotPlayIsPassedOver) {
  host::headless::setAudioAvailable(false);
  VXAnimation* a = cued(true);
  for (int i = 0; i < 3; ++i) advance(125);
  EXPECT_NE(a->state(), kAnimPaused);  // not held for a start that never comes
  EXPECT_GE(a->currentRecord(), 2);
  host::headless::setAudioAvailable(true);
}

TEST_F(AnimationSoundTest, PausedWaitsForTheSoundsWhenAsked) {
  VXAnimation* a = cued(false);
  a->waitForSounds = 1;
  Log events;
  VXMemberFunctor<Log> note(&events, &Log::note, reinterpret_cast<VXWord>("paused"));
  a->bindEvent("paused", &note, nullptr);
  for (int i = 0; i < 5; ++i) advance(125);
  EXPECT_EQ(a->state(), kAnimPaused);  // the end of the play, the sound still going
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(a->playingSounds(), 1);
  for (int i = 0; i < 8; ++i) advance(125);
  EXPECT_EQ(a->playingSounds(), 0);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"paused"}));
}

TEST_F(AnimationSoundTest, CopiesShareCueSoundsAndADeletedAnimationIsNeverCalled) {
  VXAnimation* a = cued(false);
  advance(125);  // the cue plays with a's handlers
  ASSERT_EQ(a->playingSounds(), 1);
  auto* c = static_cast<VXAnimation*>(a->clone());
  EXPECT_EQ(c->attachedSoundCount(), 1);
  delete a;  // the sound lives on in the copy; its handlers no longer call a
  for (int i = 0; i < 10; ++i) advance(125);
  EXPECT_EQ(VXWaveSound::count(), 1);
  c->setProperty("sequence", "1");  // start again: the copy plays the shared sound
  for (int i = 0; i < 10; ++i) advance(125);
  delete c;
  EXPECT_EQ(VXWaveSound::count(), 0);
}

TEST_F(AnimationSoundTest, SoundOffAndUnloadingStopTheCues) {
  VXAnimation* a = cued(false);
  a->setProperty("soundOn", "0");
  EXPECT_EQ(a->getProperty("soundOn").value_or(""), "0");
  for (int i = 0; i < 3; ++i) advance(125);
  EXPECT_EQ(a->playingSounds(), 0);
  a->unloadAllSounds();
  EXPECT_EQ(a->attachedSoundCount(), 0);
  EXPECT_EQ(VXWaveSound::count(), 0);
  a->loadAllSounds();
  EXPECT_EQ(a->attachedSoundCount(), 1);
}

// The cue walk: each cue of the current sequence in record order, with the
// sound attached for it (none for an id the hook cannot supply) and the
// number of the real frame that follows it (0 after the last frame).
TEST_F(AnimationSoundTest, TheCueWalkYieldsEachCueWithItsSoundAndFollowingFrame) {
  AseqSpec spec = simpleAnimation(3, 6, 6, 50);
  // Records: cue 5, frame 1, frame 2, cue 7, frame 3, special, cue 5, end.
  auto& s0 = spec.sequences[0];
  s0.insert(s0.begin() + 3, AseqFrame{0, 0, -600, 0});
  s0.insert(s0.begin() + 2, AseqFrame{0, 0, -101, 7});
  s0.insert(s0.begin(), AseqFrame{0, 0, -101, 5});
  s0.insert(s0.end() - 1, AseqFrame{0, 0, -101, 5});
  // A second sequence without cues: frames only.
  spec.sequences.push_back({AseqFrame{0, 0, 0, 0}, AseqFrame{0, 0, 1, 0}, AseqFrame{0, 0, -1, 0}});
  VXAnimation* a = VXAnimation::create(new MemStream(buildAseq(spec)), 10, 10, stage);
  ASSERT_NE(a, nullptr);
  a->pause();
  a->loadSounds(-1);
  ASSERT_EQ(a->attachedSoundCount(), 1);  // id 5; the hook has no 7
  VXSound* five = a->soundForCue(5);

  struct Want {
    int32_t id;
    bool attached;
    int32_t frame, record;
  };
  const Want want[] = {{5, true, 1, 0}, {7, false, 3, 3}, {5, true, 0, 6}};
  VXSoundCue cue;
  bool more = a->firstSoundCue(cue);
  for (const Want& w : want) {
    ASSERT_TRUE(more) << "cue " << w.record;
    EXPECT_EQ(cue.id, w.id);
    EXPECT_EQ(cue.sound, w.attached ? five : nullptr);
    EXPECT_EQ(cue.frame, w.frame) << "cue " << w.record;
    EXPECT_EQ(cue.record, w.record);
    more = a->nextSoundCue(cue);
  }
  EXPECT_FALSE(more);
  EXPECT_FALSE(a->nextSoundCue(cue));  // the end stays the end
  EXPECT_EQ(a->attachedSoundCount(), 1);  // the walk loads nothing

  // A walk whose sequence was changed meanwhile ends; one over a sequence
  // without cues yields nothing.
  ASSERT_TRUE(a->firstSoundCue(cue));
  a->setSequence(1, false);
  EXPECT_FALSE(a->nextSoundCue(cue));
  VXSoundCue none;
  EXPECT_FALSE(a->firstSoundCue(none));
  EXPECT_EQ(none.record, -1);

  // A cue attached before frame 2 of the first sequence is walked in its place;
  // records removed under a walk end it instead of reading past the end.
  a->setSequence(0, false);
  a->attachSound(9, 2);
  ASSERT_TRUE(a->firstSoundCue(cue));
  ASSERT_TRUE(a->nextSoundCue(cue));
  EXPECT_EQ(cue.id, 9);
  EXPECT_EQ(cue.frame, 2);
  EXPECT_EQ(cue.record, 2);
  for (int32_t i = a->recordCount() - 1; i >= 1; --i) a->removeFrame(i);
  VXSoundCue late = cue;
  late.record = 6;
  EXPECT_FALSE(a->nextSoundCue(late));
  delete a;
}
