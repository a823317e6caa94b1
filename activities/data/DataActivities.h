// The data activities: the dataset bank, the graph and the predator and
// prey simulator. Scripts create them only by name, so the program calls
// installDataActivities() once at start-up: it keeps the three classes
// linked and gives the dataset bank the game's resource loader by id and
// type.
#pragma once

void installDataActivities();
