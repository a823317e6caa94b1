// Settings, data directory and player data file path.
#include "game/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/files.h"
#include "host/paths.h"

namespace {

constexpr const char* kSettingsFile = "KESTRL.INI";
constexpr const char* kSection = "Merrowick - CD";

bool g_haveCd = false, g_haveData = false;
std::string g_cd, g_data;

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::string settingsPath() { return host::currentDirectory() + "/" + kSettingsFile; }

}  // namespace

std::string iniValue(const std::string& text, const std::string& section, const std::string& key) {
  std::string want = lower(section), wantKey = lower(key);
  bool inSection = false;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      inSection = close != std::string::npos && lower(trim(line.substr(1, close - 1))) == want;
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (lower(trim(line.substr(0, eq))) == wantKey) {
      std::string v = trim(line.substr(eq + 1));
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v.substr(0, 1023);
    }
  }
  return "";
}

std::string readSetting(const std::string& key) {
  std::vector<uint8_t> bytes;
  if (!host::readWholeFile(settingsPath(), bytes)) return "";
  return iniValue(std::string(bytes.begin(), bytes.end()), kSection, key);
}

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
  g_haveCd = g_haveData = false;
  g_cd.clear();
  g_data.clear();
}
