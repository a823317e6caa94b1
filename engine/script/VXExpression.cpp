// VXExpression: the precedence parser that turns an operand token into item
// code, and the evaluator with its numeric and textual operators.
#include "engine/script/VXExpression.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/script/VXNumberText.h"
#include "engine/script/VXScriptValue.h"
#include "engine/script/VXSymbolTable.h"

namespace {

int32_t gError = 0;
int gIndirection = 0;

const char* const kLevelOperators[] = {"+-<>=#", "*/\\%@^"};

// Builds the item code back to front (appending reversed items), as the
// code is read front to back with the right operand first.
class Parser {
 public:
  explicit Parser(VXExprCode& out) : out_(out) {}
  int32_t run(std::string_view text) {
    int32_t err = level(text, 0);
    std::reverse(out_.code.begin(), out_.code.end());
    return err;
  }

 private:
  int32_t level(std::string_view text, int lvl) {
    if (lvl == 2) return prefix(text);
    const char* ops = kLevelOperators[lvl];
    std::vector<size_t> cuts;  // positions of this level's operators
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '(') ++depth;
      else if (c == ')' && --depth < 0) return kExprUnbalanced;
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (depth == 0 && std::string_view(ops).find(c) != std::string_view::npos) {
        cuts.push_back(i);
      }
    }
    if (depth != 0 || quote) return kExprUnbalanced;
    if (cuts.empty()) return level(text, lvl + 1);
    size_t start = 0;
    for (size_t k = 0; k <= cuts.size(); ++k) {
      size_t end = k < cuts.size() ? cuts[k] : text.size();
      std::string_view part = text.substr(start, end - start);
      if (part.empty()) {
        if (k == 0) out_.code.push_back('z');
        else if (k == cuts.size()) break;      // an operator at the very end is ignored
        else return kExprEmptyPart;
      } else if (int32_t err = level(part, lvl + 1)) {
        return err;
      }
      if (k > 0) {
        out_.code.push_back(text[cuts[k - 1]]);
        out_.code.push_back('s');
      }
      start = end + 1;
    }
    return kExprOk;
  }

  int32_t prefix(std::string_view text) {
    if (text.empty() || (text[0] != '~' && text[0] != '$')) return primary(text);
    if (text.size() == 1) return kExprEmptyPart;
    if (int32_t err = prefix(text.substr(1))) return err;
    out_.code.push_back(text[0]);
    out_.code.push_back('s');
    return kExprOk;
  }

  int32_t primary(std::string_view text) {
    if (text.empty()) return kExprLength;
    if (text[0] == '(') {
      if (text.size() < 2 || text.back() != ')') return kExprUnbalanced;
      return level(text.substr(1, text.size() - 2), 0);
    }
    int32_t n = VXSymbolTable::global().intern(text.data(), static_cast<int32_t>(text.size()));
    if (n < 0) return kExprFull;
    out_.operands.push_back(static_cast<uint16_t>(n));
    out_.code.push_back('t');
    return kExprOk;
  }

  VXExprCode& out_;
};

// One run of a value's code: a cursor into the items and one into the operands.
struct Run {
  const std::string& code;
  const std::vector<uint16_t>& operands;
  size_t pos = 0;
  size_t left;  // operands not yet taken, taken from the end
};

// The operand's text, or its object (shared, never cloned: the result of an
// operator is always a number or a text).
void loadOperand(VXExprValue& result, VXScriptValue& operand) {
  int32_t named = operand.evaluateValue(result);
  VXScriptValue* source = named > 0 ? VXSymbolTable::global().at(named) : &operand;
  if (!source) source = &operand;
  if (RObject* object = source->object()) result.shareObject(object);
}

template <class V>
bool isNumber(V& v) {
  return v.type() == kTypeInteger || v.type() == kTypeNumber;
}

template <class V>
double numberOf(V& v) {
  return v.type() == kTypeInteger ? v.integerField() : v.numberField();
}

// "\" and "%": on the integer parts, through 64-bit integers where they fit,
// else on the truncated doubles, so no value traps.
template <class V>
void integerDivide(V& result, char op, double l, double r) {
  double li = std::trunc(l), ri = std::trunc(r);
  if (ri == 0.0) {
    gError = kExprZeroInteger;
    return;
  }
  constexpr double kInt64Safe = 9.2e18;
  if (std::fabs(li) < kInt64Safe && std::fabs(ri) < kInt64Safe) {
    auto a = static_cast<int64_t>(li), b = static_cast<int64_t>(ri);
    return result.setDouble(static_cast<double>(op == '\\' ? a / b : a % b));
  }
  result.setDouble(op == '\\' ? std::trunc(li / ri) : std::fmod(li, ri));
}

template <class V>
void indirection(V& result, const std::string& text) {
  if (gIndirection >= kExprMaxIndirection) {
    gError = kExprTooDeep;
    return;
  }
  VXSymbolTable& table = VXSymbolTable::global();
  VXExprCode saved = VXExpression::workspace();
  int32_t err = VXSymbolTable::compileExpression(text.c_str(), static_cast<int32_t>(text.size()));
  VXExprCode compiled = VXExpression::workspace();
  VXExpression::workspace() = saved;
  if (err) {
    gError = err;
    return;
  }
  VXScriptValue* target = nullptr;
  if (compiled.code == "t" && compiled.operands.size() == 1) {
    target = table.at(compiled.operands[0]);
    std::string value = target ? target->textOf() : std::string();
    return result.setText(value);
  }
  VXExpression::workspace() = compiled;
  int32_t n = table.findOrAdd(text.c_str(), static_cast<int32_t>(text.size()), kValueExpression);
  VXExpression::workspace() = saved;
  if (!(target = table.at(n))) {
    gError = kExprFull;
    return;
  }
  ++gIndirection;
  std::string value;
  int32_t inner = VXExpression::evaluate(*target, value);
  --gIndirection;
  if (inner) gError = inner;
  else result.setText(value);
}

template <class V>
void textual(V& result, char op, const std::string& l, const std::string& r) {
  switch (op) {
    case '+':
      if (l.size() + r.size() >= static_cast<size_t>(kExprMaxText)) gError = kExprLength;
      else result.setText(l + r);
      return;
    case '=': return result.setInt(l == r);
    case '#': return result.setInt(l != r);
    case '<': return result.setInt(l < r);   // std::string compares bytes as unsigned
    case '>': return result.setInt(l > r);
    case '@': {
      size_t at = r.find(l);
      return result.setInt(at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
    }
    case '~': return result.setInt(static_cast<int32_t>(l.size()));
    case '$': return indirection(result, l);
    default: gError = kExprNotNumber; return;
  }
}

template <class V>
void numeric(V& result, char op, double l, double r) {
  switch (op) {
    case '+': return result.setDouble(l + r);
    case '-': return result.setDouble(l - r);
    case '*': return result.setDouble(l * r);
    case '/':
      if (r * r < 1e-8) gError = kExprDomain;
      else result.setDouble(l / r);
      return;
    case '\\':
    case '%': return integerDivide(result, op, l, r);
    case '^':
      if (l < 0 && r != std::floor(r)) gError = kExprDomain;
      else result.setDouble(std::pow(l, r));
      return;
    case '=': return result.setInt(l == r);
    case '#': return result.setInt(l != r);
    case '<': return result.setInt(l < r);
    case '>': return result.setInt(l > r);
    default: gError = kExprUnbalanced; return;
  }
}

// "+", "-", "*", "\\", "%" and the comparisons on two integers, in 64-bit
// integers: the same results as on their doubles where the result is an
// integer again (otherwise false, and the doubles decide: a result beyond
// the integer range, a product of 0 for its sign, a division by 0 for its error).
bool integerResult(char op, int64_t l, int64_t r, int64_t& v) {
  constexpr int64_t kRange = 2000000000;
  switch (op) {
    case '+': v = l + r; break;
    case '-': v = l - r; break;
    case '*':
      v = l * r;
      if (v == 0) return false;
      break;
    case '\\':
    case '%':
      if (r == 0) return false;
      v = op == '\\' ? l / r : l % r;
      break;
    case '=': v = l == r; break;
    case '#': v = l != r; break;
    case '<': v = l < r; break;
    case '>': v = l > r; break;
    default: return false;
  }
  return v >= -kRange && v <= kRange;
}

template <class V>
bool integerArithmetic(V& result, char op, int64_t l, int64_t r) {
  int64_t v = 0;
  if (!integerResult(op, l, r, v)) return false;
  result.setInt(static_cast<int32_t>(v));
  return true;
}

// A whole run over integer operands only (variables and literals whose
// integer fields are their text's reading), each operator one integerResult
// gives: the usual expression of counters and sums, worked out without any
// value of the evaluator's. False, with nothing changed, for anything else
// (the general run then does the work, errors and all).
struct IntegerRun {
  const std::string& code;
  const std::vector<uint16_t>& operands;
  size_t pos = 0;
  size_t left;
  int32_t loads = 0;
};

bool integerItem(IntegerRun& run, int64_t& out) {
  if (run.pos >= run.code.size()) return false;
  const char item = run.code[run.pos++];
  if (item == 'z') {
    out = 0;
    return true;
  }
  if (item == 't') {
    if (run.left == 0) return false;
    const VXScriptValue* v = VXSymbolTable::global().at(run.operands[--run.left]);
    int32_t i = 0;
    if (!v || !v->exactInteger(&i)) return false;
    ++run.loads;
    out = i;
    return true;
  }
  if (item != 's' || run.pos >= run.code.size()) return false;
  const char op = run.code[run.pos++];
  int64_t right = 0, left = 0;
  return integerItem(run, right) && integerItem(run, left) && integerResult(op, left, right, out);
}

// One operator (right R, left L) into `result`, for variables and for the
// evaluator's own values alike; the first error stands.
template <class V>
void applyOp(V& result, char op, V& right, V& left) {
  if (gError) return;
  if (right.type() == kTypeObject && left.type() == kTypeObject) return result.setInt(0);
  bool arithmeticOnly = op == '-' || op == '*' || op == '/' || op == '\\' || op == '%' || op == '^';
  bool textOnly = op == '@' || op == '~' || op == '$';
  if (!textOnly && isNumber(left) && isNumber(right)) {
    if (left.type() == kTypeInteger && right.type() == kTypeInteger &&
        integerArithmetic(result, op, left.integerField(), right.integerField()))
      return;
    return numeric(result, op, numberOf(left), numberOf(right));
  }
  if (arithmeticOnly) {
    gError = kExprNotNumber;
    return;
  }
  textual(result, op, left.textOf(), right.textOf());
}

void runItem(Run& run, VXExprValue& result) {
  if (gError) return;
  if (run.pos >= run.code.size()) {
    gError = kExprUnbalanced;  // damaged code: items missing
    return;
  }
  char item = run.code[run.pos++];
  if (item == 'z') return result.setInt(0);
  if (item == 't') {
    if (run.left == 0) {
      gError = kExprUnbalanced;
      return;
    }
    VXScriptValue* operand = VXSymbolTable::global().at(run.operands[--run.left]);
    if (operand) loadOperand(result, *operand);
    else result.clearValue();
    return;
  }
  if (item != 's' || run.pos >= run.code.size()) {
    gError = kExprUnbalanced;
    return;
  }
  char op = run.code[run.pos++];
  VXExprValue right;
  runItem(run, right);
  if (op == '~' || op == '$') return applyOp(result, op, right, right);
  VXExprValue left;
  runItem(run, left);
  applyOp(result, op, right, left);
}

}  // namespace

void VXExprValue::setInt(int32_t v) {
  type_ = kTypeInteger;
  int_ = v;
  number_ = v;
  state_ = Text::Pending;
  exact_ = true;
  unread_ = false;
}

void VXExprValue::setDouble(double v) {
  type_ = vxNumberType(v, &int_);
  number_ = v;
  state_ = Text::Pending;
  exact_ = type_ == kTypeInteger;  // "%.15g" need not read back as the number
  unread_ = false;
}

void VXExprValue::setText(const std::string& text) {
  text_ = text;
  state_ = Text::Ready;
  unread_ = true;
}

void VXExprValue::setText(std::string&& text) {
  text_ = std::move(text);
  state_ = Text::Ready;
  unread_ = true;
}

void VXExprValue::readText() {
  unread_ = false;
  exact_ = true;
  if (!text_.empty() && vxStartsNumber(text_[0])) {
    number_ = vxReadNumber(text_);
    type_ = vxNumberType(number_, &int_);
  } else {
    type_ = kTypeText;
  }
}

void VXExprValue::shareObject(RObject* object) {
  if (!object) return clearValue();
  type_ = kTypeObject;
  text_.assign(1, kObjectMarker);
  state_ = Text::Ready;
  exact_ = false;
  unread_ = false;
}

void VXExprValue::clearValue() {
  type_ = kTypeNone;
  state_ = Text::None;
  exact_ = false;
  unread_ = false;
}

const std::string& VXExprValue::text() {
  if (state_ == Text::Pending) {
    char buf[kNumberTextSize];
    text_.assign(buf, vxPrintNumber(type_, int_, number_, buf));
    state_ = Text::Ready;
  } else if (state_ == Text::None) {
    text_.clear();
  }
  return text_;
}

std::string VXExprValue::textOf() {
  VXScriptValue::EvalScope scope;
  if (scope.exhausted()) {
    gError = kExprTooDeep;  // as a nameless variable: its name, nothing
    return std::string();
  }
  return text();
}

void VXExprValue::takeText(std::string& out) {
  if (state_ == Text::Pending) {
    char buf[kNumberTextSize];
    out.assign(buf, vxPrintNumber(type_, int_, number_, buf));
  } else if (state_ == Text::Ready) {
    out = std::move(text_);
  } else {
    out.clear();
  }
  state_ = Text::None;
}

VXExprCode& VXExpression::workspace() {
  static VXExprCode ws;
  return ws;
}

int32_t& VXExpression::error() { return gError; }

int32_t VXExpression::compile(const char* text, int32_t length, VXExprCode& out) {
  out.code.clear();
  out.operands.clear();
  if (!text || length <= 0 || length >= kExprMaxText) return kExprLength;
  Parser parser(out);
  int32_t err = parser.run(std::string_view(text, static_cast<size_t>(length)));
  if (err) {
    out.code.clear();
    out.operands.clear();
  }
  return err;
}

// Runs the code into `result`; then, as reading a variable would, the result
// counts one evaluation step (which can still fail the run).
int32_t VXExpression::evaluate(VXScriptValue& expression, VXExprValue& result) {
  VXScriptValue::EvalScope scope;
  gError = scope.exhausted() ? kExprTooDeep : kExprOk;
  const std::string& code = expression.rawText();
  if (gError == kExprOk && !code.empty() && code[0] != 't') {
    // Integers only: the general run would take one step for each operand
    // read and one for the result; when those cannot run out, count them and
    // skip the run. (A lone operand keeps its own text, so it is left out.)
    IntegerRun fast{code, expression.indexes(), 0, expression.indexes().size()};
    int64_t v = 0;
    using Scope = VXScriptValue::EvalScope;
    if (integerItem(fast, v) && Scope::depth + 1 <= Scope::kMaxDepth && Scope::steps + fast.loads + 1 <= Scope::kMaxSteps) {
      Scope::steps += fast.loads + 1;
      result.setInt(static_cast<int32_t>(v));
      return gError;
    }
  }
  Run run{code, expression.indexes(), 0, expression.indexes().size()};
  result.clearValue();
  if (gError == kExprOk) runItem(run, result);
  if (gError == kExprOk) {
    VXScriptValue::EvalScope read;
    if (read.exhausted()) gError = kExprTooDeep;
  }
  return gError;
}

int32_t VXExpression::evaluate(VXScriptValue& expression, std::string& out) {
  VXExprValue result;
  if (evaluate(expression, result) == kExprOk) result.takeText(out);
  return gError;
}

void VXExpression::applyOperator(VXScriptValue& result, char op, VXScriptValue& right, VXScriptValue& left) {
  applyOp(result, op, right, left);
}
