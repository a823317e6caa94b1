// Typed copies: assignments and expression operands take a number's fields
// instead of reading its text again, and a number's text is printed only when
// read. Each must give exactly what the text path gives: the value set from
// the text it reads back as.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/script/VXExpression.h"
#include "engine/script/VXSymbolTable.h"
#include "table_fixture.h"

namespace {

// Texts whose reading is easy to get wrong: integral spellings that are not
// the printed form, signs, zeros, range edges, texts that only start like numbers.
const char* const kTricky[] = {
    "12.0", "-0", "-0.0", "+0", "1e3", "007", "-007", "00", "+5", "-", ".", "-.5", "1.", "2147483647",
    "2147483648", "2000000000", "2000000001", "-2000000000", "-2000000001", "123456789012345678", "-2.5",
    "2.5", "0.1", "0.30000000000000004", "1e15", "1e16", "1e400", "-1e400", "0x10", "5abc", "abc", "",
    "'5'", "4.35", "1.5e-7", "999999999", "1000000000", "-999999999",
};

// What a value holds, as far as anything can observe it.
struct Seen {
  uint32_t type;
  int32_t integer;  // integers only
  uint64_t bits;    // numbers only: the double exactly
  std::string text;
  int32_t length;
  bool hasText;
  std::vector<uint8_t> record;
  bool operator==(const Seen&) const = default;
};

Seen seen(VXScriptValue& v) {
  Seen s{v.type(), v.type() == kTypeInteger ? v.integerField() : 0, 0, v.rawText(), v.length(), v.hasText(), {}};
  if (v.type() == kTypeNumber) {
    double d = v.numberField();
    std::memcpy(&s.bits, &d, sizeof d);
  }
  v.writeRecord(s.record);
  return s;
}

class TypedValues : public TableTest {
 protected:
  // The typed path: an assignment from `source`.
  static Seen byAssign(VXScriptValue& source) {
    VXScriptValue v("v", 1, kValuePlain);
    v.assign(source);
    return seen(v);
  }
  // The text path: a variable set from `text`.
  static Seen byText(const std::string& text) {
    VXScriptValue v("v", 1, kValuePlain);
    v.setText(text);
    return seen(v);
  }
  // A variable `name` holding `text` as a compiled file gives it: nothing is
  // known about its fields, so every use reads the text.
  void readBack(const char* name, const std::string& text) {
    VXScriptValue model(name, -1, kValuePlain);
    model.setText(text);
    std::vector<uint8_t> record;
    model.writeRecord(record);
    auto* v = new VXScriptValue;
    const uint8_t* c = record.data();
    ASSERT_TRUE(v->readRecord(c, record.data() + record.size(), false));
    ASSERT_GE(table().append(v), 0);
  }
  VXScriptValue* operand(const std::string& token) { return table().at(table().compileOperand(token.c_str(), -1)); }
};

TEST_F(TypedValues, AssigningVariablesAndLiteralsMatchesReadingTheirText) {
  for (const char* t : kTricky) {
    VXScriptValue* a = entry("a");
    a->setText(t);
    EXPECT_EQ(byAssign(*a), byText(a->rawText())) << "variable " << t;
    if (!(*t == '.' || (*t >= '0' && *t <= '9'))) continue;  // "-" and "+" start expressions
    VXScriptValue* literal = operand(t);
    if (literal->kind() != kValueLiteral) continue;  // "1.5e-7" is an expression
    EXPECT_EQ(byAssign(*literal), byText(t)) << "literal " << t;
  }
}

TEST_F(TypedValues, AssigningComputedNumbersMatchesReadingTheirText) {
  const double numbers[] = {0.0, -0.0, 7, -7, 0.1 + 0.2, 1e15 + 0.3, 2e9, 2e9 + 1, -2e9, -2e9 - 1,
                            2147483648.0, -2.5, 1e300 * 1e300, 1.0 / 3, 123456789012345678.0};
  for (double d : numbers) {
    VXScriptValue* a = entry("a");
    a->setDouble(d);
    EXPECT_EQ(byAssign(*a), byText(a->rawText())) << "number " << d;
    a->setInt(static_cast<int32_t>(d > 2e9 || d < -2e9 ? 0 : d));
    EXPECT_EQ(byAssign(*a), byText(a->rawText())) << "integer " << d;
  }
}

// Expression results go straight into the target and operands are loaded by
// their fields; the same forms over variables whose texts must be read give
// the same values.
TEST_F(TypedValues, ExpressionsOverTypedOperandsMatchTheTextPath) {
  const char* const forms[] = {"N+0", "N*1", "N-0", "N\\1", "N%7", "N/1", "N=12", "N#12", "N<1", "N>1", "N+\"\"",
                               "\"\"+N", "~N", "N@\"1234567\"", "0-N", "N*N", "N+N", "N^1", "(N)", "N*0", "N*(0-1)"};
  auto with = [](std::string form, const std::string& name) {
    for (size_t at = form.find('N'); at != std::string::npos; at = form.find('N', at + name.size()))
      form.replace(at, 1, name);
    return form;
  };
  int k = 0;
  for (const char* t : kTricky) {
    const std::string typed = "x" + std::to_string(k), text = "r" + std::to_string(k++);
    entry(typed.c_str())->setText(t);
    readBack(text.c_str(), t);
    for (const char* f : forms) {
      const std::string ta = with(f, typed), tb = with(f, text);
      VXScriptValue* a = operand(ta);
      VXScriptValue* b = operand(tb);
      ASSERT_TRUE(a && b) << f;
      const std::string ra = a->textOf();
      const int32_t ea = VXSymbolTable::expressionError();
      const std::string rb = b->textOf();
      EXPECT_EQ(ea, VXSymbolTable::expressionError()) << f << " with " << t;
      if (ea != 0) {  // a failed expression reads as its own name
        EXPECT_EQ(ra, ta);
        EXPECT_EQ(rb, tb);
        continue;
      }
      EXPECT_EQ(ra, rb) << f << " with " << t;
      EXPECT_EQ(byAssign(*a), byAssign(*b)) << f << " with " << t;
    }
  }
}

TEST_F(TypedValues, OperandsSetAsNumbersActAsTheirText) {
  const double numbers[] = {0.0, -0.0, 5, -5, 0.1 + 0.2, 2e9, 2e9 + 1, -2e9 - 1, 1e15 + 0.3, 1.0 / 3};
  const char* const pairs[][2] = {{"n*3", "r*3"}, {"n+1", "r+1"}, {"n=0.3", "r=0.3"}, {"n+\"\"", "r+\"\""},
                                  {"~n", "~r"},   {"n\\1", "r\\1"}, {"0-n", "0-r"}, {"n", "r"}};
  for (double d : numbers) {
    table().clear();
    table().init();
    entry("n")->setDouble(d);
    readBack("r", entry("n")->rawText());
    for (const auto& p : pairs) {
      VXScriptValue* typed = operand(p[0]);
      VXScriptValue* text = operand(p[1]);
      EXPECT_EQ(byAssign(*typed), byAssign(*text)) << p[0] << " with " << d;
      EXPECT_EQ(typed->textOf(), text->textOf()) << p[0] << " with " << d;
    }
  }
}

// Integer operators are worked out in 64-bit integers, and expressions over
// integers only without the evaluator's values; they must give what the
// doubles give (near the integer range, for products of zero, whose sign the
// doubles keep, and for divisions by zero, which fail).
TEST_F(TypedValues, IntegerArithmeticMatchesTheDoubles) {
  const int32_t values[] = {0, 1, -1, 2, 3, -7, 1000000000, -1000000000, 2000000000, -2000000000, 1999999999,
                            65536, 46341, -46341};
  for (int32_t l : values) {
    for (int32_t r : values) {
      table().clear();
      table().init();
      entry("l")->setInt(l);
      entry("r")->setInt(r);
      readBack("lr", std::to_string(l));
      readBack("rr", std::to_string(r));
      const double dl = l, dr = r;
      struct Op { const char* token; double expected; };
      const Op ops[] = {{"l+r", dl + dr},     {"l-r", dl - dr},     {"l*r", dl * dr},
                        {"l=r", 1.0 * (dl == dr)}, {"l#r", 1.0 * (dl != dr)}, {"l<r", 1.0 * (dl < dr)},
                        {"l>r", 1.0 * (dl > dr)}};
      std::vector<Op> all(std::begin(ops), std::end(ops));
      if (r != 0) all.insert(all.end(), {{"l\\r", std::trunc(dl / dr)}, {"l%r", std::fmod(dl, dr)}});
      for (const Op& op : all) {
        VXScriptValue expected("v", 1, kValuePlain);
        expected.setDouble(op.expected);  // assigned, a result is read back from its printed text
        EXPECT_EQ(byAssign(*operand(op.token)), byText(expected.rawText())) << l << " " << op.token << " " << r;
      }
      for (const char* form : {"l\\r", "l%r", "l/r", "l^2", "(l+r)*2-l\\3", "l*r*r", "(l=r)+(l<r)*2"}) {
        std::string general = form;
        for (size_t at = general.find_first_of("lr"); at != std::string::npos; at = general.find_first_of("lr", at + 2))
          general.insert(at + 1, "r");
        VXScriptValue* a = operand(form);
        VXScriptValue* b = operand(general);
        const std::string ta = a->textOf();
        const int32_t ea = VXSymbolTable::expressionError();
        const std::string tb = b->textOf();
        ASSERT_EQ(ea, VXSymbolTable::expressionError()) << l << " " << form << " " << r;
        if (ea == 0) {
          EXPECT_EQ(ta, tb) << l << " " << form << " " << r;
          EXPECT_EQ(byAssign(*a), byAssign(*b)) << l << " " << form << " " << r;
        }
      }
    }
  }
}

// An expression over integers only skips the general run but counts the same
// evaluation steps, so a runaway evaluation stops at the same point: here an
// expression whose operands are one integer-only expression (a shape only
// damaged compiled files hold), and a "$" indirection over one.
TEST_F(TypedValues, IntegerOnlyRunsCountTheirSteps) {
  struct Row { int outer, inner; bool indirect; const char* result; int32_t error; };
  const Row rows[] = {{300, 300, false, "630000", kExprOk}, {340, 300, false, "outer", kExprTooDeep},
                      {300, 300, true, "630000", kExprOk},  {300, 330, true, "$x", kExprTooDeep}};
  for (const Row& r : rows) {
    table().clear();
    table().init();
    std::string inner = "z", outer = r.indirect ? "$y" : "q";
    for (int i = 1; i < r.inner; ++i) inner += "+z";
    for (int i = 1; i < r.outer; ++i) outer += r.indirect ? "+$y" : "+q";
    entry("z")->setInt(7);
    VXScriptValue* top = nullptr;
    if (r.indirect) {
      entry("y")->setText(inner);
      entry("x")->setText(outer);
      top = operand("$x");
    } else {
      ASSERT_EQ(VXSymbolTable::compileExpression(inner.c_str(), -1), kExprOk);
      const int32_t sum = table().findOrAdd(inner.c_str(), -1, kValueExpression);
      ASSERT_EQ(VXSymbolTable::compileExpression(outer.c_str(), -1), kExprOk);
      for (uint16_t& o : VXExpression::workspace().operands) o = static_cast<uint16_t>(sum);
      top = table().at(table().findOrAdd("outer", -1, kValueExpression));
    }
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->textOf(), r.result) << r.outer << " x " << r.inner;
    EXPECT_EQ(VXSymbolTable::expressionError(), r.error) << r.outer << " x " << r.inner;
  }
}

// A number's text is printed when first read: every reader sees it, the
// first one included.
TEST_F(TypedValues, LateTextsReadTheSameEverywhere) {
  struct Row { double number; const char* text; };
  const Row rows[] = {{0.1 + 0.2, "0.3"}, {-42, "-42"}, {2.5, "2.5"}, {-1e300 * 1e300, "-inf"}, {1e15 + 0.3, "1e+15"}};
  for (const Row& r : rows) {
    VXScriptValue byLength("v", 1, kValuePlain), byRaw("v", 1, kValuePlain), byRecord("v", 1, kValuePlain),
        fromText("v", 1, kValuePlain);
    byLength.setDouble(r.number);
    byRaw.setDouble(r.number);
    byRecord.setDouble(r.number);
    fromText.setText(r.text);
    EXPECT_EQ(byLength.length(), static_cast<int32_t>(std::strlen(r.text))) << r.text;
    EXPECT_EQ(byRaw.rawText(), r.text);
    std::vector<uint8_t> late, expected;
    byRecord.writeRecord(late);
    fromText.writeRecord(expected);
    EXPECT_EQ(late, expected) << r.text;
  }
  entry("a")->setInt(12);
  entry("p")->setText("+3");
  EXPECT_STREQ(table().firstProcedure(), "p");  // the iteration reads late texts too
}

}  // namespace
