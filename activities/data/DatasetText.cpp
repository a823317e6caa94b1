// DatasetText: the filters, and the one pass that reads a dataset text into
// levels, datasets and lines while the keyword lines change the markers.
#include "activities/data/DatasetText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The white space that splits fields and that the filter-line pattern skips.
bool isWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Whether the line holds the text. An empty marker matches no line: a text
// that sets one to nothing ("comment=") would otherwise turn every later line
// into a comment or a dataset end.
bool holds(const std::string& line, const std::string& text) {
  return !text.empty() && line.find(text) != std::string::npos;
}

// The text behind the first "=", cut to keep characters; false without "=".
bool behindEquals(const std::string& line, size_t keep, std::string& out) {
  const size_t at = line.find('=');
  if (at == std::string::npos) return false;
  out = line.substr(at + 1, keep);
  return true;
}

// "lineFilter N WORD ...": the position, whether the word is "parse", and the
// text behind the word.
struct FilterLine {
  int32_t position = 0;
  bool parse = false;
  std::string text;
};

// Reads the line with the pattern "lineFilter %d %s": the keyword at the
// start, a signed number, then a word (none reads as a word that is not
// "parse"). False when no number reads.
bool readFilterLine(const std::string& line, FilterLine& out) {
  static const std::string kKeyword = "lineFilter";
  if (line.compare(0, kKeyword.size(), kKeyword) != 0) return false;
  size_t p = kKeyword.size();
  const size_t n = line.size();
  auto skipWhite = [&] {
    while (p < n && isWhite(static_cast<unsigned char>(line[p]))) ++p;
  };
  skipWhite();
  bool negative = false;
  if (p < n && (line[p] == '-' || line[p] == '+')) negative = line[p++] == '-';
  if (p >= n || line[p] < '0' || line[p] > '9') return false;
  int64_t v = 0;
  for (; p < n && line[p] >= '0' && line[p] <= '9'; ++p) v = std::min<int64_t>(v * 10 + (line[p] - '0'), INT32_MAX);
  out.position = static_cast<int32_t>(negative ? -v : v);
  skipWhite();
  const size_t word = p;
  while (p < n && !isWhite(static_cast<unsigned char>(line[p]))) ++p;
  out.parse = line.compare(word, p - word, "parse") == 0 && p - word == 5;
  out.text = line.substr(p, DatasetText::kFilterKeep);
  return true;
}

// Calls take(line) for every line of the bytes: runs of CR and LF end a line,
// and a line keeps its first kLineKeep characters. The text ends at its first
// zero byte (resources are padded with them).
template <class F>
void forEachLine(const uint8_t* bytes, size_t size, F&& take) {
  if (const void* zero = std::memchr(bytes, 0, size)) size = static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes);
  size_t i = 0;
  while (i < size) {
    while (i < size && (bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    const size_t start = i;
    while (i < size && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    if (i > start) {
      const size_t keep = std::min(i - start, DatasetText::kLineKeep);
      take(std::string(reinterpret_cast<const char*>(bytes) + start, keep));
    }
  }
}

// The markers and filters while a text is read.
struct Reader {
  std::string comment = ";", datasetEnd = "&", levelEnd = "&&", defaultFilter = "parse \" \"";
  std::vector<std::string> lines;                      // of the dataset being read
  std::vector<std::vector<std::string>> datasets;      // of the level being read
  std::vector<FilterLine> pending;                     // filter lines since the last level line
  std::vector<FilterLine> filterLines;                 // those before it
  std::string levelDefault = defaultFilter;            // the default filter at the last level line
  DatasetContent out;

  void take(const std::string& line) {
    std::string text;
    if (holds(line, "comment")) {
      if (behindEquals(line, DatasetText::kMarkerKeep, text)) comment = text;
    } else if (holds(line, "endOfDataset")) {
      if (behindEquals(line, DatasetText::kMarkerKeep, text)) datasetEnd = text;
    } else if (holds(line, "endOfLevel")) {
      if (behindEquals(line, DatasetText::kMarkerKeep, text)) levelEnd = text;
    } else if (holds(line, "defaultFilter")) {
      if (behindEquals(line, DatasetText::kFilterKeep, text)) defaultFilter = text;
    } else if (holds(line, "lineFilter")) {
      FilterLine f;
      if (readFilterLine(line, f)) pending.push_back(std::move(f));
    } else if (holds(line, comment)) {
      // a comment
    } else if (holds(line, levelEnd)) {
      endLevel();
    } else if (holds(line, datasetEnd)) {
      datasets.push_back(std::move(lines));
      lines.clear();
    } else {
      lines.push_back(line);
    }
  }

  // Lines behind the level's last dataset line belong to no dataset.
  void endLevel() {
    DatasetLevel level;
    level.datasets = std::move(datasets);
    out.levels.push_back(std::move(level));
    datasets.clear();
    lines.clear();
    filterLines.insert(filterLines.end(), pending.begin(), pending.end());
    pending.clear();
    levelDefault = defaultFilter;
  }

  void makeFilters() {
    size_t count = 0;
    for (const DatasetLevel& l : out.levels)
      for (const auto& d : l.datasets) count = std::max(count, d.size());
    const bool parse = levelDefault.find("parse") != std::string::npos;
    out.filters.assign(count, DatasetText::filterFor(parse, levelDefault));
    for (const FilterLine& f : filterLines)
      if (f.position >= 1 && static_cast<size_t>(f.position) <= count)
        out.filters[static_cast<size_t>(f.position) - 1] = DatasetText::filterFor(f.parse, f.text);
  }
};

}  // namespace

std::string DatasetFilter::field(const std::string&, int32_t) const { return ""; }
int32_t DatasetFilter::numFields(const std::string&) const { return 1; }

DatasetParseFilter::DatasetParseFilter(const std::string& separators) {
  whiteSpace_ = separators.find(' ') != std::string::npos;
  for (char c : separators)
    if (!whiteSpace_ || c != ' ') separators_ += c;
}

bool DatasetParseFilter::separates(unsigned char c) const {
  return (whiteSpace_ && isWhite(c)) || separators_.find(static_cast<char>(c)) != std::string::npos;
}

int32_t DatasetParseFilter::numFields(const std::string& line) const {
  int32_t n = 0;
  bool inField = false;
  for (char c : line) {
    const bool sep = separates(static_cast<unsigned char>(c));
    if (!sep && !inField) ++n;
    inField = !sep;
  }
  return n;
}

std::string DatasetParseFilter::field(const std::string& line, int32_t index) const {
  if (index < 1) return "";
  int32_t n = 0;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separates(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !separates(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start && ++n == index) return line.substr(start, std::min(i - start, kFieldKeep));
  }
  return "";
}

std::shared_ptr<const DatasetFilter> DatasetText::filterFor(bool parse, const std::string& text) {
  if (!parse) return std::make_shared<DatasetFilter>();
  const size_t first = text.find('"'), last = text.rfind('"');
  if (first == std::string::npos || first == last) return std::make_shared<DatasetParseFilter>(" ");
  return std::make_shared<DatasetParseFilter>(text.substr(first + 1, last - first - 1));
}

DatasetContent DatasetText::read(const uint8_t* bytes, size_t size) {
  Reader r;
  if (bytes) forEachLine(bytes, size, [&r](const std::string& line) { r.take(line); });
  r.makeFilters();
  return std::move(r.out);
}
