// The compiled script format: round trip, the byte-swapped twin, and damaged
// files refused by the bounded reader.
#include <gtest/gtest.h>

#include "engine/script/VXScriptCompiled.h"
#include "engine/script/VXScriptValue.h"
#include "host/files.h"
#include "platform/files/VXIStreamFile.h"
#include "script_fixture.h"

namespace {

// Mixes an array, an integer, a text, a fraction, a large number, a procedure with a parameter, a
// loop with a jump inside it, substrings and expressions, so that a round trip covers many forms
// of entry and record at once.
const char* const kScript =
    "x=[4 5 6\n"
    "i=2\n"
    "s=\"hello\"\n"
    "n=0.1\n"
    "big=1e20\n"
    "procedure p a\n"
    "[\n"
    "say p a x.i\n"
    "]\n"
    "for k 1 3\n"
    "[\n"
    "if k=2\n"
    "continue\n"
    "call p k\n"
    "]\n"
    "say s|2|3 s||2 (i+1)*2 ~s\n";

// A small writer of raw compiled files for damage cases.
struct Raw {
  // The byte-order mark comes first, so b[1] is the low byte of the record count; one damage case
  // below patches it there.
  std::vector<uint8_t> b{kCompiledNative};
  void u8(uint8_t v) { b.push_back(v); }
  // Low byte first, the order that kCompiledNative announces: 0x0102 is written as 02 01.
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  // The length is four bytes and no terminator follows. Length 0 is an empty string; an absent one
  // has the length 0xFFFFFFFF instead.
  void bytes(const std::string& s) {
    u32(static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  }
  // Writes the code section: a record count, three bytes for each record, a word count, two bytes
  // for each word, then the entry count. That last count includes the three entries that are not
  // stored, so 3 means no values follow and 4 means one does.
  void code(std::vector<std::pair<uint8_t, uint16_t>> records, std::vector<int16_t> words, uint32_t entries) {
    u32(static_cast<uint32_t>(records.size()));
    for (auto [t, a] : records) {
      u8(t);
      u16(a);
    }
    u32(static_cast<uint32_t>(words.size()));
    for (int16_t w : words) u16(static_cast<uint16_t>(w));
    u32(entries);
  }
  // kind, type 0, element count, link, length, flags, name, no text, indexes.
  void value(uint32_t kind, uint32_t link, int32_t length, int32_t flags, const std::string& name,
             const char* text = nullptr, std::vector<uint16_t> indexes = {}) {
    u32(kind);
    u32(0);
    u32(0);
    u32(link);
    u32(static_cast<uint32_t>(length));
    u32(static_cast<uint32_t>(flags));
    bytes(name);
    if (text) bytes(text);
    else u32(0xFFFFFFFFu);
    // An empty list is written as absent, so this helper cannot produce a stored list of length
    // zero.
    if (indexes.empty()) return u32(0xFFFFFFFFu);
    u32(static_cast<uint32_t>(indexes.size()));
    for (uint16_t i : indexes) u16(i);
  }
};

class CompiledTest : public ScriptTest {
 protected:
  // The script stays loaded afterwards, so callers can go on to read its program or run it. The
  // bytes show the table as it is right after the start.
  std::vector<uint8_t> compiledOf(const std::string& text) {
    file("Main.mps", text);
    start("Main.mps");
    std::vector<uint8_t> out;
    script->writeCompiledBytes(out);
    return out;
  }
  // Loads bytes as a file through the interpreter; true when loaded.
  bool loads(const std::vector<uint8_t>& bytes) {
    files.add("Stored.mps", std::string(bytes.begin(), bytes.end()));
    alerts.clear();
    start("Stored.mps");
    return script->loaded();
  }
  // Calls the reader directly, without an interpreter. The first byte is taken off and turned into
  // the byte-order flag; a value other than kCompiledSwapped reads as native here. An empty file
  // fails before its first byte is touched, and then `why` stays empty.
  bool reads(const std::vector<uint8_t>& file, std::string* why = nullptr) {
    VXCompiledScript out;
    std::string error;
    bool ok = !file.empty() && vxReadCompiled(file.data() + 1, file.size() - 1, file[0] == kCompiledSwapped, out, error);
    if (why) *why = error;
    return ok;
  }
};

TEST_F(CompiledTest, RoundTripGivesTheSameScriptAndRunsTheSame) {
  const std::vector<uint8_t> first = compiledOf(kScript);
  // Kept by value, because after loads() script->program() refers to the newly loaded script.
  const VXScriptProgram program = script->program();
  passes(60);
  const std::vector<std::string> ran = lines;
  // Without this, two runs that both print nothing would compare equal.
  ASSERT_FALSE(ran.empty());
  lines.clear();

  ASSERT_TRUE(loads(first));
  EXPECT_EQ(script->program(), program);
  std::vector<uint8_t> again;
  // Written before the second run, as the first bytes were before the first, so that both describe
  // the table in its loaded state and not as the loop leaves it.
  script->writeCompiledBytes(again);
  EXPECT_EQ(again, first);
  passes(60);
  EXPECT_EQ(lines, ran);
}

TEST_F(CompiledTest, ByteSwappedTwinLoadsTheSame) {
  const std::vector<uint8_t> native = compiledOf(kScript);
  const VXScriptProgram program = script->program();
  std::vector<uint8_t> twin = native;
  // Swaps in place and changes the mark too, so the twin describes its own order.
  ASSERT_TRUE(vxSwapCompiled(twin));
  EXPECT_EQ(twin[0], kCompiledSwapped);
  EXPECT_NE(twin, native);
  ASSERT_TRUE(loads(twin));
  EXPECT_EQ(script->program(), program);
  std::vector<uint8_t> rewritten;
  script->writeCompiledBytes(rewritten);
  // The writer uses native order whatever order the script was loaded from.
  EXPECT_EQ(rewritten, native);
}

TEST_F(CompiledTest, NumbersAreStoredAsPrintedText) {
  const std::vector<uint8_t> f = compiledOf("x=0.1\ny=1e20");
  const std::string s(f.begin(), f.end());
  // The text has a two-byte length, 03 00 for "0.1". The explicit size 5 is needed since the
  // literal holds a zero byte, and the literal is split because a hex escape would swallow the
  // digit after it.
  EXPECT_NE(s.find(std::string("\x03\x00" "0.1", 5)), std::string::npos);
  // The number is printed anew, not copied from the source: 1e20 becomes "1e+20", five characters.
  EXPECT_NE(s.find(std::string("\x05\x00" "1e+20", 7)), std::string::npos);
}

TEST_F(CompiledTest, ObjectEntryLoadsEmpty) {
  std::vector<uint8_t> f = compiledOf("b=RActor\nwait");
  // The assignment has to run before b holds an actor; the file is then written again with the
  // object in place.
  passes(3);
  ASSERT_NE(object("b"), nullptr);
  script->writeCompiledBytes(f);
  ASSERT_TRUE(loads(f));
  VXScriptValue* b = table().at(table().findExact("b", -1));
  ASSERT_NE(b, nullptr);
  // An object cannot be stored, so the entry comes back with its name but with neither type nor
  // object.
  EXPECT_EQ(b->type(), kTypeNone);
  EXPECT_EQ(b->object(), nullptr);
}

TEST_F(CompiledTest, EveryTruncationIsRefused) {
  const std::vector<uint8_t> f = compiledOf(kScript);
  // Cuts the file at each length from 0 to one byte short. The whole file is read last, which
  // shows that the refusals come from the missing bytes and not from the script.
  for (size_t n = 0; n < f.size(); ++n)
    EXPECT_FALSE(reads(std::vector<uint8_t>(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
  EXPECT_TRUE(reads(f));
}

TEST_F(CompiledTest, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    Raw file;
  };
  std::vector<Case> cases;
  // Each case starts from a fresh Raw holding just the mark. The builder parameter is `auto`
  // because every lambda has a type of its own.
  auto add = [&](const char* what, auto build) {
    Raw r;
    build(r);
    cases.push_back({what, r});
  };
  add("negative record count", [](Raw& r) { r.u32(0xFFFFFFFFu); });
  // Starts with no records, then patches the count to 200. That would need 600 bytes, but only the
  // 8 bytes of the two later counts remain.
  add("record count past the data", [](Raw& r) { r.code({}, {}, 3), r.b[1] = 200; });
  add("unknown record type", [](Raw& r) { r.code({{99, 0}}, {-1}, 3); });
  // Type 0 is the end record. The reader appends it itself, so a stored one is refused.
  add("stored end record", [](Raw& r) { r.code({{0, 0}}, {-1}, 3); });
  // One record plus the appended end gives the positions 0 and 1; a jump to 5 leaves the code.
  add("jump past the end", [](Raw& r) { r.code({{11, 5}}, {-1}, 3); });
  add("operand list outside the code", [](Raw& r) { r.code({{14, 7}}, {-1}, 3); });
  // An operand list runs from its start word up to -1; without that word a run would read past the
  // table.
  add("operand list without its end", [](Raw& r) { r.code({{14, 0}}, {0, 1}, 3); });
  add("code word outside the table", [](Raw& r) { r.code({{14, 0}}, {9, -1}, 3); });
  add("negative code word", [](Raw& r) { r.code({{14, 0}}, {-7, -1}, 3); });
  add("entry count below three", [](Raw& r) { r.code({}, {}, 2); });
  add("entry count past the data", [](Raw& r) { r.code({}, {}, 30000); });
  // A loop start, type 8, must be followed directly by its test, type 9; here a say follows it.
  add("loop start without its test", [](Raw& r) { r.code({{8, 0}, {14, 0}}, {-1}, 3); });
  add("procedure without its end", [](Raw& r) { r.code({{7, 0}}, {-1}, 3); });
  add("bad kind", [](Raw& r) { r.code({}, {}, 4), r.value(7, 0, 0, 0, "x"); });
  add("bad flags", [](Raw& r) { r.code({}, {}, 4), r.value(0, 0, 0, 5, "x"); });
  add("link outside the table", [](Raw& r) { r.code({}, {}, 4), r.value(0, 9, 0, 0, "x"); });
  // Spelled out by hand because value() always writes a name: six zero fields, then the absent
  // mark for name, text and indexes.
  add("no name", [](Raw& r) {
    r.code({}, {}, 4);
    r.u32(0), r.u32(0), r.u32(0), r.u32(0), r.u32(0), r.u32(0), r.u32(0xFFFFFFFFu), r.u32(0xFFFFFFFFu),
        r.u32(0xFFFFFFFFu);
  });
  add("expression without code", [](Raw& r) { r.code({}, {}, 4), r.value(4, 0, 1, 0, "a+", nullptr, {0}); });
  // Expression code puts the operator first: "s+" is followed by its two operands, and each "t"
  // takes the next index. "s+t" lacks one operand, while "tt" in the next case is complete after
  // its first "t" and has one left over.
  add("expression code too short", [](Raw& r) { r.code({}, {}, 4), r.value(4, 0, 1, 0, "a+", "s+t", {0}); });
  add("expression code too long", [](Raw& r) { r.code({}, {}, 4), r.value(4, 0, 1, 0, "a", "tt", {0}); });
  add("bad operator", [](Raw& r) { r.code({}, {}, 4), r.value(4, 0, 2, 0, "a?b", "s?tt", {0, 0}); });
  add("operand count mismatch", [](Raw& r) { r.code({}, {}, 4), r.value(4, 0, 3, 0, "a+b", "s+tt", {0, 0}); });
  // The first stored value is entry 3, so index 3 points the expression at itself and evaluating
  // it would never end. The two cases after it close the same kind of circle over entries 3 and 4.
  add("expression on itself", [](Raw& r) { r.code({}, {}, 4), r.value(4, 0, 1, 0, "~e", "s~t", {3}); });
  add("dotted names in a cycle", [](Raw& r) {
    r.code({}, {}, 5), r.value(2, 0, 1, 0, "a.b", nullptr, {4}), r.value(2, 0, 1, 0, "b.a", nullptr, {3});
  });
  add("alias chain in a cycle", [](Raw& r) {
    r.code({}, {}, 5), r.value(0, 4, 0, -1, "a"), r.value(0, 3, 0, -1, "b");
  });
  add("substring with two indexes", [](Raw& r) { r.code({}, {}, 4), r.value(3, 0, 1, 0, "a|b", nullptr, {0, 0}); });
  add("indexes on a plain name", [](Raw& r) { r.code({}, {}, 4), r.value(0, 0, 0, 0, "x", nullptr, {0}); });
  for (const Case& c : cases) {
    std::string why;
    // Each file is refused twice, by the reader, which must give a reason, and through the
    // interpreter, which must raise an alert.
    EXPECT_FALSE(reads(c.file.b, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_FALSE(loads(c.file.b)) << c.what;
    ASSERT_FALSE(alerts.empty()) << c.what;
    EXPECT_NE(alerts.back().find("damaged compiled script"), std::string::npos) << c.what;
    // A refused load leaves the three fixed entries alone, even where the fault comes after a
    // value that could be read.
    EXPECT_EQ(table().count(), 3) << c.what;
  }
}

TEST_F(CompiledTest, FileAndStreamForms) {
  compiledOf("say stored");
  ASSERT_EQ(script->writeCompiled("stored_test.mps"), 1);
  // With the fixture's script gone, the line "stored" can come only from the script built on the
  // stream. The pointer is nulled so that it is not used or deleted again.
  delete script;
  script = nullptr;
  {
    // The stream is declared before the script that reads from it, so it is destroyed after it.
    VXIStreamFile stream("stored_test.mps", -1);
    VXScript fromStream(&stream);
    ASSERT_TRUE(fromStream.loaded());
    fromStream.setRunning(true);
    passes(3);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"stored"}));
  VXScript reader(nullptr, nullptr, &files);
  VXIStreamFile again("stored_test.mps", -1);
  EXPECT_EQ(reader.readCompiledStream(&again, false), 1);
  // The count covers the one say and leaves out the appended end record.
  EXPECT_EQ(reader.program().recordCount(), 1);
  // This file was written through the host and not into the fixture's file set, so the test
  // removes it itself.
  host::deletePath("stored_test.mps");
}

TEST_F(CompiledTest, WellFormedRawFileRuns) {
  Raw r;
  // Words 0 to 2 belong to the fixed entries; the say starts at word 3, which names entry 3, and
  // stops at -1. That entry's name carries the quotes, but the printed line does not.
  r.code({{14, 3}}, {0, 1, 2, 3, -1}, 4);
  r.value(1, 0, 4, 0, "\"hi\"");
  ASSERT_TRUE(loads(r.b));
  passes(3);
  EXPECT_EQ(lines, std::vector<std::string>{"hi"});
}

// Files spelled out byte by byte, so that the reader is checked against the
// layout itself rather than against our writer: "say n x n+x" with n = 42,
// x = 0.250 and the compiled expression n+x, in both byte orders.
const std::vector<uint8_t> kNativeFile = {
    0x02,                                            // native order
    0x01, 0x00, 0x00, 0x00, 0x0E, 0x03, 0x00,        // one record: say, operands from code word 3
    0x07, 0x00, 0x00, 0x00,                          // seven code words
    0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0xFF, 0xFF,
    0x06, 0x00, 0x00, 0x00,                          // entries up to 5
    // 3: n, a plain name holding the integer 42
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 'n', 0x02, 0x00, 0x00, 0x00, '4', '2', 0xFF, 0xFF, 0xFF, 0xFF,
    // 4: x, the number 0.25 whose text is 0.250
    0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, '0', '.', '2', '5',
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 'x', 0x05, 0x00, 0x00, 0x00, '0', '.', '2', '5', '0', 0xFF, 0xFF, 0xFF, 0xFF,
    // 5: n+x, an expression over the operands 3 and 4
    0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00, 'n', '+', 'x', 0x04, 0x00, 0x00, 0x00, 's', '+', 't', 't',
    0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x04, 0x00,
};
// The same fields as kNativeFile with two-byte and four-byte values high byte first: the argument
// 03 00 becomes 00 03. Single bytes and characters keep their places, and FF FF reads as -1 either
// way. A change to one array must be made in the other too.
const std::vector<uint8_t> kSwappedFile = {
    0x01,
    0x00, 0x00, 0x00, 0x01, 0x0E, 0x00, 0x03,
    0x00, 0x00, 0x00, 0x07,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0xFF, 0xFF,
    0x00, 0x00, 0x00, 0x06,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x2A,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x01, 'n', 0x00, 0x00, 0x00, 0x02, '4', '2', 0xFF, 0xFF, 0xFF, 0xFF,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, '0', '.', '2', '5',
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x01, 'x', 0x00, 0x00, 0x00, 0x05, '0', '.', '2', '5', '0', 0xFF, 0xFF, 0xFF, 0xFF,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x03, 'n', '+', 'x', 0x00, 0x00, 0x00, 0x04, 's', '+', 't', 't',
    0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,
};

TEST_F(CompiledTest, HandSpelledFilesInBothOrders) {
  for (const std::vector<uint8_t>* file : {&kNativeFile, &kSwappedFile}) {
    SCOPED_TRACE(file == &kNativeFile ? "native" : "swapped");
    lines.clear();
    ASSERT_TRUE(loads(*file));
    const VXScriptProgram& p = script->program();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.records[0].type, kRecSay);
    EXPECT_EQ(p.records[0].argument, 3);
    EXPECT_EQ(p.records[1].type, kRecEnd);  // appended by the reader
    EXPECT_EQ(p.words, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, -1}));
    // Three fixed entries plus n, x and n+x.
    ASSERT_EQ(table().count(), 6);
    const VXScriptValue* n = table().at(3);
    EXPECT_EQ(n->name(), "n");
    EXPECT_EQ(n->type(), kTypeInteger);
    EXPECT_EQ(n->integerField(), 42);
    EXPECT_EQ(n->rawText(), "42");
    const VXScriptValue* x = table().at(4);
    EXPECT_EQ(x->type(), kTypeNumber);
    EXPECT_EQ(x->numberField(), 0.25);
    EXPECT_EQ(x->rawText(), "0.250");
    const VXScriptValue* sum = table().at(5);
    EXPECT_EQ(sum->kind(), kValueExpression);
    EXPECT_EQ(sum->rawText(), "s+tt");
    EXPECT_EQ(sum->indexes(), (std::vector<uint16_t>{3, 4}));
    passes(3);
    // A plain x prints its stored text, "0.250", while the sum is worked out from the number: 42 +
    // 0.25 gives "42.25".
    EXPECT_EQ(lines, std::vector<std::string>{"42 0.250 42.25"});
  }
}

}  // namespace
