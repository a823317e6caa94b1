// The two implementations of system sounds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::detail {

void headlessBeep();
bool headlessPlay(const uint8_t* data, size_t n, bool async);
void headlessStop();

}  // namespace host::detail
