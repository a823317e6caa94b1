// kestrl32: the program's process entry.
#include "platform/VXEntry.h"

int main(int argc, char** argv) { return vxMain(argc, argv, host::BackendKind::Sdl, gameMain); }
