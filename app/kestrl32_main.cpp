// kestrl32: the program's process entry.
#include "app/Wiring.h"
#include "game/GameMain.h"
#include "host/sdl/sdl.h"
#include "platform/core/VXEntry.h"

// Installs the SDL host, then the module hooks, and returns vxMain's result as exit code.
int main(int argc, char** argv) {
  host::sdl::install();
  app::installModules();
  return vxMain(argc, argv, host::BackendKind::Sdl, gameMain);
}
