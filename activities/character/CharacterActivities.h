// The talking characters' place in the program: the script class
// RCharacter, the character actions in the game's action registry, the
// cursors InstallCursors hands the characters, the speech hooks that tell
// the shell which sounds are speech, and the loader of lip-sync data.
#pragma once

// Called once before the game starts (app::installModules).
void installCharacterActivities();
