// The scene port's background music: one looped "WAVE" resource at a time,
// with fades in and out on the tick clock and counted pauses. Times are
// 64-bit ticks; a fade lasts at least one tick and ends when its time is up.
#include <algorithm>

#include "engine/movie/RSmackerMovie.h"
#include "game/RScenePort.h"
#include "game/RScenePortState.h"
#include "platform/core/VXSystem.h"

namespace {

SceneMusic& music() { return scenePort().music; }
int64_t nowTicks() { return static_cast<int64_t>(ticks()); }
int32_t clampVolume(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 100)); }

bool moviePlaying() { return RSmackerMovie::current && RSmackerMovie::current->playing; }

int32_t fadeHook(VXWord) {
  RScenePort::musicFadeStep();
  return 0;
}

// Takes the fade task off the idle list (it may be the task running now).
void endFade() {
  SceneMusic& m = music();
  if (!m.fading) return;
  m.fading = false;
  if (gApp) gApp->removeIdleTask(m.fadeTask.get());
  m.fadeTask->suspended = false;
}

// A fade set up while the music is held starts where the hold began: the
// resume moves it on by the time held.
void beginFade(int32_t from, int32_t to, int32_t seconds, bool out) {
  SceneMusic& m = music();
  m.fadeFrom = from;
  m.fadeTo = to;
  m.fadeStart = m.held ? m.pauseMark : nowTicks();
  m.fadeLength = std::max<int64_t>(1, int64_t{seconds} * 60);
  m.fadeOut = out;
  if (!m.fadeTask) {
    VXStaticFunctor step(fadeHook);
    m.fadeTask = std::make_unique<VXIdleTask>(&step, 0);
  }
  if (gApp) gApp->addIdleTask(m.fadeTask.get());  // nothing when it is on the list already
  m.fading = true;
  m.fadeTask->suspended = m.held;
}

// Pauses the loaded sound for the pause count; a running fade waits with it.
void holdSound() {
  SceneMusic& m = music();
  m.held = true;
  m.pauseMark = nowTicks();
  if (m.fading) m.fadeTask->suspended = true;
  m.sound->pause();
}

// The sound made from the loader's stream, looped; false when there is none.
bool loadSound() {
  SceneMusic& m = music();
  if (m.sound) return true;
  if (!m.loader) return false;
  std::unique_ptr<VXIStream> stream(m.loader(m.id, 0));
  if (!stream) return false;
  m.stream = std::move(stream);
  m.sound = std::make_unique<VXWaveSound>(m.stream.get(), true);
  m.sound->setRepeatCount(-1);
  return true;
}

}  // namespace

void deleteMusicSound() {
  SceneMusic& m = music();
  endFade();
  m.sound.reset();
  m.stream.reset();
  m.held = false;
}

void RScenePort::setMusicLoader(MusicLoader loader) { music().loader = loader; }

void RScenePort::startMusic(int32_t id, int32_t volume, int32_t fadeSeconds) {
  SceneMusic& m = music();
  const uint16_t rid = static_cast<uint16_t>(id);
  if (rid != m.id) {
    deleteMusicSound();
    m.id = rid;
  }
  m.volume = clampVolume(volume);
  if (!m.enabled || !loadSound()) return;
  if (fadeSeconds < 1) {
    endFade();
    m.sound->setVolume(m.volume);
  } else {
    beginFade(0, m.volume, fadeSeconds, false);
    m.sound->setVolume(0);
  }
  if (m.pauseCount > 0 && !m.held) holdSound();
  // A sound that cannot play (no device, damaged data) is not kept.
  if (!m.sound->play(true)) deleteMusicSound();
}

void RScenePort::stopMusic(int32_t fadeSeconds) {
  SceneMusic& m = music();
  if (!m.sound) return;
  if (fadeSeconds > 0) {
    beginFade(m.fading ? m.fadeTo : m.sound->volume(), 0, fadeSeconds, true);
    return;
  }
  deleteMusicSound();
}

void RScenePort::musicFadeStep() {
  SceneMusic& m = music();
  if (!m.sound) return endFade();
  const int64_t elapsed = std::max<int64_t>(0, nowTicks() - m.fadeStart);
  if (elapsed >= m.fadeLength) {
    endFade();
    if (m.fadeOut) return deleteMusicSound();
    m.sound->setVolume(m.fadeTo);
    return;
  }
  const int64_t v = m.fadeFrom + elapsed * (m.fadeTo - m.fadeFrom) / m.fadeLength;
  if (v != m.sound->volume()) m.sound->setVolume(static_cast<int32_t>(v));
}

void RScenePort::pauseMusic() {
  SceneMusic& m = music();
  if (m.sound && !m.held) holdSound();
  ++m.pauseCount;
}

void RScenePort::resumeMusic() {
  SceneMusic& m = music();
  if (m.pauseCount > 0) --m.pauseCount;
  if (m.pauseCount > 0 || !m.sound || !m.held || moviePlaying()) return;
  m.held = false;
  m.sound->resume();
  if (m.fading) {
    m.fadeTask->suspended = false;
    m.fadeStart += nowTicks() - m.pauseMark;
  }
}

void RScenePort::setMusicEnabled(int32_t flag) {
  SceneMusic& m = music();
  const bool on = flag != 0;
  if (on == m.enabled) return;
  m.enabled = on;
  if (on) startMusic(m.id, m.volume, 0);
  else stopMusic(0);
}

void RScenePort::setMusicVolume(int32_t volume) {
  SceneMusic& m = music();
  m.volume = clampVolume(volume);
  if (!m.sound) return;
  endFade();
  m.sound->setVolume(m.volume);
}

uint16_t RScenePort::musicId() { return music().id; }
int32_t RScenePort::musicVolume() { return music().volume; }
bool RScenePort::musicEnabled() { return music().enabled; }
int32_t RScenePort::musicPauseCount() { return music().pauseCount; }
const VXWaveSound* RScenePort::musicSound() { return music().sound.get(); }
bool RScenePort::musicFading() { return music().fading; }
