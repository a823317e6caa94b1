// The SDL presenter: the frame buffer through a streaming texture, scaled whole.
#pragma once

#include "host/detail/display_presenter.h"
#include <memory>

namespace host::display::detail {
std::unique_ptr<Presenter> makeSdlPresenter();
}  // namespace host::display::detail
