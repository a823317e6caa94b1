// kestrl32: the program's process entry.
#include "platform/core/VXEntry.h"

int main(int argc, char** argv) { return vxMain(argc, argv, host::BackendKind::Sdl, gameMain); }
