// System sounds through an SDL audio device of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::detail {
void sdlBeep();
bool sdlPlay(const uint8_t* data, size_t n, bool async);
void sdlStop();
}  // namespace host::detail
