// The player data file "KESTRL.DAT": lines ended by a line feed, "Version",
// "5", name/value line pairs of the persistent globals, "GLOBAL_END", then
// the player records (a binary block, name/value line pairs, "PLAYER_END").
// Reading and composing work on bytes in memory; the world port does the
// file access and keeps the players.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/PlayerBlock.h"

constexpr int32_t kDataFileVersion = 5;
constexpr size_t kDataLineMax = 1023;

// Reads lines as the data file's reader does: at most 1023 characters a
// line (a longer line comes back in pieces), one trailing line feed removed,
// a carriage return kept as part of the text.
class DataLineReader {
 public:
  DataLineReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // False at the end of the data (nothing was read).
  bool readLine(std::string& out);
  // The last line read was longer than a line may be (it came in pieces).
  bool lineWasCut() const { return cut_; }
  // Passes n bytes; false when fewer are left (then at the end).
  bool skip(size_t n);
  bool atEnd() const { return pos_ >= size_; }
  size_t position() const { return pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool cut_ = false;
};

using NameValue = std::pair<std::string, std::string>;

// One player record of the file.
struct DataFileRecord {
  std::string name;            // the value of its first "playerName" line
  std::vector<uint8_t> block;  // kPlayerBlockSize bytes
  std::vector<NameValue> pairs;  // in file order, "playerName" among them
};

struct DataFileContents {
  bool recognised = false;         // "Version" then a format number of 5 or more
  std::vector<NameValue> globals;  // in file order
  // The records with a whole block and a "playerName" line, in file order;
  // a record cut in its lines keeps the pairs read.
  std::vector<DataFileRecord> players;
  // Where the player records begin (just after the "GLOBAL_END" line), or
  // the size of the data when that line is missing.
  size_t playersStart = 0;
  // Why the file cannot be read as a whole (CR LF line ends, a damaged
  // header or "GLOBAL_END" line, a format number other than 5, an over-long
  // line, a cut player record, one without "PLAYER_END" or "playerName",
  // bytes after the last record); empty when every part is as written. Such
  // a file must be copied aside before anything replaces it.
  std::string damage;
};

// The whole file. An unrecognised file has no globals and no players
// (playersStart is its size). An empty file is unrecognised but not
// damaged: there is nothing to keep.
DataFileContents parseDataFile(const uint8_t* data, size_t size);

// A file of those globals and players: every line cut at 1023 bytes, a line
// feed in a value written as a space.
std::vector<uint8_t> composeDataFile(const std::vector<NameValue>& globals,
                                     const std::vector<DataFileRecord>& players);
