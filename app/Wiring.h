// The one place that wires the layers together: every engine module's hooks
// in the order of the module table, then the hooks through which canvases
// draw text and the frame takes keys, cursors and menus, and the activity
// classes' place in the game shell.
#pragma once

namespace app {

void installModules();

}  // namespace app
