// The backpack's place in the program: the script class RBackPack by name,
// its cursors and sound hooks, and its three leaf actions in the registry.
#pragma once

// Called by installActivities().
void installBackpack();
