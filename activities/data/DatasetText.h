// DatasetText: the reader of dataset texts (word lists, questions and the
// like that an activity works through) and the field filters that split
// their lines. A text is a sequence of levels, each a sequence of datasets,
// each a sequence of lines; keyword lines set the markers and the filters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The no-parse filter: every line is one field, and every field reads "".
class DatasetFilter {
 public:
  virtual ~DatasetFilter() = default;
  // The index-th field (from 1) of the line.
  virtual std::string field(const std::string& line, int32_t index) const;
  virtual int32_t numFields(const std::string& line) const;
};

// Splits a line at separator characters. When the separator text holds a
// space, white space (space, tab, CR, LF, VT, FF) separates too and the
// separators are the other characters; otherwise the separators are the
// whole text. A field is a maximal run of other characters.
class DatasetParseFilter final : public DatasetFilter {
 public:
  static constexpr size_t kFieldKeep = 79;  // characters a field reads as

  explicit DatasetParseFilter(const std::string& separators);
  // The field cut to kFieldKeep characters; "" when the line has fewer fields.
  std::string field(const std::string& line, int32_t index) const override;
  int32_t numFields(const std::string& line) const override;

  bool splitsAtWhiteSpace() const { return whiteSpace_; }
  const std::string& separators() const { return separators_; }

 private:
  bool separates(unsigned char c) const;
  std::string separators_;
  bool whiteSpace_ = false;
};

struct DatasetLevel {
  std::vector<std::vector<std::string>> datasets;  // each a list of lines
  int32_t current = 0;                             // 0-based
};

struct DatasetContent {
  std::vector<DatasetLevel> levels;
  // One filter per line position: line n of every dataset uses filters[n-1]
  // (positions that keep the default filter share it).
  std::vector<std::shared_ptr<const DatasetFilter>> filters;
};

// What a dataset text holds. The text ends at its first zero byte; lines end
// at CR or LF (runs of them, so there are no empty lines) and keep at most
// kLineKeep characters; markers keep
// kMarkerKeep, filter texts kFilterKeep. The markers and the default filter
// start afresh for every text and apply from their line on; a keyword line
// without "=" changes nothing. Everything behind the last level line is
// ignored; a text without a level line holds nothing.
struct DatasetText {
  static constexpr size_t kLineKeep = 1023;
  static constexpr size_t kMarkerKeep = 79;
  static constexpr size_t kFilterKeep = 91;

  static DatasetContent read(const uint8_t* bytes, size_t size);
  // The filter a filter text stands for: "parse" with the separators between
  // its first and last double quote (white space when it has fewer than
  // two), or the no-parse filter.
  static std::shared_ptr<const DatasetFilter> filterFor(bool parse, const std::string& text);
};
