// The scripts' output file.
#include "game/ScriptOutputFile.h"

#include <vector>

#include "game/Settings.h"
#include "host/files.h"
#include "host/paths.h"
#include "host/report.h"

namespace {

// Lets scripts write one text file at a time, within the folders that placeFor allows. open turns
// the script's name into a full path or refuses it with a reason, and write and close then work on
// the single handle kept here. Opening another file closes the one before.
host::FileHandle g_file = host::kNoFile;

// Changes only the ASCII letters, whatever the locale.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The empty string returned is how placeFor signals refusal, and open tests for it.
std::string refuse(std::string& why, const char* reason) {
  why = reason;
  return std::string();
}

}  // namespace

std::string ScriptOutputFile::placeFor(const std::string& name, std::string& why) {
  if (name.empty()) return refuse(why, "no file name");
  if (name.size() > 1024) return refuse(why, "the name is too long");
  if (name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
    return refuse(why, "only names relative to the game's folders are allowed");
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= name.size()) {
    size_t sep = name.find_first_of("/\\", pos);
    std::string part = name.substr(pos, sep == std::string::npos ? std::string::npos : sep - pos);
    // Setting pos past the end stops the loop after the last part. "a//./b" gives the parts "a"
    // and "b".
    pos = sep == std::string::npos ? name.size() + 1 : sep + 1;
    if (part == "..") return refuse(why, "\"..\" is not allowed");
    if (part.empty() || part == ".") continue;
    parts.push_back(part);
  }
  // The last character is checked as well, because "logs/" leaves the part "logs" but names a
  // folder.
  if (parts.empty() || name.back() == '/' || name.back() == '\\') return refuse(why, "no file name");
  std::string leaf = lower(parts.back());
  if (leaf == "kestrl.dat" || leaf == "kestrl.ini") return refuse(why, "the game's own files are not for scripts");
  std::string first = lower(parts.front());
  // "scripts/a.txt" goes below the current directory, whereas plain "scripts" is a single part and
  // becomes a file in the data directory.
  bool content = parts.size() > 1 && (first == "scripts" || first == "rsc");
  std::string place = content ? host::currentDirectory() + "/" : dataDirectory();
  for (size_t i = 0; i < parts.size(); ++i) place += (i ? "/" : "") + parts[i];
  return place;
}

bool ScriptOutputFile::open(const std::string& name, bool append) {
  // Runs before the name is checked, so even a refused open ends the earlier file.
  close();
  std::string why;
  std::string place = placeFor(name, why);
  if (place.empty()) {
    host::reportProblem("OpenFile \"" + name + "\" refused: " + why);
    return false;
  }
  g_file = append ? host::openAppend(place) : host::createFile(place);
  if (g_file == host::kNoFile) host::reportProblem("OpenFile \"" + name + "\" could not be opened");
  return g_file != host::kNoFile;
}

void ScriptOutputFile::write(const std::string& text, bool newline) {
  if (g_file == host::kNoFile) return;
  if (!text.empty()) host::writeFile(g_file, text.data(), static_cast<int32_t>(text.size()));
  if (newline) host::writeFile(g_file, "\n", 1);
}

void ScriptOutputFile::close() {
  host::closeFile(g_file);
  // Resetting the handle makes a later write do nothing.
  g_file = host::kNoFile;
}

bool ScriptOutputFile::isOpen() { return g_file != host::kNoFile; }
