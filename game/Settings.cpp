// Settings, data directory and player data file path.
#include "game/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/paths.h"

namespace {

constexpr const char* kSettingsFile = "KESTRL.INI";
constexpr const char* kSection = "Merrowick - CD";

bool g_haveCd = false, g_haveData = false, g_haveSettings = false;
std::string g_cd, g_data;
// The "key=value" lines of the section, one per line, read once per start.
std::string g_settings;

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// One pass over the lines of text: fn(key, value), both trimmed, for each
// "key=value" line inside the section (matched without regard to case),
// until fn returns true. Lines before any section header are inside when
// `inside` is set. Nothing is copied.
template <class Fn>
void scanSection(std::string_view text, std::string_view section, bool inside, Fn&& fn) {
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = trim(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      inside = close != std::string_view::npos && sameText(trim(line.substr(1, close - 1)), section);
      continue;
    }
    size_t eq = line.find('=');
    if (!inside || eq == std::string_view::npos) continue;
    if (fn(trim(line.substr(0, eq)), trim(line.substr(eq + 1)))) return;
  }
}

// The first value of key, without its enclosing double quotes, at most 1023 bytes.
std::string valueOf(std::string_view text, std::string_view section, bool inside, std::string_view key) {
  std::string out;
  scanSection(text, section, inside, [&](std::string_view k, std::string_view v) {
    if (!sameText(k, key)) return false;
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    out.assign(v.substr(0, 1023));
    return true;
  });
  return out;
}

std::string settingsPath() { return host::currentDirectory() + "/" + kSettingsFile; }

// Reads the settings file the first time a setting is asked for and keeps
// only its section's lines.
const std::string& settings() {
  if (g_haveSettings) return g_settings;
  g_haveSettings = true;
  std::vector<uint8_t> bytes;
  if (!host::readWholeFile(settingsPath(), bytes)) return g_settings;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  scanSection(text, kSection, false, [](std::string_view k, std::string_view v) {
    g_settings.append(k).append("=").append(v).append("\n");
    return false;
  });
  return g_settings;
}

}  // namespace

std::string iniValue(std::string_view text, std::string_view section, std::string_view key) {
  return valueOf(text, section, false, key);
}

std::string readSetting(const std::string& key) { return valueOf(settings(), "", true, key); }

int32_t readSettingInt(const std::string& key) {
  std::string v = readSetting(key);
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str()) return 0;
  return static_cast<int32_t>(n);
}

const std::string& cdDrive() {
  if (!g_haveCd) {
    g_cd = readSetting("CDDrive");
    if (g_cd.empty()) g_cd = "D:\\";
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
