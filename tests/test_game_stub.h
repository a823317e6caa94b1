// The scripted game start-up used by tests that run the entry.
#pragma once
extern int (*gTestGameMain)();
