// VXExpression: compiling an operand token into the compact prefix code that a
// kind-4 VXScriptValue stores, and running that code. The code is a string of
// items: "s" + operator (apply it to the next one or two items: the first is
// the right operand), "t" (the next operand, taken from the end of the operand
// list toward its start) and "z" (a zero for an omitted left operand).
// Precedence, lowest first: + - < > = #, then * / \ % @ ^, then the prefix
// operators ~ and $, then primaries: (inner) or an operand name or literal.
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/VXScriptValue.h"

enum VXExprError : int32_t {
  kExprOk = 0,
  kExprUnbalanced = 1,    // parentheses or quotes; "(" without a final ")"
  kExprLength = 2,        // empty or 1024+ character text; textual "+" of 1024+ characters
  kExprEmptyPart = 3,     // two operators of one level with nothing between
  kExprZeroInteger = 4,   // "\" or "%" by an integer part of 0
  kExprDomain = 5,        // "/" by a near zero; negative base to a fractional power
  kExprUnquoted = 6,      // (the compiler's: a quote left open at the end of a line)
  kExprNotNumber = 7,     // arithmetic on a text
  kExprTooDeep = 8,       // "$" indirection nested too deeply (a self-reference)
  kExprFull = 9,          // the variable table is full
};

inline constexpr int32_t kExprMaxText = 1024;   // texts of this length or more are refused
inline constexpr int32_t kExprMaxIndirection = 32;

struct VXExprCode {
  std::string code;                  // the items, first to last
  std::vector<uint16_t> operands;    // entry numbers, in source order
};

// A value while an expression runs, and the result handed to an assignment:
// it behaves as a nameless variable would (a number, a text with its
// reading, a shared object or nothing), but a number's text is printed only
// when it is read, a text is read only when its number is asked for, and a
// value copied from a variable whose number fields are its text's reading
// takes those fields instead of reading the text again.
class VXExprValue {
 public:
  void setInt(int32_t v);
  void setDouble(double v);
  void setText(const std::string& text);        // typed by its reading
  void setText(std::string&& text);
  void shareObject(RObject* object);            // never owned: results are numbers or texts
  void clearValue();
  // Fields known to be the reading of `text`; a null text stands for the
  // printed form of the fields.
  void setReading(uint32_t type, int32_t integer, double number, const std::string* text) {
    type_ = type;
    int_ = integer;
    number_ = number;
    exact_ = true;
    unread_ = false;
    state_ = text ? Text::Ready : Text::Pending;
    if (text) text_ = *text;
  }

  uint32_t type() { return read().type_; }
  int32_t integerField() { return read().int_; }
  double numberField() { return read().number_; }
  bool exact() { return read().exact_; }         // the fields are the reading of the text
  bool textPending() const { return state_ == Text::Pending; }
  const std::string& text();                    // printed now if pending; "" for nothing
  std::string textOf();                         // as a variable's: one evaluation step
  void takeText(std::string& out);              // out = text(); this value's text is gone

 private:
  enum class Text : uint8_t { None, Ready, Pending };
  VXExprValue& read() {
    if (unread_) readText();
    return *this;
  }
  void readText();
  uint32_t type_ = kTypeNone;
  int32_t int_ = 0;
  double number_ = 0.0;
  Text state_ = Text::None;
  bool exact_ = false;
  bool unread_ = false;  // a text whose reading is not made yet
  std::string text_;
};

class VXExpression {
 public:
  // Parses the token into `out`, interning its operands in the global table;
  // returns the error code (out is emptied on error).
  static int32_t compile(const char* text, int32_t length, VXExprCode& out);
  // The workspace: what compileExpression produced last.
  static VXExprCode& workspace();

  // Runs a kind-4 value's code; 0 and the result text in `out`, or the error.
  static int32_t evaluate(VXScriptValue& expression, std::string& out);
  // The same, the result left as a value (undefined after an error).
  static int32_t evaluate(VXScriptValue& expression, VXExprValue& out);
  // Applies one operator (right R, left L) into `result`; the first error stands.
  static void applyOperator(VXScriptValue& result, char op, VXScriptValue& right, VXScriptValue& left);
  static int32_t& error();           // the expression error code of the current run
};
