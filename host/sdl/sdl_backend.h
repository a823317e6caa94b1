// The SDL backend of the window model: the SDL window, its events and boxes.
#pragma once

#include "host/detail/backend.h"
#include <memory>

namespace host::detail {
std::unique_ptr<Backend> makeSdlBackend();
}  // namespace host::detail
