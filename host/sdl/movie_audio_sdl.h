// Movie sound through an SDL audio queue of its own.
#pragma once

#include "host/detail/movie_audio.h"

namespace host::detail {
MovieAudioOut* openSdlMovieAudio(int32_t rate, int32_t channels);
}  // namespace host::detail
