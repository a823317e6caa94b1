// Finding the sibling product's install folder.
#include "plugs/InstallFolder.h"

#include <cstdint>
#include <vector>

#include "host/environment.h"
#include "host/ini.h"
#include "host/paths.h"
#include "host/report.h"

namespace vellory {

// Settles one value, the install folder, in two steps: findInstall gathers the environment and
// settings texts, and resolveInstallFolder decides from them, asking the machine nothing except
// through the isDirectory it is given. The result carries either a path or a problem, so an empty
// path marks a failed lookup. usersFolderOf turns that empty path into an empty result, so the
// failure passes through without a special case.
const char kInstallVariable[] = "CALVENOR_THE_TAMBERLYN_INSTALLEDPATH";
const char kInstallSection[] = "SOFTWARE\\Calvenor\\The Tamberlyn\\InstalledPath";

namespace {

constexpr char kSystemSettings[] = "/etc/calvenor/registry.ini";
constexpr size_t kLargestSettings = 1 << 20;

std::optional<std::string> readSettings(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::vector<uint8_t> bytes;
  host::FileStamp stamp;
  std::string error;
  // Any outcome but Read gives nullopt, so a missing file and an unreadable one look alike to the
  // caller; stamp and error are dropped.
  if (host::readStampedFile(path, kLargestSettings, bytes, stamp, error) != host::ReadResult::Read) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string userSettingsPath(const std::string& xdgConfigHome, const std::string& home) {
  std::string base;
  if (!xdgConfigHome.empty() && xdgConfigHome[0] == '/') base = xdgConfigHome;
  else if (!home.empty() && home[0] == '/') base = home + "/.config";
  else return "";
  return base + "/calvenor/registry.ini";
}

InstallFolder resolveInstallFolder(const InstallSources& sources,
                                   const std::function<bool(const std::string&)>& isDirectory) {
  std::string value, from;
  // A variable that is set wins even when it proves unusable: the files are then not consulted,
  // and the problem text names the variable.
  if (!sources.variable.empty()) {
    value = sources.variable;
    from = kInstallVariable;
  } else {
    const std::pair<const std::optional<std::string>*, const std::string*> files[] = {
        {&sources.userSettings, &sources.userSettingsPath}, {&sources.systemSettings, &sources.systemSettingsPath}};
    for (const auto& [text, path] : files) {
      if (!*text) continue;
      // An empty value does not end the search: a user file without the key lets the system file
      // decide.
      value = host::iniValue(**text, kInstallSection, "@");
      if (!value.empty()) {
        from = *path;
        break;
      }
    }
  }
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  InstallFolder out;
  // The empty case comes first because the next test reads value[0].
  if (value.empty()) {
    out.problem = std::string("!err1 the install folder is not set: neither ") + kInstallVariable +
                  " nor the key @ of [" + kInstallSection + "] in " +
                  (sources.userSettingsPath.empty() ? std::string() : sources.userSettingsPath + " or ") +
                  sources.systemSettingsPath;
  } else if (value[0] != '/' || !isDirectory(value)) {
    out.problem = "!err2 the install folder \"" + value + "\" (" + from + ") is not an absolute path to a directory";
  } else {
    out.path = value;
  }
  return out;
}

InstallFolder findInstall() {
  InstallSources s;
  s.variable = host::environmentValue(kInstallVariable);
  s.userSettingsPath = userSettingsPath(host::environmentValue("XDG_CONFIG_HOME"), host::environmentValue("HOME"));
  s.systemSettingsPath = kSystemSettings;
  if (s.variable.empty()) {
    s.userSettings = readSettings(s.userSettingsPath);
    s.systemSettings = readSettings(s.systemSettingsPath);
  }
  InstallFolder found = resolveInstallFolder(s, host::isDirectory);
  if (!found.problem.empty()) host::reportProblemFrom("findinstall", found.problem);
  return found;
}

std::string usersFolderOf(const std::string& installFolder) {
  if (installFolder.empty()) return "";
  std::string name = host::entryIgnoringCase(installFolder, "Users");
  // An install folder of "/" keeps its slash in resolveInstallFolder, so none is added here: "/"
  // gives "/Users".
  std::string folder = installFolder + (installFolder.back() == '/' ? "" : "/") + name;
  // The name test matters: with no entry found, folder is just the install folder plus a slash,
  // which is itself a directory.
  return !name.empty() && host::isDirectory(folder) ? folder : "";
}

}  // namespace vellory
