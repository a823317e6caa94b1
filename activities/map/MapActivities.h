// The map path's place in the program: the script class "RIWS2Map", which
// scripts create only by name, and the leaf action "IWS2MapAction" in its
// place in the game's action registry.
#pragma once

// Called once before the game starts (app::installModules).
void installMapActivities();
