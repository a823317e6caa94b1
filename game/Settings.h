// The settings file "KESTRL.INI" (section "Merrowick - CD"), the data
// directory and the player data file path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/ini.h"

// Reads one key of the section; the empty text when the file or key is missing.
// The file is read once, when the first setting is asked for.
std::string readSetting(const std::string& key);
int32_t readSettingInt(const std::string& key);   // signed decimal; not a number is 0
// The CD root under which "scripts\" and "RSC\" are searched: read once;
// "D:\" when missing or empty; a missing trailing separator is added.
const std::string& cdDrive();
// The current directory when "KESTRL.INI" there is writable, else the
// per-user data directory; computed once; ends with "/".
const std::string& dataDirectory();
std::string dataFilePath();

// Forget what was read (tests change the current directory and files).
void resetSettingsForTesting();

// Parses settings text: the value of key in section, matched without regard
// to case; values are trimmed of blanks, a trailing CR is dropped.
using host::iniValue;
