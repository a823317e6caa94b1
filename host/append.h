// Appending to a file: one write at the end of a file, created when missing
// (the script debug log).
#pragma once

#include <cstddef>
#include <string>

namespace host {

// Appends the bytes to the file ("\" in the path read as "/"); false on failure.
bool appendToFile(const std::string& path, const void* data, size_t n);

}  // namespace host
