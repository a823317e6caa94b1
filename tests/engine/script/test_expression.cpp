// Expressions: compilation errors, numeric and textual operators, the error
// codes, substrings, random digits and indirection.
#include <gtest/gtest.h>

#include "engine/object/RObject.h"
#include "engine/script/VXExpression.h"
#include "engine/script/VXRandom.h"
#include "engine/stock/probe_object.h"
#include "table_fixture.h"

namespace {

// Compiles expression tokens into the global variable table and checks the text, type and error
// code they give. SetUp refills the table for each test with a few known variables, so a row such
// as "a-b-1" can be worked out by hand as 5-3-1. The run helper compiles a token, evaluates the
// resulting entry and hands back both text and error, while eval from the base class gives the
// text alone. Compiled code passes through one shared workspace, which some tests read or fill
// directly.
class Expressions : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    entry("a")->setText("5");
    entry("b")->setText("3");
    entry("s")->setText("hello");
    entry("t")->setText("abc");
    entry("m")->setText("-abc");  // a number (0) that keeps its text
  }
  // Evaluates a token; the error code of the run lands in `err`.
  std::string run(const char* token, int32_t* err) {
    // A negative index means the token did not compile; the error is then the compiler's, so it is
    // fetched before anything is evaluated.
    int32_t n = table().compileOperand(token, -1);
    *err = VXSymbolTable::expressionError();
    if (n < 0) return "<compile error>";
    VXScriptValue* v = table().at(n);
    std::string out;
    v->evaluate(out);
    *err = v->kind() == kValueExpression ? VXSymbolTable::expressionError() : 0;
    return out;
  }
};

TEST_F(Expressions, Table) {
  struct Row { const char* token; const char* result; int32_t error; };
  // Operators group from the left without precedence: 2*3^2 is (2*3)^2 = 36. A leading minus
  // applies last, so -2^2 is 0-(2^2) = -4. An unset variable reads as its own name, which turns
  // a+x into the text "5x" but makes x-1 an error. Substrings count from 1: s|2|3 takes three
  // characters from the second, "ell", and s||2 takes the last two, "lo".
  const Row rows[] = {
      {"7-10", "-3", 0}, {"7\\2", "3", 0}, {"7%2", "1", 0}, {"7/2", "3.5", 0}, {"6/2", "3", 0},
      {"-7\\2", "-3", 0}, {"2*3^2", "36", 0}, {"-2^2", "-4", 0}, {"a-b-1", "1", 0}, {"(a*b)\\2", "7", 0},
      {"2^0.5", "1.4142135623731", 0}, {"(0-8)^0.5", "(0-8)^0.5", 5}, {"1/0", "1/0", 5},
      {"7\\0", "7\\0", 4}, {"7%0.5", "7%0.5", 4}, {"a+b", "8", 0}, {"a+x", "5x", 0}, {"x-1", "x-1", 7},
      {"t*2", "t*2", 7}, {"ab<abc", "1", 0}, {"c>abc", "1", 0}, {"ab#abc", "1", 0}, {"ab=ab", "1", 0},
      {"ab=abc", "0", 0}, {"bc@abcd", "2", 0}, {"z@abcd", "0", 0}, {"~hello", "5", 0}, {"~s", "5", 0},
      {"s|2|3", "ell", 0}, {"s||2", "lo", 0}, {"s|4", "lo", 0}, {"s|9|2", "", 0}, {"s|0|2", "he", 0},
      {"s||9", "hello", 0}, {"a+", "5", 0}, {"12.0+0", "12", 0}, {"\"a b\"+t", "a babc", 0},
      {"a<10", "1", 0}, {"a>10", "0", 0}, {"3=3.0", "1", 0}, {"m+1", "1", 0},
      // Integer division beyond 32 bits and the value that traps in hardware.
      {"(0-2147483648)\\(0-1)", "2147483648", 0}, {"(0-2147483648)%(0-1)", "0", 0},
      {"1e20\\3", "3.33333333333333e+19", 0}, {"1e20%7", "2", 0}, {"3000000000\\1", "3000000000", 0},
  };
  for (const Row& r : rows) {
    int32_t err = 0;
    // A failed expression gives its own token back as the text, so an error row expects the token
    // unchanged.
    EXPECT_EQ(run(r.token, &err), r.result) << r.token;
    EXPECT_EQ(err, r.error) << r.token;
  }
}

TEST_F(Expressions, ResultTypes) {
  struct Row { const char* token; uint32_t type; };
  // The type follows the value and not the operator: 6/2 is whole and becomes an integer while 7/2
  // does not, and 3000000000 exceeds the 32-bit maximum of 2147483647, so it stays a number even
  // after integer division.
  const Row rows[] = {{"7\\2", kTypeInteger}, {"7/2", kTypeNumber}, {"6/2", kTypeInteger},
                      {"3000000000\\1", kTypeNumber}, {"t+t", kTypeText}, {"a=a", kTypeInteger}};
  for (const Row& r : rows) {
    VXScriptValue* e = table().at(table().compileOperand(r.token, -1));
    ASSERT_NE(e, nullptr) << r.token;
    VXScriptValue* v = entry("result");
    // The same variable takes each result in turn, so its type must be replaced by every
    // assignment and not kept from the row before.
    v->assign(*e);
    EXPECT_EQ(v->type(), r.type) << r.token;
  }
}

TEST_F(Expressions, CompileErrors) {
  struct Row { const char* token; int32_t error; };
  // A minus may lead a token but not follow another operator, so "a+-b" is refused although "-a"
  // compiles. A trailing "+" is tolerated ("a+" gives 5 in the table above), but "~" without an
  // operand is not.
  const Row rows[] = {{"a+-b", 3}, {"(a+b", 1}, {"a+b)", 1}, {"(a)b", 1}, {"\"abc+1", 1},
                      {"", 2}, {"a**b", 3}, {"~", 3}};
  for (const Row& r : rows) {
    EXPECT_EQ(table().compileOperand(r.token, -1), -1) << r.token;
    EXPECT_EQ(VXSymbolTable::expressionError(), r.error) << r.token;
  }
  // 1024 characters is already too long, even for a single plain name.
  std::string huge(1024, 'a');
  EXPECT_EQ(VXSymbolTable::compileExpression(huge.c_str(), -1), kExprLength);
}

TEST_F(Expressions, CodeShape) {
  struct Row { const char* token; const char* code; };
  // The code is in prefix form with the right operand first: (a+b)*c becomes "s*", then "t" for c,
  // then "s+tt" for the sum. In "s-tz" the z fills the place of the left operand that a leading
  // minus lacks.
  const Row rows[] = {{"a-b", "s-tt"}, {"-a", "s-tz"}, {"a-b-c", "s-ts-tt"}, {"~a", "s~t"}, {"a+", "t"},
                      {"(a+b)*c", "s*ts+tt"}};
  for (const Row& r : rows) {
    ASSERT_EQ(VXSymbolTable::compileExpression(r.token, -1), 0) << r.token;
    // The workspace holds the latest compilation, so it is read before the next row compiles.
    EXPECT_EQ(VXExpression::workspace().code, r.code) << r.token;
  }
}

TEST_F(Expressions, LongExpressionsHaveNoFixedLimit) {
  // The finished token is 401 characters, well below the length limit, so the number of operands
  // is what gets tested.
  std::string token = "0";
  for (int i = 0; i < 200; ++i) token += "+1";  // 201 operands, 200 operators
  EXPECT_EQ(eval(token.c_str()), "200");
}

TEST_F(Expressions, TextualPlusRefusesResultsOf1024Characters) {
  entry("h")->setText(std::string(512, 'x'));
  int32_t err = 0;
  run("h+h", &err);
  EXPECT_EQ(err, kExprLength);
  // 511 + 512 = 1023 characters is the longest result accepted; the 512 + 512 above reaches 1024
  // and is refused.
  entry("g")->setText(std::string(511, 'x'));
  run("g+h", &err);
  EXPECT_EQ(err, 0);
}

TEST_F(Expressions, TwoObjectsGiveZeroWithEveryOperator) {
  entry("o1")->setObject(RObject::create("RProbe", kArgEnd));
  entry("o2")->setObject(RObject::create("RProbe", kArgEnd));
  // Taken after both objects exist, so any later difference would come from evaluating the
  // operands.
  int live = RProbe::live;
  for (const char* token : {"o1+o2", "o1-o2", "o1=o2", "o1@o2", "o1^o2", "~o1"}) {
    int32_t err = 0;
    EXPECT_EQ(run(token, &err), "0") << token;
    EXPECT_EQ(err, 0) << token;
  }
  EXPECT_EQ(RProbe::live, live);  // reading operands never copies objects
}

TEST_F(Expressions, IndirectionReadsTheNamedVariable) {
  entry("p")->setText("a");
  entry("q")->setText("a*2");
  EXPECT_EQ(eval("$p"), "5");
  // The text found in the variable is evaluated as an expression in its turn: $q reads "a*2",
  // which gives 5*2 = 10. In "$p+1" the indirection covers p alone, giving 5+1.
  EXPECT_EQ(eval("$q"), "10");
  EXPECT_EQ(eval("$p+1"), "6");
}

TEST_F(Expressions, SelfReferentIndirectionStopsWithAnError) {
  entry("loop")->setText("$loop");
  entry("pair1")->setText("$pair2");
  entry("pair2")->setText("$pair1");
  // Covers a variable that names itself and a loop through two variables; each must end with the
  // error and the token as its text.
  for (const char* token : {"$loop", "$pair1"}) {
    int32_t err = 0;
    EXPECT_EQ(run(token, &err), token);
    EXPECT_EQ(err, kExprTooDeep);
  }
}

TEST_F(Expressions, BranchingIndirectionIsBounded) {
  // v0 = $v1+$v1, v1 = $v2+$v2, ...: a million reads unless the run is bounded.
  for (int i = 0; i < 24; ++i) {
    std::string next = "$v" + std::to_string(i + 1);
    entry(("v" + std::to_string(i)).c_str())->setText(next + "+" + next);
  }
  entry("v24")->setText("1");  // numbers: the sum would be 2^24
  int32_t err = 0;
  // The chain is 24 names deep and has no loop, so a guard against cycles alone would not stop it;
  // the total work has to be limited as well.
  EXPECT_EQ(run("$v0", &err), "$v0");
  EXPECT_EQ(err, kExprTooDeep);
}

TEST_F(Expressions, CyclesInLoadedEntriesReadAsTheirName) {
  // A substring entry whose parts name itself, as a damaged compiled file may hold.
  int32_t self = table().count();
  std::vector<uint8_t> rec;
  VXScriptValue model("cyc|cyc|cyc", -1, kValuePlain);
  model.writeRecord(rec);
  rec[0] = kValueSubstring;                  // kind
  rec.resize(rec.size() - 4);                // drop "no indexes"
  rec.insert(rec.end(), {3, 0, 0, 0});  // three indexes
  // Each index is two bytes, low byte first, and all three point back at the entry itself.
  for (int i = 0; i < 3; ++i) rec.insert(rec.end(), {static_cast<uint8_t>(self), static_cast<uint8_t>(self >> 8)});
  auto* v = new VXScriptValue;
  const uint8_t* c = rec.data();
  ASSERT_TRUE(v->readRecord(c, rec.data() + rec.size(), false));
  ASSERT_EQ(table().append(v), self);
  std::string text = v->textOf();  // ends: the innermost read gives the name
  EXPECT_LE(text.size(), v->name().size());
}

TEST_F(Expressions, RandomDigitsFollowTheSeed) {
  VXScriptValue* q = entry("?");
  std::string first, second;
  VXRandom::seed(42);
  for (int i = 0; i < 8; ++i) {
    std::string d;
    EXPECT_EQ(q->evaluate(d), -1);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0] >= '0' && d[0] <= '9');
    first += d;
  }
  VXRandom::seed(42);
  // Reads through textOf where the first round used evaluate: each read draws one digit either
  // way, so the same seed gives the same eight digits.
  for (int i = 0; i < 8; ++i) second += q->textOf();
  EXPECT_EQ(first, second);
}

TEST_F(Expressions, DamagedCodeIsAnErrorNotACrash) {
  // Kind-4 values read from a file carry whatever code the file held.
  struct Row { const char* code; size_t operands; };
  // The rows cover an operator with too few operands, operand marks with no operands behind them,
  // an unfinished or unknown code letter, and no code at all.
  const Row rows[] = {{"s+t", 1}, {"tt", 0}, {"s", 0}, {"q", 0}, {"", 0}, {"s+", 0}};
  for (const Row& r : rows) {
    VXExprCode& ws = VXExpression::workspace();
    // The workspace is filled by hand before the value is built, because the constructor is given
    // just a name, a number and a kind.
    ws.code = r.code;
    ws.operands.assign(r.operands, 3);
    VXScriptValue v("broken", 6, kValueExpression);
    std::string out;
    EXPECT_NE(VXExpression::evaluate(v, out), 0) << r.code;
    // Through the value itself the failure shows as its name, just as a failed token reads as its
    // own text.
    v.evaluate(out);
    EXPECT_EQ(out, "broken");
  }
}

}  // namespace
