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

class VXScriptValue;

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

class VXExpression {
 public:
  // Parses the token into `out`, interning its operands in the global table;
  // returns the error code (out is emptied on error).
  static int32_t compile(const char* text, int32_t length, VXExprCode& out);
  // The workspace: what compileExpression produced last.
  static VXExprCode& workspace();

  // Runs a kind-4 value's code; 0 and the result text in `out`, or the error.
  static int32_t evaluate(VXScriptValue& expression, std::string& out);
  // Applies one operator (right R, left L) into `result`; the first error stands.
  static void applyOperator(VXScriptValue& result, char op, VXScriptValue& right, VXScriptValue& left);
  static int32_t& error();           // the expression error code of the current run
};
