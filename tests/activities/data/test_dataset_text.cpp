// Dataset texts: levels, datasets and lines; the keyword lines and the
// markers as they change; the field filters; the limits of lines, markers
// and filter texts; the texts whose markers change between lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/data/DatasetText.h"

namespace {

// The length travels with the pointer, so a zero byte inside the string reaches the reader;
// AZeroByteEndsTheText relies on this.
DatasetContent readText(const std::string& text) {
  return DatasetText::read(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Levels as "[line|line][line] / [..]": datasets in brackets, levels
// separated by " / ".
std::string shape(const DatasetContent& c) {
  // An empty dataset shows as "[]" and an empty last level as a trailing " / ". A content without
  // levels and one with a single empty level both give "", so the two can't be told apart here.
  std::string out;
  for (size_t l = 0; l < c.levels.size(); ++l) {
    if (l) out += " / ";
    for (const auto& d : c.levels[l].datasets) {
      out += "[";
      for (size_t i = 0; i < d.size(); ++i) out += (i ? "|" : "") + d[i];
      out += "]";
    }
  }
  return out;
}

// The fields of a line through the filter of its position (1-based), as
// "count: a,b,c".
std::string fields(const DatasetContent& c, size_t position, const std::string& line) {
  // at() throws for a position past the filters, and for 0 as well, since the unsigned subtraction
  // wraps. The text read must therefore have a line at that position.
  const DatasetFilter& f = *c.filters.at(position - 1);
  const int32_t n = f.numFields(line);
  std::string out = std::to_string(n) + ":";
  // The space comes with the first field: no fields give "3:"-style text without it, as in "0:",
  // while one field that reads empty gives "1: ".
  for (int32_t i = 1; i <= n; ++i) out += (i > 1 ? "," : " ") + f.field(line, i);
  return out;
}

std::string withEnds(std::string text, const std::string& end) {
  std::string out;
  // Each newline is replaced by the whole of end, so "\n\n" puts a blank line after every line of
  // the text.
  for (char ch : text) out += ch == '\n' ? end : std::string(1, ch);
  return out;
}

const char* kAnimals =
    "comment=#\n# animals\ndefaultFilter=parse \",\"\nlineFilter 2 parse \" \"\n"
    "red,green,blue\nbig cat\n&\none,two\n&\n&&\n";
// Without filter lines the fields split at white space.
const char* kSevenLines = "comment=#\n# words\nCAT DOG\n&\nBIRD\n&\n&&\n";

TEST(DatasetText, LevelsDatasetsAndFiltersOfTheExamples) {
  const DatasetContent animals = readText(kAnimals);
  EXPECT_EQ(shape(animals), "[red,green,blue|big cat][one,two]");
  // Two filters for the two line positions of the longer dataset; keyword and comment lines take
  // no position.
  ASSERT_EQ(animals.filters.size(), 2u);
  EXPECT_EQ(fields(animals, 1, "red,green,blue"), "3: red,green,blue");
  EXPECT_EQ(fields(animals, 2, "big cat"), "2: big,cat");
  // The second dataset's first line goes through the same comma filter as the first dataset's.
  EXPECT_EQ(fields(animals, 1, "one,two"), "2: one,two");

  const DatasetContent seven = readText(kSevenLines);
  EXPECT_EQ(shape(seven), "[CAT DOG][BIRD]");
  EXPECT_EQ(fields(seven, 1, "CAT DOG"), "2: CAT,DOG");
}

TEST(DatasetText, LineEndsAndBlankLinesGiveTheSameDatasets) {
  // The last two ends add blank lines. Were these kept as data, they would show up as empty
  // entries between the bars and shift the filter positions.
  for (const char* end : {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n\n"}) {
    EXPECT_EQ(shape(readText(withEnds(kAnimals, end))), "[red,green,blue|big cat][one,two]") << "ends " << end;
    EXPECT_EQ(shape(readText(withEnds(kSevenLines, end))), "[CAT DOG][BIRD]") << "ends " << end;
  }
}

TEST(DatasetText, StructureOfLevelsAndDatasets) {
  // A marker applies from its keyword line on: in "a;b, comment=#, a;b" the first line is dropped
  // under the starting ";" and the second is kept, giving "[a;b]". Lines not closed by a dataset
  // line before the level line are lost, so "a, &, b, &&" gives "[a]".
  struct Case {
    const char* name;
    const char* text;
    const char* shape;
  } cases[] = {
      {"no level line holds nothing", "a\n&\nb\n&\n", ""},
      {"empty", "", ""},
      {"lines behind the last dataset line of a level", "a\n&\nb\n&&\n", "[a]"},
      {"everything behind the last level line", "a\n&\n&&\nb\n&\n", "[a]"},
      {"a level line twice gives an empty level", "a\n&\n&&\n&&\n", "[a] / "},
      {"dataset lines in a row give empty datasets", "&\n&\na\n&\n&&\n", "[][][a]"},
      {"\";\" anywhere is a comment", "a;b\nc\n&\n&&\n", "[c]"},
      {"\"&&\" ends a level, not a dataset", "a\n&\nb&&c\n", "[a]"},
      {"markers set by keyword lines", "endOfDataset=--\nendOfLevel===\na & b\n--\n==\n", "[a & b]"},
      {"a marker changed after a line holding it", "a;b\ncomment=#\na;b\n&\n&&\n", "[a;b]"},
      {"a marker changed between datasets", "a\n&\nendOfDataset=+\nb & c\n+\n&&\n", "[a][b & c]"},
      {"keywords without \"=\" change nothing", "Write a comment\nno endOfLevel here\nx;y\nz\n&\n&&\n", "[z]"},
      {"keywords come before markers", "lineFilter 1 parse \",\" & ;\na\n&\n&&\n", "[a]"},
      {"an empty marker matches no line", "comment=\na\n&\n&&\n", "[a]"},
  };
  for (const Case& c : cases) EXPECT_EQ(shape(readText(c.text)), c.shape) << c.name;
}

TEST(DatasetText, FiltersOfLinePositions) {
  // The line is handed straight to the filter and need not occur in the text. Fields are joined by
  // commas, so expected values need care: "2: red, green" is "red" and " green" with its space
  // kept, and "2: a,b,c" is "a,b" and "c".
  struct Case {
    const char* name;
    const char* text;   // its first dataset's lines are "a line" and "two parts"
    size_t position;
    const char* line;
    const char* fields;
  } cases[] = {
      {"default: white space", "x\n&\n&&\n", 1, "CAT DOG\tBIRD", "3: CAT,DOG,BIRD"},
      {"default: runs of white space are one gap", "x\n&\n&&\n", 1, "  CAT \t DOG  ", "2: CAT,DOG"},
      {"commas only", "lineFilter 2 parse \",\"\nx\ny\n&\n&&\n", 2, "red, green", "2: red, green"},
      {"a space among separators also splits at white space", "lineFilter 1 parse \" ,\"\nx\n&\n&&\n", 1,
       "a,b c\td", "4: a,b,c,d"},
      {"between the first and the last quote", "lineFilter 1 parse \"a\"b\"\nx\n&\n&&\n", 1, "1a2\"3b4", "4: 1,2,3,4"},
      {"fewer than two quotes: white space", "lineFilter 1 parse \",\nx\n&\n&&\n", 1, "a,b c", "2: a,b,c"},
      {"no quotes: white space", "lineFilter 1 parse\nx\n&\n&&\n", 1, "a,b c", "2: a,b,c"},
      {"empty separators: the whole line", "lineFilter 1 parse \"\"\nx\n&\n&&\n", 1, "a b,c", "1: a b,c"},
      {"another word: no parsing", "lineFilter 1 none\nx\n&\n&&\n", 1, "CAT DOG", "1: "},
      {"default without parse", "defaultFilter=plain\nx\ny\n&\n&&\n", 2, "CAT DOG", "1: "},
      {"the default with its separators", "defaultFilter=parse \";\"\nx\ny\n&\n&&\n", 2, "a;b c", "2: a,b c"},
      {"the last filter line of a position wins", "lineFilter 1 none\nlineFilter 1 parse \",\"\nx\n&\n&&\n", 1,
       "a,b", "2: a,b"},
      {"filter lines of other positions are ignored", "lineFilter 2 none\nlineFilter 0 none\nlineFilter -1 none\nx\n&\n&&\n",
       1, "a b", "2: a,b"},
      {"filter lines behind the last level line are ignored", "x\n&\n&&\nlineFilter 1 none\n", 1, "a b", "2: a,b"},
      {"the pattern needs the keyword first", "  lineFilter 1 none\nx\n&\n&&\n", 1, "a b", "2: a,b"},
      {"a filter line without a number changes nothing", "lineFilter x none\nx\n&\n&&\n", 1, "a b", "2: a,b"},
      {"a position past 32 bits is out of range", "lineFilter 99999999999 none\nlineFilter -99999999999 none\nx\n&\n&&\n",
       1, "a b", "2: a,b"},
  };
  for (const Case& c : cases) EXPECT_EQ(fields(readText(c.text), c.position, c.line), c.fields) << c.name;
}

TEST(DatasetText, FieldsOutsideTheLineReadEmpty) {
  const DatasetParseFilter f(" ");
  EXPECT_EQ(f.field("a b", 0), "");
  EXPECT_EQ(f.field("a b", 3), "");
  EXPECT_EQ(f.field("a b", -1), "");
  EXPECT_EQ(f.numFields(""), 0);
  EXPECT_EQ(f.numFields("   "), 0);
  EXPECT_EQ(f.field("   ", 1), "");
  // The plain filter does no parsing: it counts one field even for an empty line, yet that field
  // reads empty.
  const DatasetFilter plain;
  EXPECT_EQ(plain.numFields(""), 1);
  EXPECT_EQ(plain.field("a b", 1), "");
}

TEST(DatasetText, LinesMarkersAndFilterTextsAreCut) {
  // A line keeps 1023 characters.
  const std::string longLine(1100, 'a');
  DatasetContent c = readText(longLine + "\n&\n&&\n");
  ASSERT_EQ(c.levels.size(), 1u);
  EXPECT_EQ(c.levels[0].datasets[0][0], std::string(1023, 'a'));
  // A field reads as its first 79 characters.
  EXPECT_EQ(DatasetParseFilter(" ").field(std::string(100, 'f') + " g", 1), std::string(79, 'f'));
  // A marker keeps 79: the line holding those 79 characters is a comment.
  const std::string marker(100, 'm');
  // The line of 79 holds the cut marker and is dropped, while the line of 78 is too short to hold
  // it and stays. With all 100 characters kept, both lines would be data.
  c = readText("comment=" + marker + "\n" + std::string(79, 'm') + "\n" + std::string(78, 'm') + "\n&\n&&\n");
  EXPECT_EQ(shape(c), "[" + std::string(78, 'm') + "]");
  // A filter text keeps 91: a closing quote past that is cut off, which
  // leaves white space splitting.
  const std::string fits = "defaultFilter=parse \"" + std::string(80, ',') + "\"\n";   // 88 characters
  // The 91 characters kept are "parse", a space, the opening quote and 84 commas. Only one quote
  // is left, so the commas no longer count as separators.
  const std::string cut = "defaultFilter=parse \"" + std::string(88, ',') + "\"\n";    // 96 characters
  EXPECT_EQ(fields(readText(fits + "x\n&\n&&\n"), 1, "a,b c"), "2: a,b c");
  EXPECT_EQ(fields(readText(cut + "x\n&\n&&\n"), 1, "a,b c"), "2: a,b,c");
}

// A zero byte ends the text (resources are padded with them); other control
// bytes are characters like any other.
TEST(DatasetText, AZeroByteEndsTheText) {
  const char raw[] = "x\v\x01\n&\n&&\n\0y\n&\n&&\n";
  // The explicit size keeps what follows the inner zero byte, where building from the pointer
  // alone would stop; the 1 taken off is the literal's own terminator.
  const std::string text(raw, sizeof raw - 1);
  // Reading past the zero byte would add a second level, " / [y]".
  EXPECT_EQ(shape(readText(text)), "[x\v\x01]");
  EXPECT_TRUE(DatasetText::read(nullptr, 5).levels.empty());
}

}  // namespace
