// scriptc SOURCE.mps OUT.mps: compiles a script (with the files it includes,
// found beside it) and writes its compiled form, which the game loads without
// compiling. Errors are printed as the game would show them.
#include <iostream>
#include <string>
#include <vector>

#include "engine/script/VXScript.h"
#include "engine/script/VXScriptFiles.h"
#include "host/files.h"
#include "tools/cli/Usage.h"

namespace {

const char kUsage[] =
    "usage: scriptc SOURCE.mps OUT.mps\n"
    "  Compiles SOURCE (and the files it includes, named relative to its folder)\n"
    "  and writes the compiled script to OUT.\n";

// Script files by name, relative to one folder, in any letter case.
class FolderFiles final : public VXScriptFiles {
 public:
  explicit FolderFiles(std::string dir) : dir_(std::move(dir)) {}
  bool read(const std::string& name, std::string& bytes) override {
    std::vector<uint8_t> b;
    if (!host::readWholeFile(dir_ + name, b)) return false;
    bytes.assign(b.begin(), b.end());
    return true;
  }

 private:
  std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const int status = qvtools::usageExit(argc, argv, kUsage, argc == 3); status >= 0) return status;
  const std::string source = argv[1];
  const size_t slash = source.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : source.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  bool failed = false;
  VXScript::setAlertSink([&failed](const std::string& text) {
    std::cerr << "scriptc: " << text << "\n";
    failed = true;
  });
  FolderFiles files(dir);
  VXScript script(name.c_str(), nullptr, &files);
  if (!script.loaded() || failed) {
    std::cerr << "scriptc: " << source << " was not compiled\n";
    return 1;
  }
  if (!script.writeCompiled(argv[2])) {
    std::cerr << "scriptc: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
