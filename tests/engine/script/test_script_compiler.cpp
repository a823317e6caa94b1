// The script compiler: statement forms, records, includes, errors and limits.
#include <gtest/gtest.h>

#include "engine/script/VXScriptCompiler.h"
#include "script_fixture.h"

namespace {

class CompilerTest : public ScriptTest {
 protected:
  // Compiles `text` (with "\n" as CR) as "Main.mps"; the interpreter keeps the result.
  bool compile(const std::string& text) {
    // Each compile gets a new interpreter and an empty alert list, so the first and last alerts
    // belong to this text. Nothing is run here; the tests look at what compiling alone leaves
    // behind.
    delete script;
    script = new VXScript(nullptr, nullptr, &files);
    alerts.clear();
    return script->loadBytes("Main.mps", cr(text)) != 0;
  }
  std::vector<int32_t> types() const {
    std::vector<int32_t> t;
    for (const VXScriptRecord& r : script->program().records) t.push_back(r.type);
    return t;
  }
  std::string entryText(const char* name) {
    VXScriptValue* v = table().at(table().findExact(name, -1));
    return v ? v->textOf() : "<none>";
  }
};

TEST_F(CompilerTest, StatementFormsMakeTheirRecords) {
  struct Case {
    const char* text;
    std::vector<int32_t> records;
  };
  // Each list ends with the end record 0. Keywords are matched by case, so "IF" becomes a command,
  // 21. An array initialiser leaves no record at all. With an else, the 11 after the first branch
  // jumps over the second one.
  const Case cases[] = {
      {"x=5", {18, 0}},
      {"x = 5", {21, 0}},  // a space before "=" makes a command named x
      {"iffy a", {21, 0}},
      {"IF a\nsay b", {21, 14, 0}},
      {"; a comment\n\n   \nsay a", {14, 0}},
      {"if a\nsay b", {12, 10, 14, 13, 0}},
      {"if a\nsay b\nelse\nsay c", {12, 10, 14, 11, 13, 14, 0}},
      {"for i 1 3\n[\nsay i\nbreak\ncontinue\n]", {8, 9, 10, 14, 11, 11, 11, 0}},
      {"procedure p a\n[\nsay a\n]\ncall p 1", {7, 14, 15, 6, 0}},
      {"x=[4 5 6", {0}},
      {"y=&x", {18, 0}},
      {"say a\n]\nsay b", {14, 0}},  // a "]" outside any group ends the script
      {"[\nif a\n]\nsay b", {12, 10, 13, 14, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(compile(c.text)) << c.text;
    EXPECT_EQ(types(), c.records) << c.text;
    std::string why;
    // Also checks each program as a whole: validate is given the table size, and its reason is
    // shown on failure.
    EXPECT_TRUE(script->program().validate(table().count(), why)) << c.text << ": " << why;
  }
}

TEST_F(CompilerTest, JumpsAreResolved) {
  ASSERT_TRUE(compile("for i 1 3\n[\nif i\nbreak\ncontinue\n]\nsay done"));
  const auto& r = script->program().records;
  // 0:8 1:9 2:10 3:12 4:10 5:11(break) 6:13 7:11(continue) 8:11(loop) 9:14 10:0
  EXPECT_EQ(r[2].argument, 9);
  // A false if goes past its end record 6 to the continue at 7.
  EXPECT_EQ(r[4].argument, 7);
  // Break goes to 9, the first record behind the loop, where a failed loop test goes as well.
  EXPECT_EQ(r[5].argument, 9);
  // Continue and the loop's own last jump both return to the test at 1, not to the loop start at
  // 0, which would begin the loop again.
  EXPECT_EQ(r[7].argument, 1);
  EXPECT_EQ(r[8].argument, 1);
}

TEST_F(CompilerTest, ProcedureNameReadsItsRecord) {
  ASSERT_TRUE(compile("say a\nprocedure p\n[\n]"));
  // The entry of a procedure holds "+" and its record index; the say is record 0, so p is at 1.
  EXPECT_EQ(entryText("p"), "+1");
}

TEST_F(CompilerTest, ArrayInitialiserFillsElementsAtCompileTime) {
  ASSERT_TRUE(compile("x=[4 \"a b\" 6]"));
  // No pass has run, yet the elements are there. They count from 1.
  EXPECT_EQ(entryText("x.1"), "4");
  EXPECT_EQ(entryText("x.2"), "a b");
  EXPECT_EQ(entryText("x.3"), "6]");  // a glued character stays with the last element
}

TEST_F(CompilerTest, ErrorsStopWithCodeAndLine) {
  struct Case {
    const char* text;
    int32_t code;
    const char* alert;  // the last alert
  };
  const Case cases[] = {
      {"say a\n\n\n\n\n\nsay (b", kCompileUnbalanced, "7: say (b"},
      {"say a+-b", kCompileEmptyPart, "1: say a+-b"},
      {"say \"abc", kCompileUnquote, "1: say \"abc"},
      {"=5", kCompileLength, "1: =5"},
      {"break", kCompileMisplaced, "1: break"},
      {"continue", kCompileMisplaced, "1: continue"},
      {"for i 1 2\n[\nprocedure p\n[\nbreak\n]\n]", kCompileMisplaced, "5: break"},
      {"else\nsay a", kCompileMisplaced, "1: else"},
      {"if a\nsay b\nsay c\nelse\nsay d", kCompileMisplaced, "4: else"},
      {"if a\nsay b\nelse\nsay c\nelse\nsay d", kCompileMisplaced, "5: else"},
      {"say a\nif a", kCompileUnclosed, "2: if a"},
      {"[\nsay a", kCompileUnclosed, "2: say a"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(compile(c.text)) << c.text;
    EXPECT_EQ(script->compileError(), c.code) << c.text;
    ASSERT_FALSE(alerts.empty()) << c.text;
    EXPECT_EQ(alerts.back(), c.alert) << c.text;
    // A failed compile leaves no records, so no half-finished program can run.
    EXPECT_TRUE(script->program().records.empty());
  }
}

TEST_F(CompilerTest, UnquoteAlertComesFirst) {
  EXPECT_FALSE(compile("say \"a quote that never closes at all"));
  ASSERT_EQ(alerts.size(), 2u);
  // The quote alert shows the first 24 characters of the statement and then dots; the usual alert
  // with the line number follows as the second.
  EXPECT_EQ(alerts[0], "Unquote say \"a quote that never ...");
}

TEST_F(CompilerTest, LongStatementIsCutInTheAlert) {
  EXPECT_FALSE(compile("say " + std::string(60, 'a') + " (b"));
  // The statement is cut to 50 characters, "say " and 46 letters; the line number before it is not
  // counted.
  EXPECT_EQ(alerts.back(), "1: say " + std::string(46, 'a'));
}

TEST_F(CompilerTest, LimitsAreCompileErrors) {
  // Each text goes over one limit: records, code words, nested blocks, the code of a single
  // expression, or the length of an include name. The expression has 45 operands and 44 operators,
  // which in the form "s+tt" takes 44 * 2 + 45 = 133 characters.
  std::string manyRecords;
  for (int i = 0; i < kMaxScriptRecords + 1; ++i) manyRecords += "wait\n";
  std::string deep;
  for (int i = 0; i < kMaxScriptBlocks + 1; ++i) deep += "if a\n";
  deep += "say a";
  std::string longCode = "say a";
  for (int i = 0; i < 44; ++i) longCode += "+a";
  std::string manyWords;
  for (int i = 0; i < 1000; ++i) manyWords += "say a a a a a a a a a a a a a a a a a a a a\n";
  const std::string cases[] = {manyRecords, manyWords, deep, longCode, "include " + std::string(128, 'n')};
  for (const std::string& text : cases) {
    EXPECT_FALSE(compile(text));
    EXPECT_EQ(script->compileError(), kCompileLimit) << text.substr(0, 40);
  }
  // Exactly the maximum still compiles, so the end record does not count against it.
  std::string atLimit;
  for (int i = 0; i < kMaxScriptRecords; ++i) atLimit += "wait\n";
  EXPECT_TRUE(compile(atLimit));
}

TEST_F(CompilerTest, IncludesCompileInPlace) {
  file("Part.mps", "say b\nsay c");
  ASSERT_TRUE(compile("say a\ninclude Part.mps\nsay d"));
  // The include makes no record of its own, and the included file adds no second end record: four
  // says, one end.
  EXPECT_EQ(types(), (std::vector<int32_t>{14, 14, 14, 14, 0}));
}

TEST_F(CompilerTest, BadIncludesFailTheLoad) {
  // Names are matched without regard to case, so this finds Self.mps itself and is refused as a
  // circle, not as a missing file.
  file("Self.mps", "include SELF.MPS");
  file("A.mps", "include b.mps");
  file("B.mps", "include a.mps");
  file("Compiled.mps", std::string("\x02junk"));
  // The chain is longer than the nesting allowed. Main and D0 to D14 make sixteen open files, and
  // the include of D15 is refused. Without that limit the failure would come later, at D20, which
  // does not exist.
  for (int i = 0; i < 20; ++i)
    file("D" + std::to_string(i) + ".mps", "include D" + std::to_string(i + 1) + ".mps");
  struct Case {
    const char* text;
    const char* firstAlert;
  };
  // The first alert comes from the innermost file, with the line inside that file: for A.mps it is
  // the statement in B.mps that leads back.
  const Case cases[] = {
      {"include Missing.mps", "can't find Missing.mps"},
      {"include ../Main.mps", "can't find ../Main.mps"},
      {"include /etc/passwd", "can't find /etc/passwd"},
      {"include Self.mps", "1: include SELF.MPS"},
      {"include A.mps", "1: include a.mps"},
      {"include Compiled.mps", "1: include Compiled.mps"},
      {"include D0.mps", "1: include D15.mps"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(compile(c.text)) << c.text;
    EXPECT_EQ(script->compileError(), kCompileInclude) << c.text;
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front(), c.firstAlert) << c.text;
  }
}

TEST_F(CompilerTest, ScriptSizeLimit) {
  // "say a\n" takes 6 bytes, so the padding brings the text to exactly the limit, and one more
  // byte is refused before any statement is reported.
  std::string ok = "say a\n" + std::string(kMaxScriptSourceBytes - 6, ' ');
  EXPECT_TRUE(compile(ok));
  EXPECT_FALSE(compile(ok + " "));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Script too long");
}

}  // namespace
