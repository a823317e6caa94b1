// The start every command shares: "--help" (or "-h") alone prints the usage
// on standard output and ends with 0; arguments of the wrong number print it
// on standard error and end with 2.
#pragma once

#include <iostream>
#include <string>

namespace qvtools {

// The exit status when the command ends here (0 or 2), or -1 when it goes on.
inline int usageExit(int argc, char** argv, const char* usage, bool argumentsFit) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (argumentsFit) return -1;
  std::cerr << usage;
  return 2;
}

}  // namespace qvtools
