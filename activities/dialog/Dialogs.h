// The picture dialog's place in the program: the script class RDialog by
// name, its cursors, and the shell's pause dialog made as an RDialog.
#pragma once

// Called by installActivities(): keeps RDialog linked, gives it the game's
// cursors and makes it the maker of the shell's pause dialog.
void installDialogs();
