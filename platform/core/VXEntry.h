// Program entry: the single-instance check, the engine modules' start and
// stop passes around the game, and the product information.
#pragma once

#include <string>

#include "host/host.h"

// The eight engine modules, in the order of both passes.
enum class VXModuleId : int {
  Application, SystemServices, WaveSound, ResourceLibraryStreams, FileStreams, SearchPath, ResourceLibraries,
  Menus, Count
};

struct VXModuleRecord {
  const char* name;
  void (*start)();
  void (*stop)();
};

// A module installs its hooks when it is first used (or at start-up); the
// record keeps its place in the table whatever the order of installation.
void vxSetModuleHooks(VXModuleId id, void (*start)(), void (*stop)());
const VXModuleRecord& vxModule(VXModuleId id);
void vxRunModuleStartPass();
void vxRunModuleStopPass();

// The game's start-up, run once between the module passes. Returns 0 on a
// normal end, non-zero when start-up failed.
using VXGameMain = int (*)();

// The entry: runs game between the module passes and returns the process exit
// status (non-zero when start-up failed). The program's main passes the game's start-up.
int vxMain(int argc, char** argv, host::BackendKind backend, VXGameMain game);

// Product name and version (compiled in); both empty when unknown.
void productInfo(std::string& name, std::string& version);
// Builds the frame class name and checks for a running copy, which is then
// asked to come to the front.
bool isAnotherInstanceRunning();
const std::string& frameClassName();
const std::string& commandLine();
