// The game's run from start to end: every game service started in a fixed
// order, the shell built and run, then the services torn down.
#pragma once

// Runs the game between the module passes (the program passes it to the
// entry); 0 on a normal end, non-zero when start-up failed.
int gameMain();
