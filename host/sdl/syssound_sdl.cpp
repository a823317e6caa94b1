// SDL system sounds: one audio device of their own, fed from the queue.
#include "host/sdl/syssound_sdl.h"

#include <SDL.h>

#include <vector>

#include "host/detail/syssound_internal.h"

namespace {

SDL_AudioDeviceID g_device = 0;

bool audioReady() {
  if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// Queues 8-bit or 16-bit PCM on a device opened in the sound's own format.
bool queue(const SDL_AudioSpec& spec, const uint8_t* pcm, uint32_t n, bool async) {
  g_device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (!g_device) return false;
  if (SDL_QueueAudio(g_device, pcm, n) != 0) {
    host::detail::sdlStop();
    return false;
  }
  SDL_PauseAudioDevice(g_device, 0);
  if (async) return true;
  uint32_t bytesPerSecond = static_cast<uint32_t>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  uint32_t limitMs = bytesPerSecond ? n / bytesPerSecond * 1000 + 1000 : 1000;
  for (uint32_t waited = 0; SDL_GetQueuedAudioSize(g_device) > 0 && waited < limitMs; waited += 5) SDL_Delay(5);
  return true;
}

}  // namespace

namespace host::detail {

void sdlBeep() {
  if (!audioReady()) return;
  sdlStop();
  SDL_AudioSpec spec{};
  spec.freq = 11025;
  spec.format = AUDIO_U8;
  spec.channels = 1;
  spec.samples = 512;
  std::vector<uint8_t> tone(spec.freq / 8);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = ((i / 6) & 1) ? 160 : 96;  // about 900 Hz
  queue(spec, tone.data(), static_cast<uint32_t>(tone.size()), false);
}

bool sdlPlay(const uint8_t* data, size_t n, bool async) {
  if (!audioReady() || n > 0x7FFFFFFF) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(n));
  if (!rw) return false;
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &len)) return false;
  bool ok = queue(spec, pcm, len, async);
  SDL_FreeWAV(pcm);  // the queue keeps its own copy
  return ok;
}

void sdlStop() {
  if (!g_device) return;
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
}

}  // namespace host::detail
