// Internal hooks of the files service for the read gate (tests).
#pragma once

#include <string>

#include "host/files.h"

namespace host::detail {

void noteOpened(FileHandle h, const std::string& nativePath);
void noteClosed(FileHandle h);
void gateRead(FileHandle h);   // waits while the gate holds this file

}  // namespace host::detail
