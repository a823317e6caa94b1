// Program entry and the module table.
#include "platform/core/VXEntry.h"

#include "generated/qv_version.h"
#include "host/instance.h"
#include "host/report.h"

namespace {

// Constant-initialised: no module depends on static initialisation order.
VXModuleRecord g_modules[static_cast<int>(VXModuleId::Count)] = {
    {"application", nullptr, nullptr},
    {"system services", nullptr, nullptr},
    {"wave sound", nullptr, nullptr},
    {"resource-library streams", nullptr, nullptr},
    {"file streams", nullptr, nullptr},
    {"search path", nullptr, nullptr},
    {"resource libraries", nullptr, nullptr},
    {"menus", nullptr, nullptr},
};

// Filled by isAnotherInstanceRunning, which also uses it as the key of the instance lock. vxMain
// leaves it empty when it returns, so frameClassName() has a value only during the run.
std::string g_frameClassName;
std::string g_commandLine;

}  // namespace

// Replaces both hooks at once. A null hook makes the matching pass skip the module, and the
// record's name is left alone.
void vxSetModuleHooks(VXModuleId id, void (*start)(), void (*stop)()) {
  VXModuleRecord& r = g_modules[static_cast<int>(id)];
  r.start = start;
  r.stop = stop;
}

const VXModuleRecord& vxModule(VXModuleId id) { return g_modules[static_cast<int>(id)]; }

void vxRunModuleStartPass() {
  // Each record is read when its turn comes, so a start hook that installs hooks for a later
  // module has them run in this same pass.
  for (const VXModuleRecord& r : g_modules)
    if (r.start) r.start();
}

// Same order as the start pass, not reversed.
void vxRunModuleStopPass() {
  for (const VXModuleRecord& r : g_modules)
    if (r.stop) r.stop();
}

void productInfo(std::string& name, std::string& version) {
  name = QV_PRODUCT_NAME;
  version = QV_PRODUCT_VERSION;
}

bool isAnotherInstanceRunning() {
  std::string name, version;
  productInfo(name, version);
  // The version is part of the key: name "A" with version "2" gives "KVR: A 2", a different key
  // from version "3".
  g_frameClassName = "KVR: " + name + " " + version;
  // An atomic lock, so two copies started together cannot both run.
  bool raised = false;
  // On success the lock stays held after this returns; vxMain gives it back with releaseInstance
  // at its end.
  if (host::acquireInstance(g_frameClassName, &raised)) return false;
  host::reportProblem(raised ? "found a running copy and brought it to the front"
                             : "found a running copy, but it did not take the request to come to the front "
                               "within a second");
  return true;
}

const std::string& frameClassName() { return g_frameClassName; }
const std::string& commandLine() { return g_commandLine; }

int vxMain(int argc, char** argv, host::BackendKind backend, VXGameMain game) {
  g_commandLine.clear();
  // Starts at 1 to leave out the program's own name. Arguments are joined with single spaces, so
  // "a" and "b c" become "a b c".
  for (int i = 1; i < argc; ++i) {
    if (i > 1) g_commandLine += ' ';
    g_commandLine += argv[i];
  }
  g_frameClassName.clear();
  // Finding a running copy counts as a normal end: status 0, with neither the host nor a module
  // started.
  if (isAnotherInstanceRunning()) {
    g_frameClassName.clear();
    return 0;
  }
  // Stays 1 when host::init fails; a null game gives 1 as well.
  int status = 1;
  if (host::init(backend)) {
    vxRunModuleStartPass();
    status = game ? game() : 1;
    // Runs whatever status the game returned, and before host::shutdown so that the stop hooks
    // still have the host.
    vxRunModuleStopPass();
    host::shutdown();
  }
  host::releaseInstance();
  g_frameClassName.clear();
  return status;
}
