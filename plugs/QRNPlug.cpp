// The library's one export. The state is made by the first call (loading
// the library reads nothing) and freed at unload without writing anything.
#include "plugs/Plugin.h"

extern "C" __attribute__((visibility("default"))) int QRNPlug(int command, int index, char* buffer, int length) {
  try {
    static vellory::Plugin plugin;
    return plugin.command(command, index, buffer, length);
  } catch (...) {
    // No exception crosses into the host: memory ran out, the command was not done.
    return vellory::kNotImplemented;
  }
}
