// The real sound path: the SDL backend opens its audio device (SDL's dummy
// driver under test), plays a sound to its end in real time and closes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/sdl/sdl.h"
#include "host/audio.h"
#include "host/clock.h"
#include "sound_test_util.h"

namespace {

using soundtest::Recorder;

TEST(SdlSound, OpensPlaysAndClosesTheRealDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  host::sdl::install();
  ASSERT_TRUE(host::init(host::BackendKind::Sdl));
  ASSERT_TRUE(VXWaveSound::probeDevice(false));
  EXPECT_FALSE(host::audio::isOpen());
  std::vector<std::string> log;
  {
    std::vector<uint8_t> data = qvtools::buildRiffWave({22050, qvtools::squareSamples(4410, 50)});  // 200 ms
    VXWaveSound s(data.data(), data.size(), true);
    Recorder r{&log, "s"};
    r.attach(&s);
    uint64_t t0 = host::nowMs();
    ASSERT_TRUE(s.play(false));  // waits through drain while SDL's thread consumes
    uint64_t waited = host::nowMs() - t0;
    EXPECT_EQ(log, (std::vector<std::string>{"s started", "s finished"}));
    EXPECT_GE(waited, 150u);
    EXPECT_LT(waited, 3000u);
    EXPECT_FALSE(host::audio::isOpen());  // closed once nothing plays

    // Paused output stands still; resumed, the sound plays to its end.
    s.setRepeatCount(1);
    ASSERT_TRUE(s.play(true));
    EXPECT_EQ(host::audio::rate(), 22050u);
    VXSound::pauseAllSounds();
    VXSound::resumeAllSounds();
    for (int i = 0; i < 400 && VXWaveSound::count() && host::audio::isOpen(); ++i) {
      VXWaveSound::pump();
      host::sleepMs(5);
    }
    EXPECT_FALSE(host::audio::isOpen());
  }
  VXWaveSound::closeDevice();
  host::shutdown();
}

}  // namespace
