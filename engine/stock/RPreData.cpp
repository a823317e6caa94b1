// RPreData: the class-wide area table read from whole text lines, the read
// and write files, and the resolution of names inside the data directory.
#include "engine/stock/RPreData.h"

#include <cstdio>

#include "host/files.h"

namespace {

// Keeps one table of number pairs, one read handle, one write handle and one data directory, all
// shared by every RPreData. A load resolves the name, opens the file and feeds it in chunks to
// LineSplitter, which turns each finished line into the next row; levelOf then looks rows up by
// area. An object itself holds only its file name, the last existence result and whether its first
// areaLevel read must still load. Because the table is shared, a load through one object replaces
// the levels that the others report.
RPreData::Pair gTable[RPreData::kAreas];
host::FileHandle gReadFile = host::kNoFile;
host::FileHandle gWriteFile = host::kNoFile;
std::string gDataDirectory = ".";

constexpr size_t kLineKeep = 256;  // characters of a line kept; numbers never need more

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A signed decimal integer at the start of [p, end): blanks skipped, clamped
// to the 32-bit range, 0 when no digit follows.
int32_t readDecimal(const char* p, const char* end) {
  while (p < end && isBlank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    // Clamping after each digit keeps v * 10 inside 64 bits however long the number is. The limit
    // is one above INT32_MAX so that "-2147483648" survives, while "2147483648" comes down to
    // 2147483647 below.
    if (v > 0x80000000LL) v = 0x80000000LL;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}

// "first second": the text up to the first blank, then the rest of the line.
RPreData::Pair parseLine(const std::string& line) {
  const char* begin = line.data();
  const char* end = begin + line.size();
  const char* blank = begin;
  while (blank < end && !isBlank(*blank)) ++blank;
  RPreData::Pair pair;
  pair.first = readDecimal(begin, blank);
  // "12 7" gives {12, 7} and "12" gives {12, 0}. A line that starts with a blank has an empty
  // first part, so " 5 3" gives {0, 5}, an area without a level.
  pair.second = blank < end ? readDecimal(blank + 1, end) : 0;
  return pair;
}

// Splits text into lines; returns the bytes used and stores each finished
// line in the table at `line` (advanced) until the table is full.
class LineSplitter {
 public:
  bool full() const { return line_ >= RPreData::kAreas; }
  void feed(const char* text, size_t size) {
    for (size_t i = 0; i < size && !full(); ++i) {
      if (text[i] == '\n') {
        // An empty line is finished too and takes a row of zeros, which keeps line numbers and
        // areas in step.
        finish();
      } else if (text[i] != '\r' && current_.size() < kLineKeep) {
        current_ += text[i];
      }
    }
  }
  void end() {
    // Counts a last line that has no newline; after a closing newline current_ is empty and no
    // extra row is used.
    if (!current_.empty() && !full()) finish();
  }

 private:
  void finish() {
    // There is no bounds check here: both callers test full() first.
    gTable[line_++] = parseLine(current_);
    current_.clear();
  }
  std::string current_;
  int32_t line_ = 0;
};

void closeHandle(host::FileHandle& h) {
  host::closeFile(h);
  // The reset matters because readFileOpen, writeFileOpen and writePair judge by the handle's
  // value alone.
  h = host::kNoFile;
}

bool hasDrive(const std::string& name) { return name.find(':') != std::string::npos; }

bool hasParentStep(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t stop = name.find_first_of("/\\", start);
    if (stop == std::string::npos) stop = name.size();
    // Only a whole component counts: "a/../b" is refused, "a..b" and "..." pass.
    if (name.compare(start, stop - start, "..") == 0 && stop - start == 2) return true;
    start = stop + 1;
  }
  return false;
}

RObject* makePreData() {
  const std::string name = RArgList::next();
  // Mode 2 touches no file yet; the table is loaded by the first read of areaLevel.
  return new RPreData(name.c_str(), 2);
}
RClass gPreDataClass("RPreData", makePreData);

}  // namespace

RPreData::RPreData(const char* fileName, int32_t mode) : fileName_(fileName ? fileName : "") { open(mode); }

RPreData::~RPreData() { closeWrite(); }

void RPreData::registerBindings() {
  addMethod<RPreData>("checkFile", &RPreData::checkFile);
  addMethod<RPreData>("cutFile", &RPreData::cutFile);
  addProperty<RPreData>("fileExists", nullptr, &RPreData::getFileExists);
  addProperty<RPreData>("areaLevel", nullptr, &RPreData::getAreaLevel);
}

void RPreData::open(int32_t mode) {
  if (mode == 0) {
    loadTable(fileName_.c_str());
    // Cleared even when the load failed, so a later areaLevel read does not try again and finds
    // zeros.
    needsLoading_ = 0;
  } else if (mode == 1) {
    // There is a single write handle, so the previous file is closed first, even if the new name
    // is then refused.
    closeWrite();
    const std::string path = resolve(fileName_.c_str());
    if (!path.empty()) gWriteFile = host::createFile(path);
  }
}

int32_t RPreData::checkFile() {
  exists_ = fileExistsOnDisk(fileName_.c_str()) ? 1 : 0;
  return 1;
}

int32_t RPreData::cutFile() {
  // loadTable leaves its file open, and some platforms refuse to delete an open file. The table
  // keeps its rows.
  closeHandle(gReadFile);
  deleteFile(fileName_.c_str());
  return 1;
}

int32_t RPreData::getFileExists(VXWord out) {
  if (out) RMember::output(out) = std::to_string(exists_);
  return 1;
}

int32_t RPreData::getAreaLevel(VXWord out) {
  if (needsLoading_) {
    loadTable(fileName_.c_str());
    needsLoading_ = 0;
  }
  const int32_t area = RArgList::nextInt();
  if (out) RMember::output(out) = std::to_string(levelOf(area));
  return 1;
}

int32_t RPreData::loadTable(const char* name) {
  // Cleared before the name is checked, so a failed load leaves zeros and not the previous file's
  // levels.
  for (Pair& p : gTable) p = Pair{};
  closeHandle(gReadFile);  // a load never leaves the previous file open
  const std::string path = resolve(name);
  if (path.empty()) return 0;
  gReadFile = host::openRead(path);
  if (gReadFile == host::kNoFile) return 0;
  LineSplitter lines;
  char chunk[4096];
  int32_t n = 0;
  // A line may straddle two chunks; the splitter keeps the unfinished part between feeds.
  while (!lines.full() && (n = host::readFile(gReadFile, chunk, sizeof(chunk))) > 0)
    lines.feed(chunk, static_cast<size_t>(n));
  lines.end();
  return 1;
}

void RPreData::parseTable(const char* text, size_t size) {
  for (Pair& p : gTable) p = Pair{};
  LineSplitter lines;
  if (text) lines.feed(text, size);
  lines.end();
}

int32_t RPreData::levelOf(int32_t area) {
  if (area < 1 || area > kAreas) return 0;
  const Pair& p = gTable[area - 1];
  // Area 1 is row 0. A row "1 9" gives level 9, a row "0 9" gives 0, and so do areas 0 and 51.
  return p.first != 0 ? p.second : 0;
}

const RPreData::Pair& RPreData::pairAt(int32_t index) { return gTable[index]; }

void RPreData::writePair(int32_t first, int32_t second) {
  if (gWriteFile == host::kNoFile) return;
  // Two numbers of at most 11 characters, a blank, a newline and the terminator need 25 bytes.
  char line[32];
  const int n = std::snprintf(line, sizeof(line), "%d %d\n", first, second);
  host::writeFile(gWriteFile, line, n);
}

void RPreData::closeWrite() { closeHandle(gWriteFile); }

bool RPreData::fileExistsOnDisk(const char* name) {
  const std::string path = resolve(name);
  if (path.empty()) return false;
  host::FileHandle h = host::openRead(path);
  if (h == host::kNoFile) return false;
  host::closeFile(h);
  return true;
}

bool RPreData::deleteFile(const char* name) {
  const std::string path = resolve(name);
  host::FileStatus st;
  if (path.empty() || !host::statPath(path, st) || st.directory) return false;
  return host::deletePath(path);
}

bool RPreData::readFileOpen() { return gReadFile != host::kNoFile; }
bool RPreData::writeFileOpen() { return gWriteFile != host::kNoFile; }

// Never stored empty, because resolve reads the last character of the directory.
void RPreData::setDataDirectory(const std::string& dir) { gDataDirectory = dir.empty() ? "." : dir; }
const std::string& RPreData::dataDirectory() { return gDataDirectory; }

std::string RPreData::resolve(const char* name) {
  const std::string n = name ? name : "";
  if (n.empty() || n[0] == '/' || n[0] == '\\' || hasDrive(n) || hasParentStep(n)) return std::string();
  std::string dir = gDataDirectory;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + n;
}
