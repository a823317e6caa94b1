# platform_sound: the sound base, the "WAVE" header reader, the mixing
# arithmetic and the wave mixer over the host audio output.
qv_library(platform_sound
  SOURCES platform/VXSound.cpp platform/VXWaveHeader.cpp platform/VXWaveSource.cpp platform/VXMix.cpp
          platform/VXWaveSound.cpp platform/VXWaveMixer.cpp
  DEPS platform_core platform_files host_audio)
