// Settings, data directory and player data file path.
#include "game/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/ini.h"
#include "host/paths.h"

namespace {

// Keeps one section of the settings file as text, answers key lookups from that text, and works
// out the CD root and the data directory. Each of the three results is computed on first use and
// cached behind its own flag, so a later change to the file or the current directory goes unseen
// until resetSettingsForTesting clears the flags. The data directory depends on whether the
// settings file can be written, not on a setting in it.
constexpr const char* kSettingsFile = "KESTRL.INI";
constexpr const char* kSection = "Merrowick - CD";

bool g_haveCd = false, g_haveData = false, g_haveSettings = false;
std::string g_cd, g_data;
// The "key=value" lines of the section, one per line, read once per start.
std::string g_settings;

std::string settingsPath() { return host::currentDirectory() + "/" + kSettingsFile; }

// Reads the settings file the first time a setting is asked for and keeps
// only its section's lines.
const std::string& settings() {
  if (g_haveSettings) return g_settings;
  // Set before the read, so a missing file is not tried again; lookups then work on empty text.
  g_haveSettings = true;
  std::vector<uint8_t> bytes;
  if (!host::readWholeFile(settingsPath(), bytes)) return g_settings;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  host::scanIniSection(text, kSection, false, [](std::string_view k, std::string_view v) {
    g_settings.append(k).append("=").append(v).append("\n");
    return false;
  });
  return g_settings;
}

}  // namespace

std::string readSetting(const std::string& key) { return host::iniSectionValue(settings(), "", true, key); }

int32_t readSettingInt(const std::string& key) {
  std::string v = readSetting(key);
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // No digits were consumed: "yes" gives 0, while "12abc" gives 12.
  if (end == v.c_str()) return 0;
  return static_cast<int32_t>(n);
}

const std::string& cdDrive() {
  if (!g_haveCd) {
    g_cd = readSetting("CDDrive");
    if (g_cd.empty()) g_cd = "D:\\";
    // back() needs a character, which the default above guarantees; "E:" becomes "E:\".
    if (g_cd.back() != '\\' && g_cd.back() != '/') g_cd += '\\';
    g_haveCd = true;
  }
  return g_cd;
}

const std::string& dataDirectory() {
  if (!g_haveData) {
    std::string cwd = host::currentDirectory();
    if (host::isWritableFile(settingsPath())) g_data = cwd;
    else g_data = host::userDataDirectory();
    if (g_data.empty()) g_data = cwd;
    if (g_data.back() != '/') g_data += '/';
    g_haveData = true;
  }
  return g_data;
}

std::string dataFilePath() { return dataDirectory() + "KESTRL.DAT"; }

void resetSettingsForTesting() {
  g_haveCd = g_haveData = g_haveSettings = false;
  g_cd.clear();
  g_data.clear();
  g_settings.clear();
}
