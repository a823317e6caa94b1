// The player data file "KESTRL.DAT": lines ended by a line feed, "Version",
// "5", name/value line pairs of the persistent globals, "GLOBAL_END", then
// the player records (a binary block, name/value line pairs, "PLAYER_END").
// Reading and composing work on bytes in memory; the world port does the
// file access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int32_t kDataFileVersion = 5;
constexpr size_t kDataLineMax = 1023;
constexpr size_t kPlayerBlockSize = 1528;  // the binary block of a player record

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

struct DataFileGlobals {
  bool recognised = false;        // "Version" then a format number of 5 or more
  std::vector<NameValue> values;  // in file order
  // Where the player records begin (just after the "GLOBAL_END" line), or
  // the size of the data when that line is missing.
  size_t playersStart = 0;
  // Why the file cannot be read as a whole (CR LF line ends, a damaged
  // header or "GLOBAL_END" line, a format number other than 5, an over-long
  // line, a cut player record); empty when every part is as written. Such a
  // file must be copied aside before anything replaces it.
  std::string damage;
};

// The globals part of a data file, and whether the whole file is sound. An
// unrecognised file has no values and no players (playersStart is its size).
// An empty file is unrecognised but not damaged: there is nothing to keep.
DataFileGlobals readDataFileGlobals(const uint8_t* data, size_t size);

// A new file: the header, the persistent globals and "GLOBAL_END", then the
// player records of the old file (when there is one that is recognised)
// exactly as they were.
std::vector<uint8_t> composeDataFile(const std::vector<NameValue>& persistentGlobals,
                                     const std::vector<uint8_t>* oldFile);
