// The sound commands: the list of playing sounds by handle, the script
// commands over it and the hooks through which classes play sounds.
#include "game/SoundCommands.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/RArgList.h"
#include "engine/script/VXScriptCommand.h"
#include "engine/stock/RPButton.h"
#include "platform/files/VXIStream.h"
#include "platform/files/VXResSource.h"
#include "platform/sound/VXWaveSound.h"

namespace {

struct PlayingSound {
  int32_t handle = -1;
  // The sound reads the stream and does not own it: declared first, the
  // stream goes after the sound.
  std::unique_ptr<VXIStream> stream;
  std::unique_ptr<VXWaveSound> sound;
  VXFunctorHolder completion;
  bool starting = false;         // play has not returned yet
  bool finishedAtStart = false;  // it finished while starting
};

struct SoundList {
  std::vector<std::unique_ptr<PlayingSound>> sounds;   // start order
  int32_t nextHandle = 0;
};

// Emptied by the program's shutdown; never destroyed itself, so no sound
// outlives the mixer at exit.
SoundList& list() {
  static SoundList* s = new SoundList;
  return *s;
}

PlayingSound* find(int32_t handle) {
  for (auto& s : list().sounds)
    if (s->handle == handle) return s.get();
  return nullptr;
}

std::unique_ptr<PlayingSound> unlink(int32_t handle) {
  auto& v = list().sounds;
  auto it = std::find_if(v.begin(), v.end(), [handle](const auto& s) { return s->handle == handle; });
  if (it == v.end()) return nullptr;
  std::unique_ptr<PlayingSound> out = std::move(*it);
  v.erase(it);
  return out;
}

// The sound has played out: it leaves the list before its completion runs,
// so a completion that kills it (or plays others) finds nothing to free twice.
void finish(int32_t handle) {
  std::unique_ptr<PlayingSound> s = unlink(handle);
  if (s) s->completion.invokeBound();
}

int32_t soundFinished(VXWord word) {
  int32_t handle = static_cast<int32_t>(word);
  PlayingSound* s = find(handle);
  if (!s) return 0;
  if (s->starting) s->finishedAtStart = true;
  else finish(handle);
  return 0;
}

int32_t killSoundCommand(VXWord) {
  killSoundResource(RArgList::nextInt());
  return 0;
}

int32_t pauseSoundCommand(VXWord) {
  if (PlayingSound* s = find(RArgList::nextInt()); s && !s->sound->isPaused()) s->sound->pause();
  return 0;
}

int32_t playSoundCommand(VXWord) {
  int32_t id = RArgList::nextInt();
  int32_t loop = RArgList::nextInt();
  std::string volume = RArgList::next();
  int32_t handle = playSoundResource(id, nullptr, loop);
  if (!volume.empty()) setSoundVolume(handle, std::atoi(volume.c_str()));
  VXScriptCommand::setResultInt(handle);
  return 0;
}

int32_t resumeSoundCommand(VXWord) {
  if (PlayingSound* s = find(RArgList::nextInt()); s && s->sound->isPaused()) s->sound->resume();
  return 0;
}

}  // namespace

int32_t playSoundResource(int32_t id, const VXFunctor* completion, int32_t loop) {
  uint16_t rid = static_cast<uint16_t>(id);
  if (rid == 0) return -1;
  // Straight from the registry: a preload of the resource port is not taken.
  std::unique_ptr<VXIStream> stream(VXResSource::openResource(rid, "WAVE", -1));
  if (!stream) return -1;
  SoundList& l = list();
  auto made = std::make_unique<PlayingSound>();
  PlayingSound* s = made.get();
  const int32_t handle = l.nextHandle++;
  s->handle = handle;
  s->stream = std::move(stream);
  s->sound = std::make_unique<VXWaveSound>(s->stream.get(), false);
  s->sound->load();
  if (loop != 0) {
    s->sound->setRepeatCount(-1);
  } else {
    VXStaticFunctor finished(&soundFinished, static_cast<VXWord>(handle));
    s->sound->setFinishedHandler(&finished);
    s->sound->setRepeatCount(1);
    s->completion.set(completion);
  }
  l.sounds.push_back(std::move(made));
  s->starting = true;
  bool started = s->sound->play(true);
  s->starting = false;
  if (!started) {
    // Nothing was started: the record goes once, its handle is not used up.
    unlink(handle);
    if (l.nextHandle == handle + 1) l.nextHandle = handle;
    return -1;
  }
  if (s->finishedAtStart) finish(handle);
  return handle;
}

int32_t playSoundById(int32_t id) { return playSoundResource(id, nullptr, 0); }

void killSoundResource(int32_t handle) { unlink(handle); }

void setSoundVolume(int32_t handle, int32_t volume) {
  if (PlayingSound* s = find(handle)) s->sound->setVolume(volume);
}

void stopAllSounds() {
  std::vector<std::unique_ptr<PlayingSound>> gone;
  gone.swap(list().sounds);
}

int32_t playingSoundCount() { return static_cast<int32_t>(list().sounds.size()); }
bool isPlayingSound(int32_t handle) { return find(handle) != nullptr; }

void installSoundHooks() { RPButton::clickSoundHook = playSoundById; }

void registerSoundCommands() {
  const struct {
    const char* name;
    VXStaticFunctor::Function handler;
  } rows[] = {
      {"KillSound", killSoundCommand},
      {"PauseSound", pauseSoundCommand},
      {"PlaySound", playSoundCommand},
      {"ResumeSound", resumeSoundCommand},
  };
  for (const auto& row : rows) {
    VXStaticFunctor f(row.handler);
    VXScriptCommand::registerCommand(row.name, &f);
  }
}
