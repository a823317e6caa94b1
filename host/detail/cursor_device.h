// Inside the cursor service: what a backend does with cursors. The defaults
// are the headless device, which only the service's own bookkeeping watches.
#pragma once

#include <memory>

#include "host/cursor.h"

namespace host::cursor::detail {

class Device {
 public:
  virtual ~Device() = default;
  // Native cursors (null when the backend cannot make one).
  virtual void* makeImage(const Image& /*image*/, int32_t /*scale*/) { return nullptr; }
  virtual void* makeSystem(System /*s*/) { return nullptr; }
  virtual void release(void* /*native*/) {}
  virtual void show(void* /*native*/) {}
  virtual void setVisible(bool /*visible*/) {}
  // The whole-number factor the stage is shown at now.
  virtual int32_t windowScale() { return 1; }
};


}  // namespace host::cursor::detail
