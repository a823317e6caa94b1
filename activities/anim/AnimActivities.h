// The script animation and the actions that drive animations, in the
// program: installAnimActivities() keeps the class "RAnimation" linked, gives
// it the cursors InstallCursors hands out, fills the places of "AnimAction"
// and the move actions in the action registry, and gives "AnimAction" the
// game's animation loader.
#pragma once

// Called once before the game starts (app::installModules).
void installAnimActivities();
