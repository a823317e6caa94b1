// Cursors through SDL's system and colour cursors.
#pragma once

#include "host/detail/cursor_device.h"
#include <memory>

namespace host::cursor::detail {
std::unique_ptr<Device> makeSdlDevice();
}  // namespace host::cursor::detail
