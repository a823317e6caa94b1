// Where the sibling product is installed. On its home system that is a
// registry value; here the same key is looked up in settings files:
//   1. the environment variable CALVENOR_THE_TAMBERLYN_INSTALLEDPATH, when not empty;
//   2. $XDG_CONFIG_HOME/calvenor/registry.ini (default ~/.config/calvenor/registry.ini);
//   3. /etc/calvenor/registry.ini;
// in a file, key "@" (the key's default value) of the section
// [SOFTWARE\Calvenor\The Tamberlyn\InstalledPath], names matched without
// regard to case, one pair of double quotes removed. The first place that
// gives a value decides; it must be an absolute path to a directory.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vellory {

extern const char kInstallVariable[];   // "CALVENOR_THE_TAMBERLYN_INSTALLEDPATH"
extern const char kInstallSection[];    // "SOFTWARE\Calvenor\The Tamberlyn\InstalledPath"

// What the lookup reads; a settings file that could not be read is nullopt.
struct InstallSources {
  std::string variable;
  std::string userSettingsPath, systemSettingsPath;
  std::optional<std::string> userSettings, systemSettings;
};

struct InstallFolder {
  std::string path;      // the install folder; "" when none
  std::string problem;   // "" when found, else "!err1 ..." (nothing set) or "!err2 ..." (unusable)
};

// The settings file under the user's configuration folder: $XDG_CONFIG_HOME
// when absolute, else $HOME/.config; "" when neither is absolute.
std::string userSettingsPath(const std::string& xdgConfigHome, const std::string& home);

// Decides from the sources; isDirectory says whether a path names a directory.
InstallFolder resolveInstallFolder(const InstallSources& sources,
                                   const std::function<bool(const std::string&)>& isDirectory);

// Gathers the sources from the machine and resolves them; a problem is
// reported on stderr as "findinstall: !err...".
InstallFolder findInstall();

// The product's "Users" folder in the install folder (exact, else in any
// letter case); "" when there is none.
std::string usersFolderOf(const std::string& installFolder);

}  // namespace vellory
