# platform_sound: the sound base, the "WAVE" header reader, the mixing
# arithmetic and the wave mixer over the host audio output.
qv_library(platform_sound
  SOURCES platform/sound/VXSound.cpp platform/sound/VXWaveHeader.cpp platform/sound/VXWaveSource.cpp platform/sound/VXMix.cpp
          platform/sound/VXWaveSound.cpp platform/sound/VXWaveMixer.cpp
  DEPS platform_core platform_files host_audio)

qv_test(test_platform_sound
  SOURCES tests/platform/sound/test_mix.cpp tests/platform/sound/test_wave_header.cpp tests/platform/sound/test_wave_sound.cpp
          tests/platform/sound/test_wave_faults.cpp
  DEPS platform_sound tools_wave)
# The real device through SDL (its dummy audio driver).
qv_test(test_platform_sound_sdl SOURCES tests/platform/sound/test_sound_sdl.cpp
  DEPS platform_sound tools_wave host_sdl ENV "SDL_AUDIODRIVER=dummy" "SDL_VIDEODRIVER=dummy")

qv_fuzz(fuzz_wave SOURCES fuzz/fuzz_wave.cpp DEPS platform_sound)

qv_bench(bench_platform_sound SOURCES bench/bench_platform_sound.cpp DEPS platform_sound PkgConfig::SDL2)
