// Reading and composing the player data file.
#include "game/PlayerDataFile.h"

#include <cstdlib>
#include <string_view>

bool DataLineReader::readLine(std::string& out) {
  out.clear();
  cut_ = false;
  if (pos_ >= size_) return false;
  while (pos_ < size_ && out.size() < kDataLineMax) {
    char c = static_cast<char>(data_[pos_++]);
    if (c == '\n') return true;
    out += c;
  }
  // A full line: its line feed, when it follows at once, belongs to it.
  if (pos_ < size_ && data_[pos_] == '\n') ++pos_;
  else cut_ = pos_ < size_;
  return true;
}

bool DataLineReader::skip(size_t n) {
  bool whole = size_ - pos_ >= n;
  pos_ = whole ? pos_ + n : size_;
  return whole;
}

namespace {

const char kCrLf[] = "it has CR LF line ends";
const char kLongLine[] = "a line is longer than 1023 characters";

// A line as a message may quote it: short, control characters as "?".
std::string quoted(const std::string& line) {
  std::string out = line.substr(0, 20);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return "\"" + out + (line.size() > 20 ? "...\"" : "\"");
}

std::string formatDamage(const std::string& line) { return "its format number " + quoted(line) + " is not 5"; }

// The player records from the reader's position to the end. The first
// damage found is noted; the records that are whole enough are listed.
void readPlayers(DataLineReader& in, const uint8_t* data, DataFileContents& c) {
  auto note = [&](const char* damage) {
    if (c.damage.empty()) c.damage = damage;
  };
  std::string name, value;
  while (!in.atEnd()) {
    size_t at = in.position();
    if (!in.skip(kPlayerBlockSize)) return note("a player record is cut short");
    DataFileRecord r;
    r.block.assign(data + at, data + at + kPlayerBlockSize);
    bool ended = false, named = false, crLf = false;
    while (!ended && in.readLine(name)) {
      if (in.lineWasCut()) note(kLongLine);
      crLf = crLf || name == "PLAYER_END\r";
      ended = name == "PLAYER_END";
      if (ended || !in.readLine(value)) break;
      if (in.lineWasCut()) note(kLongLine);
      if (name == "playerName" && !named) {
        r.name = value;
        named = true;
      }
      r.pairs.emplace_back(name, value);
    }
    if (!ended) note(crLf ? kCrLf : "a player record has no \"PLAYER_END\" line");
    if (!named) note("a player record has no \"playerName\" line");
    else c.players.push_back(std::move(r));
  }
}

}  // namespace

DataFileContents parseDataFile(const uint8_t* data, size_t size) {
  DataFileContents g;
  g.playersStart = size;
  if (size == 0) return g;
  DataLineReader in(data, size);
  std::string line, value;
  in.readLine(line);
  if (line != "Version" || in.atEnd()) {
    g.damage = line == "Version\r" ? kCrLf
               : line == "Version" ? "it ends after its first line"
                                   : "its first line is not \"Version\"";
    return g;
  }
  in.readLine(line);
  // Any number from 5 on is read (strtol saturates, so a huge one is too);
  // only "5" is the format this program writes.
  if (std::strtol(line.c_str(), nullptr, 10) < kDataFileVersion) {
    g.damage = formatDamage(line);
    return g;
  }
  g.recognised = true;
  if (line != std::to_string(kDataFileVersion)) g.damage = formatDamage(line);
  size_t firstCut = size;  // where the first line read in pieces ends
  auto noteCut = [&] {
    if (in.lineWasCut() && firstCut == size) firstCut = in.position();
  };
  while (in.readLine(line)) {
    noteCut();
    if (line == "GLOBAL_END") {
      g.playersStart = in.position();
      if (g.damage.empty() && firstCut < size) g.damage = kLongLine;
      readPlayers(in, data, g);
      return g;
    }
    if (!in.readLine(value)) break;
    noteCut();
    g.globals.emplace_back(line, value);
  }
  g.playersStart = size;
  if (g.damage.empty()) {
    // The line may be there but out of step: after a line read in pieces or
    // a name without its value.
    std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t end = all.find("\nGLOBAL_END\n");
    if (end == std::string_view::npos && all.ends_with("\nGLOBAL_END")) end = size - 11;
    g.damage = end == std::string_view::npos ? "it has no \"GLOBAL_END\" line"
               : firstCut <= end             ? kLongLine
                                             : "its \"GLOBAL_END\" line is out of step";
  }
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

std::vector<uint8_t> composeDataFile(const std::vector<NameValue>& globals,
                                     const std::vector<DataFileRecord>& players) {
  std::vector<uint8_t> out;
  auto putPairs = [&](const std::vector<NameValue>& pairs) {
    for (const NameValue& nv : pairs) {
      putLine(out, nv.first);
      putLine(out, nv.second);
    }
  };
  putLine(out, "Version");
  putLine(out, std::to_string(kDataFileVersion));
  putPairs(globals);
  putLine(out, "GLOBAL_END");
  for (const DataFileRecord& r : players) {
    std::vector<uint8_t> block = r.block;
    block.resize(kPlayerBlockSize);
    out.insert(out.end(), block.begin(), block.end());
    putPairs(r.pairs);
    putLine(out, "PLAYER_END");
  }
  return out;
}
