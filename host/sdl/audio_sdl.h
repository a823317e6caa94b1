// The game's sound output through an SDL audio device.
#pragma once

#include "host/detail/audio_device.h"
#include <memory>

namespace host::audio::detail {
std::unique_ptr<AudioDevice> makeSdlAudioDevice();
}  // namespace host::audio::detail
