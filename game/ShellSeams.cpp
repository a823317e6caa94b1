// The slots of pieces not yet in the build.
#include "game/ShellSeams.h"

ShellSeams& shellSeams() {
  static ShellSeams seams;
  return seams;
}
