// The stock script classes register themselves by name when their code is
// linked in; a program that creates them only by name from scripts calls
// this once at start-up so the linker keeps every one of them.
#pragma once

void vxLinkStockClasses();
