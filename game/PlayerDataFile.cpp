// Reading and composing the player data file.
#include "game/PlayerDataFile.h"

#include <cstdlib>

bool DataLineReader::readLine(std::string& out) {
  out.clear();
  if (pos_ >= size_) return false;
  while (pos_ < size_ && out.size() < kDataLineMax) {
    char c = static_cast<char>(data_[pos_++]);
    if (c == '\n') return true;
    out += c;
  }
  // A full line: its line feed, when it follows at once, belongs to it.
  if (pos_ < size_ && data_[pos_] == '\n') ++pos_;
  return true;
}

DataFileGlobals readDataFileGlobals(const uint8_t* data, size_t size) {
  DataFileGlobals g;
  g.playersStart = size;
  DataLineReader in(data, size);
  std::string line, value;
  if (!in.readLine(line) || line != "Version" || in.atEnd()) return g;
  if (!in.readLine(line) || std::atoi(line.c_str()) < kDataFileVersion) return g;
  g.recognised = true;
  while (in.readLine(line)) {
    if (line == "GLOBAL_END") {
      g.playersStart = in.position();
      return g;
    }
    if (!in.readLine(value)) break;
    g.values.emplace_back(line, value);
  }
  g.playersStart = size;
  return g;
}

namespace {

void putLine(std::vector<uint8_t>& out, const std::string& text) {
  // A value is limited to one line of the file.
  std::string t = text.substr(0, kDataLineMax);
  for (char& c : t)
    if (c == '\n') c = ' ';
  out.insert(out.end(), t.begin(), t.end());
  out.push_back('\n');
}

}  // namespace

std::vector<uint8_t> composeDataFile(const std::vector<NameValue>& persistentGlobals,
                                     const std::vector<uint8_t>* oldFile) {
  std::vector<uint8_t> out;
  putLine(out, "Version");
  putLine(out, std::to_string(kDataFileVersion));
  for (const NameValue& nv : persistentGlobals) {
    putLine(out, nv.first);
    putLine(out, nv.second);
  }
  putLine(out, "GLOBAL_END");
  if (oldFile && !oldFile->empty()) {
    DataFileGlobals old = readDataFileGlobals(oldFile->data(), oldFile->size());
    if (old.recognised && old.playersStart < oldFile->size())
      out.insert(out.end(), oldFile->begin() + static_cast<std::ptrdiff_t>(old.playersStart), oldFile->end());
  }
  return out;
}
