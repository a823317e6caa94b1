// The puzzle kit's place in the program: the script classes it adds
// (RAttributeContainer, RHotSpot, RPuzzle), the answers' global commands
// registered with the shell's, and the cursors InstallCursors hands out to
// the answers and the hot spots.
#pragma once

// Called once before the game starts (app::installModules). The cursors go
// back to the classes' defaults when the game's cursors are shut down.
void installActivities();
