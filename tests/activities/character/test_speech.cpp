// Speech: lip-sync sequences built from the data in both byte orders and
// from damaged data, shown on the beats with the sound; reuse of a built
// sequence; mouths that rest; speech animations; the sound alone; the
// speech hooks and the background loads; the speech action halted. Also
// the data reader and the sequence builder on their own.
#include <gtest/gtest.h>

#include "activities/character/CharacterActivities.h"
#include "activities/character/LipSync.h"
#include "character_fixture.h"
#include "engine/stage/VXAnimation.h"
#include "game/SpeechSounds.h"
#include "host/clock.h"
#include "platform/files/VXFileLoader.h"
#include "tools/fixtures/LipsWriter.h"

namespace chartest {
namespace {

const std::string kScene =
    "procedure onch\n[\nsay \"ch finished\"\n]\nch=RCharacter 300 100 100 5\nset ch finished onch\n";

// The pictures of the frames of a mouth's sequence s (control records left out).
std::vector<int16_t> pictures(VXAnimation* a, int32_t s) {
  std::vector<int16_t> out;
  const int32_t keep = a->currentSequence();
  a->setSequence(s, true);
  for (int32_t i = 0; i < a->recordCount(); ++i)
    if (a->frameRecord(i)->cel >= 0) out.push_back(a->frameRecord(i)->cel);
  a->setSequence(keep, true);
  return out;
}

std::vector<int16_t> codes(VXAnimation* a, int32_t s) {
  std::vector<int16_t> out;
  a->setSequence(s, true);
  for (int32_t i = 0; i <= a->recordCount(); ++i) out.push_back(a->frameRecord(i)->cel);
  return out;
}

class SpeechTest : public CharacterTest {
 protected:
  // The character with the mouths of `mouths` (setSpeechAnims arguments), loaded.
  RCharacter* withMouths(const std::string& mouths, const std::string& more = "") {
    run(kScene + "play ch setSpeechAnims " + mouths + "\n" + more);
    RCharacter* ch = character();
    waitForLoads(ch);
    return ch;
  }
  // Speaks and waits for the end; the first mouth's pictures on the beats
  // while it spoke (repeats collapsed) and the time it took.
  std::vector<int16_t> speak(RCharacter* ch, int32_t sound, uint64_t* tookMs = nullptr) {
    const uint64_t begin = host::nowMs();
    ch->callMethod("playSpeech", std::to_string(sound));
    std::vector<int16_t> seen;
    beatsUntil([&] {
      if (VXAnimation* m = ch->child(RCharacter::kFirstSpeechTag); m && ch->isBusy())
        if (seen.empty() || seen.back() != m->currentCel()) seen.push_back(static_cast<int16_t>(m->currentCel()));
      return !ch->isBusy();
    });
    if (tookMs) *tookMs = host::nowMs() - begin;
    return seen;
  }
};

TEST_F(SpeechTest, LipSyncBuildsTheRecordsOfTheDataAndShowsThemWithTheSound) {
  RCharacter* ch = withMouths("310 0 1");
  VXAnimation* mouth = ch->child(RCharacter::kFirstSpeechTag);
  ASSERT_NE(mouth, nullptr);
  uint64_t took = 0;
  const std::vector<int16_t> seen = speak(ch, kLips, &took);
  EXPECT_EQ(seen, (std::vector<int16_t>{0, 2, 0}));  // rest, then 2, 0, 0 (5 is no picture of the mouth)
  EXPECT_GE(took, static_cast<uint64_t>(kSoundMs));  // the end waits for the sound
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
  ASSERT_EQ(mouth->sequenceCount(), 2);
  EXPECT_EQ(codes(mouth, 1), (std::vector<int16_t>{-4, 0, -101, 2, 0, 0, -2, -1}));
  EXPECT_EQ(mouth->frameRecord(2)->param, kLips);
  EXPECT_FALSE(mouth->isVisible());  // hidden after the speech
  EXPECT_EQ(lipsRequests, std::vector<std::string>{"LIPS 502"});
  EXPECT_EQ(hookLog, std::vector<std::string>{"suspending 502"});
  // The same sound again fetches nothing and adds nothing.
  lipsRequests.clear();
  speak(ch, kLips);
  EXPECT_TRUE(lipsRequests.empty());
  EXPECT_EQ(mouth->sequenceCount(), 2);
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
}

// The mouth's pictures stand at their places in every speech: a new
// sequence does not move the mouth.
TEST_F(SpeechTest, AMouthStaysInItsPlace) {
  RCharacter* ch = withMouths("312 0 1");
  VXAnimation* mouth = ch->child(RCharacter::kFirstSpeechTag);
  ASSERT_NE(mouth, nullptr);
  for (int32_t sound : {kLips, kBigLips, kLips}) {
    ch->callMethod("playSpeech", std::to_string(sound));
    EXPECT_TRUE(beatsUntil([&] {
      EXPECT_EQ(mouth->x(), 110) << sound;
      EXPECT_EQ(mouth->y(), 105) << sound;
      return !ch->isBusy();
    }));
  }
}

TEST_F(SpeechTest, BigEndianDataReadsTheSame) {
  RCharacter* ch = withMouths("310 0 1");
  speak(ch, kBigLips);
  EXPECT_EQ(pictures(ch->child(RCharacter::kFirstSpeechTag), 1), (std::vector<int16_t>{0, 1, 2, 1}));
}

TEST_F(SpeechTest, ASecondMouthFollowsItsOwnDataOrRests) {
  RCharacter* ch = withMouths("310 0 1 999 0 1 311 0 1");
  ASSERT_NE(ch->child(1002), nullptr);  // 999 is no animation: the tag does not advance
  EXPECT_EQ(ch->child(1003), nullptr);
  speak(ch, kLips);
  EXPECT_EQ(pictures(ch->child(1002), 1), (std::vector<int16_t>{0, 1, 1}));
  EXPECT_EQ(codes(ch->child(1002), 1), (std::vector<int16_t>{-4, 0, 1, 1, -2, -1}));  // no cue
  // usesLips 0: data is fetched for the first mouth only, the second rests.
  lipsRequests.clear();
  ch = withMouths("310 0 1 311 0 0");
  speak(ch, kLips);
  EXPECT_EQ(lipsRequests, std::vector<std::string>{"LIPS 502"});
  EXPECT_EQ(codes(ch->child(1002), 1), (std::vector<int16_t>{-4, 0, 0, -2, -1}));
}

TEST_F(SpeechTest, EveryDamagedDataSpeaksAndEnds) {
  struct Case {
    int32_t sound;
    std::vector<int16_t> frames;  // the built sequence's pictures, the rest picture first
  };
  const Case cases[] = {
      {510, {0, 0}},        // under 6 bytes: no data, the mouth rests
      {511, {0, 1, 2, 1}},  // a count past the data: the entries present
      {512, {0}},           // a negative count: no entries
      {513, {0, 0, 2, 1}},  // a negative picture: 0
      {514, {0, 0, 2, 1}},  // a picture past the mouth's: 0
      {515, {0, 0, 0, 0}},  // a big-endian marker over little-endian words: the count fits the data
  };
  RCharacter* ch = withMouths("310 0 1");
  for (const Case& c : cases) {
    speak(ch, c.sound);
    EXPECT_FALSE(ch->isBusy()) << c.sound;
    EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"}) << c.sound;
    VXAnimation* mouth = ch->child(RCharacter::kFirstSpeechTag);
    EXPECT_EQ(pictures(mouth, mouth->sequenceCount() - 1), c.frames) << c.sound;
  }
}

TEST_F(SpeechTest, ASpeechAnimationWinsOverTheMouths) {
  RCharacter* ch = withMouths("310 0 1", "set ch registerSpeechToSettle 1\nplay ch addSpeechAnim 320\n");
  ch->callMethod("playSpeech", std::to_string(kCueB));
  EXPECT_EQ(ch->speechTag(), 1002);  // the next free tag after the mouth
  std::vector<uint8_t> seen;
  EXPECT_TRUE(beatsUntil([&] {
    const uint8_t c = shownAt(120, 130);
    if (seen.empty() || seen.back() != c) seen.push_back(c);
    return !ch->isBusy();
  }));
  // Sequence 1 after its cue: pictures 1, 0, 1 (the first may already show).
  const std::vector<uint8_t> tail(seen.end() - std::min<size_t>(seen.size(), 4), seen.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{kSpeechColour + 1, kSpeechColour, kSpeechColour + 1, kPoseColour}));
  EXPECT_TRUE(lipsRequests.empty());
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
  EXPECT_EQ(shownAt(120, 130), kPoseColour);
}

TEST_F(SpeechTest, SoundAloneAndTheHooksAndTheBackgroundLoads) {
  run(kScene);
  RCharacter* ch = character();
  ch->callMethod("playSpeech", std::to_string(kNoLips));
  EXPECT_TRUE(ch->isBusy());
  EXPECT_TRUE(VXFileLoader::isSuspended());
  EXPECT_EQ(shownAt(120, 130), kPoseColour);  // the pose stays
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }));
  EXPECT_FALSE(VXFileLoader::isSuspended());
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
  ch->callMethod("playSpeech", std::to_string(kNoLips), "1", "0");
  EXPECT_FALSE(VXFileLoader::isSuspended());
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }));
  EXPECT_EQ(hookLog, (std::vector<std::string>{"suspending 503", "speech 503"}));
  // A sound that cannot be had: no "finished", the loads go on.
  ch->callMethod("playSpeech", "999");
  EXPECT_FALSE(ch->isBusy());
  EXPECT_FALSE(VXFileLoader::isSuspended());
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
}

TEST_F(SpeechTest, AHaltedSpeechActionEndsSilentlyAndTheLoadsGoOn) {
  for (const char* mouths : {"", "310 0 1"}) {
    fresh();
    RCharacter* ch = withMouths(mouths, reporter("q") +
                                            "q=RQueue\nplay q add CharacterSpeechAction \"ch\" 502\n"
                                            "set q finished onq\nplay q start\n");
    EXPECT_TRUE(ch->isBusy()) << mouths;
    EXPECT_TRUE(VXFileLoader::isSuspended());
    advance(100);
    object("q")->callMethod("halt");
    EXPECT_FALSE(ch->isBusy());
    EXPECT_FALSE(VXFileLoader::isSuspended());
    advance(1000);
    EXPECT_TRUE(taken().empty()) << mouths;
  }
}

TEST_F(SpeechTest, SetSpeechAnimsDuringASpeechStopsItAndDestroyingASpeakerResumesLoads) {
  RCharacter* ch = withMouths("310 0 1");
  ch->callMethod("playSpeech", std::to_string(kLips));
  EXPECT_TRUE(ch->isBusy());
  ch->callMethod("setSpeechAnims", "311", "0", "1");
  EXPECT_FALSE(ch->isBusy());
  EXPECT_FALSE(VXFileLoader::isSuspended());
  EXPECT_EQ(ch->pendingMouthLoads(), 1);
  // A speech now waits for the mouth's load.
  ch->callMethod("playSpeech", std::to_string(kLips));
  EXPECT_EQ(ch->pendingMouthLoads(), 0);
  ASSERT_NE(ch->child(RCharacter::kFirstSpeechTag), nullptr);
  EXPECT_TRUE(VXFileLoader::isSuspended());
  table().dropObject(ch, true);
  EXPECT_FALSE(VXFileLoader::isSuspended());
  // Empty arguments: no mouths, the sound speaks alone.
  ch = withMouths("310 0 1");
  ch->callMethod("setSpeechAnims");
  EXPECT_EQ(ch->child(RCharacter::kFirstSpeechTag), nullptr);
  ch->callMethod("playSpeech", std::to_string(kNoLips));
  EXPECT_TRUE(ch->isBusy());
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }));
  // The sound alone is a speech too: new mouths stop it.
  ch->callMethod("playSpeech", std::to_string(kNoLips));
  ch->callMethod("setSpeechAnims", "310", "0", "1");
  EXPECT_FALSE(ch->isBusy());
  EXPECT_FALSE(VXFileLoader::isSuspended());
  waitForLoads(ch);
  ch->callMethod("setSpeechAnims");
  // Mouths that cannot be read: the sound speaks alone.
  ch = withMouths("399 0 1");
  EXPECT_EQ(ch->child(RCharacter::kFirstSpeechTag), nullptr);
  taken();
  speak(ch, kLips);
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
}

// The data reader and the sequence builder on their own.
TEST(LipSyncData, ReadsEitherByteOrderAndCutsOutsideValues) {
  struct Case {
    qvtools::LipsSpec spec;
    std::optional<std::vector<int16_t>> pictures;
  };
  Case cases[] = {
      {{{2, 0, 5}, false, {}}, std::vector<int16_t>{2, 0, 0}},
      {{{2, 0, 5}, true, {}}, std::vector<int16_t>{2, 0, 0}},
      {{{1, 2}, false, {.under6Bytes = true}}, std::nullopt},
      {{{1, 2}, false, {.countPastData = 5}}, std::vector<int16_t>{1, 2}},
      {{{1, 2}, true, {.negativeCount = true}}, std::vector<int16_t>{}},
      {{{1, 2}, false, {.negativePicture = true}}, std::vector<int16_t>{0, 2}},
      {{{1, 2}, true, {.pictureTooLarge = true}}, std::vector<int16_t>{0, 2}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = qvtools::buildLips(c.spec);
    EXPECT_EQ(lipsync::decode(bytes.data(), bytes.size(), 3), c.pictures);
  }
  // The marker word of big-endian data reads 512 or more; a count of 3 is bytes 00 03.
  const std::vector<uint8_t> big = qvtools::buildLips({{1, 1, 1}, true, {}});
  EXPECT_EQ(big[4], 0);
  EXPECT_EQ(big[5], 3);
  EXPECT_EQ(lipsync::decode(nullptr, 0, 3), std::nullopt);
}

TEST(LipSyncData, SequencePositionsComeFromTheFirstSequence) {
  // First sequence: a hold, then pictures 0 and 1 at their places; picture 2 has no record.
  std::vector<VXFrameRecord> first(3);
  first[0].cel = -4;
  first[1].x = 5, first[1].y = 6, first[1].cel = 0;
  first[2].x = 7, first[2].y = 8, first[2].cel = 1;
  const std::vector<int16_t> pics{1, 2};
  const std::vector<VXFrameRecord> r = lipsync::buildSequence(first, &pics, true, 502);
  ASSERT_EQ(r.size(), 7u);
  auto is = [](const VXFrameRecord& f, int16_t x, int16_t y, int16_t cel, int16_t param) {
    return f.x == x && f.y == y && f.cel == cel && f.param == param;
  };
  EXPECT_TRUE(is(r[0], 5, 6, -4, 0));  // where the rest picture stands
  EXPECT_TRUE(is(r[1], 5, 6, 0, 0));
  EXPECT_TRUE(is(r[2], 0, 0, -101, 502));
  EXPECT_TRUE(is(r[3], 7, 8, 1, 0));
  EXPECT_TRUE(is(r[4], 0, 0, 2, 0));  // no record 3: (0, 0)
  EXPECT_TRUE(is(r[5], 0, 0, -2, 0));
  EXPECT_TRUE(is(r[6], 0, 0, -1, 0));
  // No first sequence at all and no data: the rest frames at (0, 0), no cue.
  EXPECT_EQ(lipsync::buildSequence({}, nullptr, false, 1).size(), 5u);
}

TEST(LipSyncData, PicturesFromLoudness) {
  std::vector<uint8_t> samples(300, 128);
  for (size_t i = 100; i < 200; ++i) samples[i] = i % 2 ? 255 : 1;  // loud in the middle
  EXPECT_EQ(qvtools::picturesFromLoudness(samples, 100, 3), (std::vector<int16_t>{0, 2, 0}));
}

}  // namespace
}  // namespace chartest

namespace chartest {
namespace {

// As installed for the game: a speech that holds the loads back marks its
// sound as speech (streamed), one that lets them go on drops the mark.
TEST_F(SpeechTest, TheInstalledHooksMarkAndUnmarkTheSpeechSound) {
  installCharacterActivities();
  RCharacter::setLipsLoader(nullptr);
  run(kScene);
  RCharacter* ch = character();
  ch->callMethod("playSpeech", std::to_string(kNoLips));
  EXPECT_TRUE(isSpeechSound(kNoLips));
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }));
  ch->callMethod("playSpeech", std::to_string(kNoLips), "1", "0");
  EXPECT_FALSE(isSpeechSound(kNoLips));
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }));
  clearSpeechSounds();
}

}  // namespace
}  // namespace chartest

namespace chartest {
namespace {

// A speech animation made after the mouth joins the mouths: a sound the
// mouth spoke before is played again from its sequence, and the newcomer,
// which has none for it, gets one that rests; the newcomer does not end the
// speech early.
TEST_F(SpeechTest, AChildWithoutASequenceForTheSoundGetsOneBuilt) {
  RCharacter* ch = withMouths("310 0 1", "play ch addSpeechAnim 320\n");
  speak(ch, kLips);
  speak(ch, kCueA);
  ASSERT_NE(ch->child(1002), nullptr);
  EXPECT_EQ(ch->child(1002)->sequenceCount(), 2);
  lipsRequests.clear();
  uint64_t took = 0;
  speak(ch, kLips, &took);
  EXPECT_TRUE(lipsRequests.empty());
  EXPECT_EQ(ch->child(RCharacter::kFirstSpeechTag)->sequenceCount(), 2);
  EXPECT_EQ(ch->child(1002)->sequenceCount(), 3);
  EXPECT_EQ(codes(ch->child(1002), 2), (std::vector<int16_t>{-4, 0, 0, -2, -1}));
  EXPECT_GE(took, static_cast<uint64_t>(kSoundMs));
  EXPECT_EQ(taken(), (std::vector<std::string>{"ch finished", "ch finished", "ch finished"}));
}

// Pausing holds the played animation (or the sound) where it is; resuming goes on.
TEST_F(SpeechTest, PauseHoldsWhatPlays) {
  run(kScene + "set ch registerAnimsToSettle 1\nplay ch playAnim 301\n");
  RCharacter* ch = character();
  advance(130, 10);
  ch->callMethod("pause");
  const int32_t cel = ch->child(RCharacter::kPlayedTag)->currentCel();
  advance(1000);
  EXPECT_EQ(ch->child(RCharacter::kPlayedTag)->currentCel(), cel);
  EXPECT_TRUE(ch->isBusy());
  ch->callMethod("resume");
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }, 20));
  EXPECT_EQ(taken(), std::vector<std::string>{"ch finished"});
  // The sound alone: held while paused.
  ch->callMethod("playSpeech", std::to_string(kNoLips));
  ch->callMethod("pause");
  advance(1500);
  EXPECT_TRUE(ch->isBusy());
  ch->callMethod("resume");
  EXPECT_TRUE(beatsUntil([&] { return !ch->isBusy(); }, 20));
}

}  // namespace
}  // namespace chartest
