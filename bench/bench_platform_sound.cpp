// Mixing one second of output (22050 samples) from 8 playing sounds: our
// mixer against SDL's own mixing of the same sounds into the same buffers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/sound/VXMix.h"

namespace {

constexpr int kVoices = 8;
constexpr int kUnit = 1024;
constexpr int kSecond = 22050;

struct Voices {
  std::vector<std::vector<uint8_t>> data;
  std::vector<uint8_t> out;
  Voices() : data(kVoices), out(kSecond) {
    uint32_t seed = 12345;
    for (auto& v : data) {
      v.resize(kSecond);
      for (uint8_t& s : v) {
        seed = seed * 1103515245u + 12345u;
        s = static_cast<uint8_t>(96 + (seed >> 16) % 64);  // quiet enough that 8 rarely clip
      }
    }
  }
};

// Ours: the 8 voices mixed unit by unit (1024 samples) into the output; the
// reference: silence, then SDL_MixAudioFormat of each voice into the same units.
void BM_Mix8Voices(benchmark::State& state) {
  Voices v;
  std::vector<int16_t> acc(kUnit);
  VXMixSource sources[kVoices];
  for (auto _ : state) {
    for (int at = 0; at < kSecond; at += kUnit) {
      int32_t n = std::min(kUnit, kSecond - at);
      for (int k = 0; k < kVoices; ++k) sources[k] = {v.data[static_cast<size_t>(k)].data() + at, n, nullptr};
      vxMixUnit(v.out.data() + at, acc.data(), n, sources, kVoices);
    }
    benchmark::DoNotOptimize(v.out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSecond * kVoices);
}
BENCHMARK(BM_Mix8Voices);

void BM_Mix8Voices_Reference(benchmark::State& state) {
  Voices v;
  for (auto _ : state) {
    for (int at = 0; at < kSecond; at += kUnit) {
      int32_t n = std::min(kUnit, kSecond - at);
      std::memset(v.out.data() + at, 128, static_cast<size_t>(n));
      for (int k = 0; k < kVoices; ++k)
        SDL_MixAudioFormat(v.out.data() + at, v.data[static_cast<size_t>(k)].data() + at, AUDIO_U8,
                           static_cast<Uint32>(n), SDL_MIX_MAXVOLUME);
    }
    benchmark::DoNotOptimize(v.out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSecond * kVoices);
}
BENCHMARK(BM_Mix8Voices_Reference);

}  // namespace
