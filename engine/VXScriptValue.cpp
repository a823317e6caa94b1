// VXScriptValue: name parsing, typing of texts, ownership of objects, and
// reading values as texts and numbers.
#include "engine/VXScriptValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "engine/RObject.h"
#include "engine/VXExpression.h"
#include "engine/VXRandom.h"
#include "engine/VXSymbolTable.h"

namespace {

// Whole values up to this size are held as int32_t; the limit keeps the cast in storeNumber within
// range.
constexpr double kIntegerRange = 2e9;
constexpr int kMaxAliasChain = 16;
constexpr int kMaxEvaluationDepth = 64;     // guards cycles that damaged compiled files can hold
// The depth limit stops long chains; this one stops evaluations that stay shallow but branch into
// very many parts.
constexpr int kEvaluationSteps = 100000;    // per outermost evaluation
int gEvaluationDepth = 0;
int gEvaluationSteps = 0;

bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

VXSymbolTable& table() { return VXSymbolTable::global(); }

// Parts are stored in 16 bits with kNoIndex meaning "none", so an empty part, a failed intern and
// an entry number too large for the field all become kNoIndex.
int32_t internPart(const std::string& part) {
  if (part.empty()) return kNoIndex;
  int32_t n = table().intern(part.c_str(), static_cast<int32_t>(part.size()));
  return n < 0 || n >= kNoIndex ? kNoIndex : n;
}

std::string entryText(uint16_t index) {
  VXScriptValue* v = index == kNoIndex ? nullptr : table().at(index);
  return v ? v->textOf() : std::string();
}

int32_t entryInt(uint16_t index) {
  VXScriptValue* v = index == kNoIndex ? nullptr : table().at(index);
  return v ? v->asInt() : 0;
}

// The first test catches NaN, which is unequal to itself. Casting NaN or an out-of-range double to
// int32_t is undefined, so both are settled before the cast.
int32_t clampToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Nearest integer, a half going down: 2.5 gives 2, -2.5 gives -3.
int32_t nearestHalfDown(double v) { return clampToInt(std::ceil(v - 0.5)); }

// Reads leading digits and drops the rest, so "2.7" gives 2, while a stored number 2.7 goes
// through nearestHalfDown and gives 3.
int32_t textToInt(const std::string& t) {
  long long v = std::strtoll(t.c_str(), nullptr, 10);
  return clampToInt(static_cast<double>(v));
}

std::string randomDigit() {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", VXRandom::below(10));
  return buf;
}

// The text read as "%lf" would read it; plain decimal integers take a short cut.
double readNumber(const std::string& t) {
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // Nine digits at most cannot overflow int32_t; longer texts, fractions and exponents go to
  // strtod.
  if (t.size() > i && t.size() - i <= 9) {
    int32_t v = 0;
    size_t k = i;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') v = v * 10 + (t[k++] - '0');
    if (k == t.size()) return t[0] == '-' ? -v : v;
  }
  return std::strtod(t.c_str(), nullptr);
}

}  // namespace

// The step count restarts when the outermost evaluation begins, and nested ones add to the same
// total. The destructor lowers the depth but leaves the steps, so a wide evaluation still runs
// out.
VXScriptValue::EvalScope::EvalScope() {
  if (gEvaluationDepth++ == 0) gEvaluationSteps = 0;
  ++gEvaluationSteps;
}

VXScriptValue::EvalScope::~EvalScope() { --gEvaluationDepth; }

bool VXScriptValue::EvalScope::exhausted() const {
  return gEvaluationDepth > kMaxEvaluationDepth || gEvaluationSteps > kEvaluationSteps;
}

VXScriptValue::VXScriptValue() = default;

VXScriptValue::VXScriptValue(const char* name, int32_t length, uint32_t kind) : kind_(kind) { setName(name, length); }

// setName may turn the value into a literal, substring or dotted name; setText then ignores the
// initial text, since it writes to plain values alone.
VXScriptValue::VXScriptValue(const char* name, int32_t length, const char* text) : kind_(kValueCompound) {
  setName(name, length);
  if (text) setText(text);
}

VXScriptValue::~VXScriptValue() { release(true); }

// A negative length means the name ends at its NUL. The kind must be set beforehand, because it
// decides whether the name is parsed, the workspace is copied or the name is just kept.
void VXScriptValue::setName(const char* name, int32_t length) {
  hasName_ = name != nullptr;
  name_.assign(name ? name : "", name ? (length < 0 ? std::strlen(name) : static_cast<size_t>(length)) : 0);
  if (kind_ == kValueExpression) fromWorkspace();
  else if (kind_ == kValueCompound || kind_ == kValueLiteral) parseName();
}

// Takes the code from the shared workspace and not from the name, so the value must be created
// before another expression is compiled over it.
void VXScriptValue::fromWorkspace() {
  const VXExprCode& ws = VXExpression::workspace();
  text_ = ws.code;
  hasText_ = true;
  indexes_ = ws.operands;
  length_ = static_cast<int32_t>(indexes_.size());
}

// Sorts a name by its form, and the order of the tests matters: a bar wins over a leading digit or
// quote, and a leading digit over a dot, so "1.5" is a literal and not a dotted name.
void VXScriptValue::parseName() {
  const std::string& n = name_;
  size_t bar = n.find('|');
  if (bar != std::string::npos) {
    kind_ = kValueSubstring;
    size_t bar2 = n.find('|', bar + 1);
    std::string p = n.substr(bar + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar - 1);
    uint16_t a = static_cast<uint16_t>(internPart(n.substr(0, bar)));
    uint16_t b = static_cast<uint16_t>(internPart(p));
    uint16_t c = bar2 == std::string::npos ? kNoIndex : static_cast<uint16_t>(internPart(n.substr(bar2 + 1)));
    indexes_ = {a, b, c};
    // For a substring, length_ holds the number of bars counted (1 or 2), not a text length;
    // substring() uses it to tell "a|2" from "a|2|3".
    length_ = bar2 == std::string::npos ? 1 : 2;
    return;
  }
  if (!n.empty() && startsNumber(n[0])) {
    kind_ = kValueLiteral;
    length_ = static_cast<int32_t>(n.size());
    storeNumber(std::strtod(n.c_str(), nullptr));
    return;
  }
  if (!n.empty() && (n[0] == '"' || n[0] == '\'' || n[0] == '?')) {
    kind_ = kValueLiteral;
    type_ = kTypeText;
    length_ = static_cast<int32_t>(n.size());
    return;
  }
  if (kind_ == kValueLiteral) return;  // a literal whose name reads as neither
  kind_ = kValuePlain;
  size_t dot = n.find('.');
  if (dot == std::string::npos) return;
  std::vector<std::string> parts;
  bool allNumbers = true;
  for (size_t start = dot + 1;;) {
    size_t next = n.find('.', start);
    parts.push_back(n.substr(start, next == std::string::npos ? std::string::npos : next - start));
    if (parts.back().empty() || !startsNumber(parts.back()[0])) allNumbers = false;
    if (next == std::string::npos) break;
    start = next + 1;
  }
  // "a.1.2" stays plain, while "a.i" or "a.1.i" has a part to look up at each evaluation. A part
  // counts as a number by its first character.
  if (allNumbers) return;  // an array element: an ordinary variable
  kind_ = kValueDotted;
  indexes_.clear();
  for (const std::string& part : parts) indexes_.push_back(static_cast<uint16_t>(internPart(part)));
  length_ = static_cast<int32_t>(parts.size());
}

// Follows links to the value that holds the data, or returns this value when it is no alias or has
// link 0. The hop limit ends chains that run in a circle.
VXScriptValue* VXScriptValue::aliasTarget() const {
  const VXScriptValue* v = this;
  for (int i = 0; i < kMaxAliasChain && v->flags_ == kFlagAlias && v->link_ != 0; ++i) {
    VXScriptValue* t = table().at(static_cast<int32_t>(v->link_));
    if (!t || t == v) break;
    v = t;
  }
  return const_cast<VXScriptValue*>(v);
}

void VXScriptValue::storeNumber(double v) {
  // NaN and infinities fail this test and stay kTypeNumber. The other branch leaves int_ as it
  // was, so readers must check type_ before using it.
  if (v == std::floor(v) && v >= -kIntegerRange && v <= kIntegerRange) {
    type_ = kTypeInteger;
    int_ = static_cast<int32_t>(v);
    number_ = v;
  } else {
    type_ = kTypeNumber;
    number_ = v;
  }
}

// "%ld" for integers, "%.15g" for numbers (to_chars gives the same text, faster).
void VXScriptValue::printNumber() {
  char buf[40];
  std::to_chars_result r = type_ == kTypeInteger ? std::to_chars(buf, buf + sizeof buf, int_)
                                                 : std::to_chars(buf, buf + sizeof buf, number_, std::chars_format::general, 15);
  size_t n = r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0;
  // The fallback for when to_chars reports an error.
  if (n == 0 && type_ == kTypeNumber) n = static_cast<size_t>(std::max(0, std::snprintf(buf, sizeof buf, "%.15g", number_)));
  text_.assign(buf, n);
  hasText_ = true;
  length_ = static_cast<int32_t>(text_.size());
}

// The text is kept exactly as given beside its number: "007" still prints as 007 but counts as 7,
// and "12abc" counts as 12.
void VXScriptValue::setTyped(const char* text, int32_t length) {
  text_.assign(text, static_cast<size_t>(length));
  hasText_ = true;
  length_ = length;
  if (length > 0 && startsNumber(text[0])) storeNumber(readNumber(text_));
  else type_ = kTypeText;
}

// Writes to an alias go through to its target; an emptying call then also cuts the link. With a
// null text and no empty code, a numeric value gets its text printed afresh from the number, and
// other types become empty. kEmptyKeep lets go of an object without deleting it.
void VXScriptValue::setText(const char* text, int32_t length) {
  if (kind_ != kValuePlain) return;
  if (flags_ == kFlagAlias && link_ != 0) {
    VXScriptValue* target = aliasTarget();
    if (target != this) target->setText(text, length);
    if (length == kEmpty || length == kEmptyKeep) link_ = 0;
    return;
  }
  release(length != kEmptyKeep);
  link_ = 0;
  if (text) {
    setTyped(text, length < 0 ? static_cast<int32_t>(std::strlen(text)) : length);
  } else if (length == kEmpty || length == kEmptyKeep || (type_ != kTypeInteger && type_ != kTypeNumber)) {
    type_ = kTypeNone;
    text_.clear();
    hasText_ = false;
    length_ = -1;
  } else {
    printNumber();
  }
}

// Like setDouble, writes through aliases and leaves literals, substrings, dotted names and
// expressions unchanged.
void VXScriptValue::setInt(int32_t v) {
  VXScriptValue* t = aliasTarget();
  if (t->kind_ != kValuePlain) return;
  t->release(true);
  t->type_ = kTypeInteger;
  t->int_ = v;
  t->number_ = v;
  t->printNumber();
}

void VXScriptValue::setDouble(double v) {
  VXScriptValue* t = aliasTarget();
  if (t->kind_ != kValuePlain) return;
  t->release(true);
  t->storeNumber(v);
  t->printNumber();
}

void VXScriptValue::setObject(RObject* object) {
  VXScriptValue* t = aliasTarget();
  // Storing the same object again must stop here, because release(true) would delete an owned
  // object just before it was stored.
  if (t->type_ == kTypeObject && t->object_ == object && object) return;
  t->release(true);
  if (object) {
    t->type_ = kTypeObject;
    t->object_ = object;
    t->length_ = 1;
    t->text_.assign(1, kObjectMarker);
    t->hasText_ = true;
  } else {
    t->type_ = kTypeNone;
    t->text_.clear();
    t->hasText_ = false;
    t->length_ = -1;
  }
}

void VXScriptValue::shareObject(RObject* object) {
  VXScriptValue* t = aliasTarget();
  t->setObject(object);
  // The flag is set after setObject, since the release in there turns a referrer back into an
  // owner.
  if (object && t->flags_ != kFlagAlias) t->flags_ = kFlagReferrer;
}

// Does nothing to plain texts and numbers beyond clearing bound_, which is why setText can still
// print the old number afterwards. An owner deletes its object if asked; a referrer or alias just
// drops the pointer. The fields are emptied before the delete, so the object's destructor finds
// this value no longer holding it.
void VXScriptValue::release(bool deleteObject) {
  bound_ = false;
  if (type_ != kTypeObject || !object_) return;
  RObject* object = object_;
  bool owned = flags_ == kFlagOwner;
  if (flags_ == kFlagReferrer) flags_ = kFlagOwner;
  object_ = nullptr;
  type_ = kTypeNone;
  text_.clear();
  hasText_ = false;
  length_ = -1;
  if (owned && deleteObject) delete object;  // its destructor empties the other holders
}

// Evaluating first gives the text and, for a dotted name, the entry it stands for, whose object
// can then be taken. Two owners cannot hold one object, so the object is cloned; an alias is
// linked to the source's entry when it has one; otherwise the object is shared. A source without
// an object is copied as text.
void VXScriptValue::assign(VXScriptValue& source) {
  if (&source == this) return;
  bound_ = false;
  std::string text;
  int32_t named = source.evaluate(text);
  VXScriptValue* s = named > 0 ? table().at(named) : &source;
  if (!s) s = &source;
  s = s->aliasTarget();
  // Checked again after following links, as the source may be an alias of this value.
  if (s == this) return;
  if (RObject* object = s->object()) {
    if (flags_ == kFlagOwner && s->flags_ == kFlagOwner) {
      setObject(object->clone());
    } else if (flags_ == kFlagAlias && s->entry_ > 0) {
      release(false);
      link_ = static_cast<uint32_t>(s->entry_);
    } else {
      shareObject(object);
    }
    return;
  }
  setText(text);
}

RObject* VXScriptValue::object() const {
  const VXScriptValue* v = aliasTarget();
  return v->type_ == kTypeObject ? v->object_ : nullptr;
}

bool VXScriptValue::hasValue() const {
  const VXScriptValue* v = aliasTarget();
  return v->hasText_ || v->type_ == kTypeObject;
}

// A dotted name is turned into its concrete variable, which is added to the table if it does not
// exist yet.
VXScriptValue* VXScriptValue::resolved() {
  VXScriptValue* v = aliasTarget();
  if (v->kind_ == kValueDotted) {
    VXScriptValue* r = table().at(v->resolveDotted());
    if (r) v = r->aliasTarget();
  }
  return v;
}

std::string VXScriptValue::textOf(int32_t* length) {
  std::string out;
  evaluate(out);
  if (length) *length = static_cast<int32_t>(out.size());
  return out;
}

// Returns the entry number for a dotted name that was resolved, minus the text length for a random
// digit (-1) and 0 otherwise; assign relies on positive meaning an entry.
int32_t VXScriptValue::evaluate(std::string& out) {
  VXScriptValue* v = aliasTarget();
  EvalScope scope;
  if (scope.exhausted()) {
    VXExpression::error() = kExprTooDeep;  // an expression run in progress fails
    out = v->name_;
    return 0;
  }
  switch (v->kind_) {
    case kValuePlain:
      // A variable without a value reads as its own name.
      out = v->hasText_ ? v->text_ : v->name_;
      return 0;
    case kValueLiteral:
      if (!v->name_.empty() && v->name_[0] == '?') {
        out = randomDigit();
        return -static_cast<int32_t>(out.size());
      }
      if (!v->name_.empty() && (v->name_[0] == '"' || v->name_[0] == '\''))
        out = v->name_.size() >= 2 ? v->name_.substr(1, v->name_.size() - 2) : std::string();
      else
        out = v->name_;
      return 0;
    case kValueDotted: {
      int32_t n = v->resolveDotted();
      VXScriptValue* r = table().at(n);
      // A name that resolves to this very value would evaluate itself again, so its name is given
      // instead.
      if (!r || r == v) {
        out = v->name_;
        return 0;
      }
      r->evaluate(out);
      return n;
    }
    case kValueSubstring:
      out = v->substring();
      return 0;
    case kValueExpression:
      if (v->evaluateExpression(out) != kExprOk) out = v->name_;
      return 0;
    default:
      out = v->name_;
      return 0;
  }
}

// Positions count from 1. With w holding "abcdef", "w|4" gives "def", "w|2|3" gives "bcd" and
// "w||3" gives the last three, "def". The source text is cut to kExprMaxText characters first.
std::string VXScriptValue::substring() {
  uint16_t parts[3] = {kNoIndex, kNoIndex, kNoIndex};
  for (size_t i = 0; i < 3 && i < indexes_.size(); ++i) parts[i] = indexes_[i];
  std::string t = entryText(parts[0]);
  if (t.size() > static_cast<size_t>(kExprMaxText)) t.resize(kExprMaxText);
  const int32_t size = static_cast<int32_t>(t.size());
  int32_t start = parts[1] == kNoIndex ? 1 : entryInt(parts[1]);
  // A zero or negative start reads from the first character.
  if (start < 2) start = 1;
  if (length_ != 2) return start > size ? std::string() : t.substr(static_cast<size_t>(start - 1));
  int32_t count = entryInt(parts[2]);
  if (count < 0) count = 0;
  // Also keeps size - count below from going negative.
  if (count > size) count = size;
  if (parts[1] == kNoIndex) return t.substr(static_cast<size_t>(size - count));
  if (start > size) return std::string();
  return t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

std::string VXScriptValue::evaluateResolved() {
  std::string out;
  evaluate(out);
  return out;
}

std::string VXScriptValue::textAndObject(RObject** object) {
  if (object) *object = this->object();
  return textOf();
}

std::string VXScriptValue::objectOfResolved(RObject** object) {
  VXScriptValue* r = resolved();
  if (object) *object = r->object();
  return r->textOf();
}

std::string VXScriptValue::textOfResolved() { return resolved()->textOf(); }

// Plain and literal values answer from their stored type, so a text counts as 0; for the other
// kinds the evaluated text is parsed. asDouble and asInt follow the same rules but skip building
// the text for stored numbers.
std::string VXScriptValue::doubleValue(double* out) {
  VXScriptValue* v = aliasTarget();
  std::string text = v->textOf();
  double d = 0.0;
  if (v->kind_ == kValuePlain || v->kind_ == kValueLiteral) {
    if (v->type_ == kTypeInteger) d = v->int_;
    else if (v->type_ == kTypeNumber) d = v->number_;
  } else {
    d = std::strtod(text.c_str(), nullptr);
  }
  if (out) *out = d;
  return text;
}

std::string VXScriptValue::intValue(int32_t* out) {
  VXScriptValue* v = aliasTarget();
  std::string text = v->textOf();
  int32_t i = 0;
  if (v->kind_ == kValuePlain || v->kind_ == kValueLiteral) {
    if (v->type_ == kTypeInteger) i = v->int_;
    else if (v->type_ == kTypeNumber) i = nearestHalfDown(v->number_);
  } else {
    i = textToInt(text);
  }
  if (out) *out = i;
  return text;
}

double VXScriptValue::asDouble() {
  VXScriptValue* v = aliasTarget();
  if (v->kind_ == kValuePlain || v->kind_ == kValueLiteral)
    return v->type_ == kTypeInteger ? v->int_ : v->type_ == kTypeNumber ? v->number_ : 0.0;
  double d = 0.0;
  doubleValue(&d);
  return d;
}

int32_t VXScriptValue::asInt() {
  VXScriptValue* v = aliasTarget();
  if (v->kind_ == kValuePlain || v->kind_ == kValueLiteral)
    return v->type_ == kTypeInteger ? v->int_ : v->type_ == kTypeNumber ? nearestHalfDown(v->number_) : 0;
  int32_t i = 0;
  intValue(&i);
  return i;
}

int32_t VXScriptValue::lengthOf() { return static_cast<int32_t>(textOf().size()); }

// Replaces each part after the first dot by its current value: with i holding 3, "a.i" becomes
// "a.3". A kNoIndex part adds just its dot.
std::string VXScriptValue::expandDotted(int32_t* length) {
  std::string out = name_.substr(0, name_.find('.'));
  for (uint16_t part : indexes_) {
    out += '.';
    out += entryText(part);
  }
  if (length) *length = static_cast<int32_t>(out.size());
  return out;
}

int32_t VXScriptValue::resolveDotted() {
  std::string name = expandDotted();
  // Asked for as kValuePlain, a kind whose name setName does not parse, so dots in the expanded
  // name are not taken as parts again.
  return table().findOrAdd(name.c_str(), static_cast<int32_t>(name.size()), kValuePlain);
}

int32_t VXScriptValue::evaluateExpression(std::string& out) { return VXExpression::evaluate(*this, out); }

void VXScriptValue::setDefault(const char* text, const char* name) {
  if (!name) return;
  VXScriptValue* v = table().at(table().compileOperand(name, static_cast<int32_t>(std::strlen(name))));
  // An existing value stays, even an empty text, because hasValue tests whether a text was set and
  // not its length.
  if (v && v->kind_ == kValuePlain && !v->hasValue()) v->setText(text ? text : "");
}
