# host_audio: the audio output service and the headless virtual device.
qv_library(host_audio
  SOURCES host/audio.cpp host/detail/audio_queue.cpp host/headless/audio_headless.cpp
  DEPS host_core)

qv_test(test_host_audio SOURCES tests/host/test_audio.cpp DEPS host_audio)
