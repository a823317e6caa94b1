// The slots through which the shell calls pieces that may be missing.
#include "game/ShellSeams.h"

ShellSeams& shellSeams() {
  static ShellSeams seams;
  return seams;
}
