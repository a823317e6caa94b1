// VXScriptValue: name parsing, typing of texts, ownership of objects, and
// reading values as texts and numbers.
#include "engine/script/VXScriptValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "engine/object/RObject.h"
#include "engine/script/VXExpression.h"
#include "engine/script/VXNumberText.h"
#include "engine/script/VXRandom.h"
#include "engine/script/VXSymbolTable.h"

namespace {

// Turns a name into one of the value kinds, keeps a variable's text and number fields in step, and
// answers reads by evaluating what the value stands for. Parsing keeps the entry numbers of a
// name's parts in the global symbol table, so each read looks the parts up again and sees their
// current values. Text and number writes reach only plain values, through an alias to its target,
// and drop a held object first. Text reads go through evaluateValue, which may recurse through the
// table or VXExpression; typing_ records how far text and number fields agree.
constexpr int kMaxAliasChain = 16;

VXSymbolTable& table() { return VXSymbolTable::global(); }

int32_t internPart(const std::string& part) {
  if (part.empty()) return kNoIndex;
  int32_t n = table().intern(part.c_str(), static_cast<int32_t>(part.size()));
  // Parts are kept in 16 bits with 0xFFFF reserved, so a failed or too large entry number becomes
  // kNoIndex. Cut to 16 bits, 65536 would name entry 0 instead.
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

int32_t clampToInt(double v) {
  // NaN is unequal to itself. It would also fail both range tests below and reach a cast that is
  // undefined for it.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Nearest integer, a half going down: 2.5 gives 2, -2.5 gives -3.
int32_t nearestHalfDown(double v) { return clampToInt(std::ceil(v - 0.5)); }

int32_t textToInt(const std::string& t) {
  // Reading stops at the first character that is not part of a whole number: "12.7" gives 12, and
  // "abc" gives 0.
  long long v = std::strtoll(t.c_str(), nullptr, 10);
  return clampToInt(static_cast<double>(v));
}

std::string randomDigit() {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", VXRandom::below(10));
  return buf;
}

}  // namespace

VXScriptValue::VXScriptValue() = default;

VXScriptValue::VXScriptValue(const char* name, int32_t length, uint32_t kind) : kind_(kind) { setName(name, length); }

VXScriptValue::VXScriptValue(const char* name, int32_t length, const char* text) : kind_(kValueCompound) {
  setName(name, length);
  if (text) setText(text);
}

VXScriptValue::~VXScriptValue() { release(true); }

void VXScriptValue::setName(const char* name, int32_t length) {
  // Must come before typing_ is reset: the stale bit is the only sign that text_ still has to be
  // printed.
  if (typing_ & kTextStale) printText();
  if (entry_ >= 0) ++renames_;
  hasName_ = name != nullptr;
  typing_ = 0;
  name_.assign(name ? name : "", name ? (length < 0 ? std::strlen(name) : static_cast<size_t>(length)) : 0);
  // A value already plain, dotted or substring keeps its kind, and its new name is not parsed,
  // dots and bars included.
  if (kind_ == kValueExpression) fromWorkspace();
  else if (kind_ == kValueCompound || kind_ == kValueLiteral) parseName();
}

// Takes copies, so the value keeps its code and operands when the shared workspace is filled by a
// later compile.
void VXScriptValue::fromWorkspace() {
  const VXExprCode& ws = VXExpression::workspace();
  text_ = ws.code;
  hasText_ = true;
  typing_ = 0;
  indexes_ = ws.operands;
  length_ = static_cast<int32_t>(indexes_.size());
}

// The order of the tests decides the kind: a bar wins over a leading digit or a dot, so "3|a" is a
// substring form and not a literal.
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
    // length_ counts the arguments after the text, not characters. It is what separates "t|2" from
    // "t|2|": both have kNoIndex as third index, but only the second has a count, an empty one.
    length_ = bar2 == std::string::npos ? 1 : 2;
    return;
  }
  if (!n.empty() && vxStartsNumber(n[0])) {
    kind_ = kValueLiteral;
    length_ = static_cast<int32_t>(n.size());
    storeNumber(std::strtod(n.c_str(), nullptr));
    // strtod reads as the text path's reading does, so the fields are exact.
    char buf[kNumberTextSize];
    const size_t printed = vxPrintNumber(type_, int_, number_, buf);
    // The fields are exact either way, but the name may be dropped only when printing gives it
    // back. "007" reads as 7 and prints as "7", so its own spelling must stay its text.
    typing_ = kReadExact | (n.size() == printed && n.compare(0, printed, buf, printed) == 0 ? kTextPrinted : 0);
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
    // "list.3.4" stays a plain variable under that very name, while "list.3.i" becomes dotted,
    // with an index for "3" as well as for "i".
    if (parts.back().empty() || !vxStartsNumber(parts.back()[0])) allNumbers = false;
    if (next == std::string::npos) break;
    start = next + 1;
  }
  if (allNumbers) return;  // an array element: an ordinary variable
  kind_ = kValueDotted;
  indexes_.clear();
  for (const std::string& part : parts) indexes_.push_back(static_cast<uint16_t>(internPart(part)));
  length_ = static_cast<int32_t>(parts.size());
}

// Stops after 16 links, at a missing entry or at a link to itself, and returns the last value
// reached, so the result is never null but can still be an alias.
VXScriptValue* VXScriptValue::followAlias() const {
  const VXScriptValue* v = this;
  for (int i = 0; i < kMaxAliasChain && v->flags_ == kFlagAlias && v->link_ != 0; ++i) {
    VXScriptValue* t = table().at(static_cast<int32_t>(v->link_));
    if (!t || t == v) break;
    v = t;
  }
  return const_cast<VXScriptValue*>(v);
}

void VXScriptValue::storeNumber(double v) {
  // number_ is filled for integers too, so it holds the value whichever type is chosen.
  type_ = vxNumberType(v, &int_);
  number_ = v;
}

// An integer's printed text reads back as the integer; a number's need not.
// Most texts of numbers are never read as texts (a loop counter, a value
// only used in further arithmetic), so the printing waits for a reader.
void VXScriptValue::printNumber() {
  // hasText_ means that the value has a text, even while text_ still holds older content that
  // printText will replace.
  hasText_ = true;
  // With 15 digits 0.1 + 0.2 prints as "0.3", which reads back as a different double, so only
  // integers get kReadExact here.
  typing_ = kTextPrinted | kTextStale | (type_ == kTypeInteger ? kReadExact : 0);
}

// Runs inside const readers, hence the mutable members. Code that uses text_ or length_ directly
// must check kTextStale and call this first.
void VXScriptValue::printText() const {
  char buf[kNumberTextSize];
  text_.assign(buf, vxPrintNumber(type_, int_, number_, buf));
  length_ = static_cast<int32_t>(text_.size());
  typing_ &= static_cast<uint8_t>(~kTextStale);
}

void VXScriptValue::setTyped(const char* text, int32_t length) {
  text_.assign(text, static_cast<size_t>(length));
  hasText_ = true;
  length_ = length;
  typing_ = kReadExact;
  // The first character alone decides between number and text, and the text is kept as given. For
  // a text, int_ and number_ keep their old contents, so type_ must be tested before they are
  // used.
  if (length > 0 && vxStartsNumber(text[0])) storeNumber(vxReadNumber(text_));
  else type_ = kTypeText;
}

// What setText(text of `value`) stores, without reading a text whose reading
// the value already knows. The value's text is taken (moved out).
void VXScriptValue::setValue(VXExprValue& value) {
  if (kind_ != kValuePlain) return;
  // Passed on before anything is released, so it is the target that loses its old value. If no
  // other target is found, the write is dropped.
  if (flags_ == kFlagAlias && link_ != 0) {
    VXScriptValue* target = aliasTarget();
    if (target != this) target->setValue(value);
    return;
  }
  release(true);
  link_ = 0;
  // Without an exact reading the value's number fields cannot be relied on, so its text is read
  // afresh.
  if (!value.exact()) {
    const std::string& text = value.text();
    return setTyped(text.data(), static_cast<int32_t>(text.size()));
  }
  type_ = value.type();
  int_ = value.integerField();
  number_ = value.numberField();
  if (value.textPending()) {
    printNumber();  // the same text the value would print
    // printNumber leaves this bit off for a non-integer, but the value has just said that its
    // fields are the text's reading.
    typing_ |= kReadExact;
    return;
  }
  value.takeText(text_);
  hasText_ = true;
  length_ = static_cast<int32_t>(text_.size());
  typing_ = kReadExact;
}

void VXScriptValue::setText(const char* text, int32_t length) {
  if (kind_ != kValuePlain) return;
  if (flags_ == kFlagAlias && link_ != 0) {
    VXScriptValue* target = aliasTarget();
    if (target != this) target->setText(text, length);
    // The target has been emptied by now. With link_ at 0 the alias flag no longer leads anywhere,
    // and the value acts for itself.
    if (length == kEmpty || length == kEmptyKeep) link_ = 0;
    return;
  }
  // Also turns a held object's type into kTypeNone, so a null text then falls into the emptying
  // branch below.
  release(length != kEmptyKeep);
  link_ = 0;
  if (text) {
    setTyped(text, length < 0 ? static_cast<int32_t>(std::strlen(text)) : length);
  } else if (length == kEmpty || length == kEmptyKeep || (type_ != kTypeInteger && type_ != kTypeNumber)) {
    type_ = kTypeNone;
    text_.clear();
    hasText_ = false;
    length_ = -1;
    typing_ = 0;
  } else {
    // A null text with an ordinary length drops the spelling of a number and prints it from the
    // fields: "007" becomes "7".
    printNumber();
  }
}

void VXScriptValue::setInt(int32_t v) {
  // The alias is followed before the kind test, so the target's kind decides here, while setText
  // tests the value it is called on.
  VXScriptValue* t = aliasTarget();
  if (t->kind_ != kValuePlain) return;
  // Must precede the change of type_, by which release recognises a held object; afterwards an
  // owned object would not be deleted.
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
  // Giving an owner the object it already holds must do nothing: release would delete it and the
  // lines below would store a dead pointer.
  if (t->type_ == kTypeObject && t->object_ == object && object) return;
  t->release(true);
  t->typing_ = 0;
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
  // An owner given its own object keeps owning it: else nothing would delete it.
  if (object && t->type_ == kTypeObject && t->object_ == object && t->flags_ == kFlagOwner) return;
  t->setObject(object);
  // Set after setObject, whose release turns a referrer back into an owner; set earlier, the mark
  // would be lost and this value would later delete an object it only shares. An alias keeps its
  // flag, and release deletes only for owners.
  if (object && t->flags_ != kFlagAlias) t->flags_ = kFlagReferrer;
}

// Drops only objects: a text or number stays in place for the caller to overwrite. With
// deleteObject false an owner lets go, and the caller must see to the object.
void VXScriptValue::release(bool deleteObject) {
  bound_ = false;
  if (type_ != kTypeObject || !object_) return;
  RObject* object = object_;
  // Noted before the next line makes a referrer an owner, or a shared object would be deleted
  // here.
  bool owned = flags_ == kFlagOwner;
  if (flags_ == kFlagReferrer) flags_ = kFlagOwner;
  // The fields are emptied before the delete, so the object's destructor finds this value no
  // longer holding it.
  object_ = nullptr;
  type_ = kTypeNone;
  text_.clear();
  hasText_ = false;
  length_ = -1;
  typing_ = 0;
  if (owned && deleteObject) delete object;  // its destructor empties the other holders
}

void VXScriptValue::assign(VXScriptValue& source) {
  if (&source == this) return;
  bound_ = false;
  VXExprValue value;
  int32_t named = source.evaluateValue(value);
  // A positive result is the entry a dotted name stands for. That entry must be asked for an
  // object, since the evaluated text of one is just the marker.
  VXScriptValue* s = named > 0 ? table().at(named) : &source;
  if (!s) s = &source;
  s = s->aliasTarget();
  if (s == this) return;
  if (RObject* object = s->object()) {
    if (flags_ == kFlagOwner && s->flags_ == kFlagOwner) {
      // Two owners of one object would both delete it, so each gets its own.
      setObject(object->clone());
    } else if (flags_ == kFlagAlias && s->entry_ > 0) {
      release(false);
      // An alias is pointed at the source's entry instead of passing the object to its old target.
      // Entry 0 cannot be linked to, because link 0 means no target.
      link_ = static_cast<uint32_t>(s->entry_);
    } else {
      shareObject(object);
    }
    return;
  }
  setValue(value);
}

bool VXScriptValue::hasValue() const {
  const VXScriptValue* v = aliasTarget();
  return v->hasText_ || v->type_ == kTypeObject;
}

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

int32_t VXScriptValue::evaluate(std::string& out) {
  VXExprValue value;
  const int32_t named = evaluateValue(value);
  value.takeText(out);
  return named;
}

// The text (text_ for a variable, the name for a literal) with its reading:
// the fields themselves when they are that reading, and no copy of a text
// that is their printed form.
void VXScriptValue::readInto(VXExprValue& out, const std::string& text) const {
  if (typing_ & kReadExact) return out.setReading(type_, int_, number_, (typing_ & kTextPrinted) ? nullptr : &text);
  // Reached for computed non-integers, whose fields are not the text's reading. `text` refers to
  // text_ itself, so the line below sees the newly printed form.
  if (typing_ & kTextStale) printText();
  out.setText(text);
}

int32_t VXScriptValue::evaluateValue(VXExprValue& out) {
  VXScriptValue* v = aliasTarget();
  EvalScope scope;
  // True from the 65th nested call or after 100000 steps of one outermost evaluation. The name is
  // returned as the text, so a cycle ends instead of using up the stack.
  if (scope.exhausted()) {
    VXExpression::error() = kExprTooDeep;  // an expression run in progress fails
    out.setText(v->name_);
    return 0;
  }
  // The common operand first: a variable or a literal whose fields are its
  // text's reading.
  if ((v->typing_ & kReadExact) && (v->kind_ == kValuePlain ? v->hasText_ : v->kind_ == kValueLiteral)) {
    const std::string* text = v->kind_ == kValuePlain ? &v->text_ : &v->name_;
    out.setReading(v->type_, v->int_, v->number_, (v->typing_ & kTextPrinted) ? nullptr : text);
    return 0;
  }
  switch (v->kind_) {
    case kValuePlain:
      if (v->hasText_) v->readInto(out, v->text_);
      else out.setText(v->name_);
      return 0;
    case kValueLiteral:
      if (!v->name_.empty() && v->name_[0] == '?') {
        out.setText(randomDigit());
        // Negative, so that assign cannot take it for an entry number.
        return -static_cast<int32_t>(out.text().size());
      }
      if (!v->name_.empty() && (v->name_[0] == '"' || v->name_[0] == '\''))
        out.setText(v->name_.size() >= 2 ? v->name_.substr(1, v->name_.size() - 2) : std::string());
      else
        v->readInto(out, v->name_);
      return 0;
    case kValueDotted: {
      int32_t n = v->resolveDotted();
      VXScriptValue* r = table().at(n);
      if (!r || r == v) {
        out.setText(v->name_);
        return 0;
      }
      r->evaluateValue(out);
      // The result of the nested call is dropped: callers get the entry the dotted name expands
      // to, even if it is an alias, and follow it themselves.
      return n;
    }
    case kValueSubstring:
      out.setText(v->substring());
      return 0;
    case kValueExpression:
      if (VXExpression::evaluate(*v, out) != kExprOk) out.setText(v->name_);
      return 0;
    default:
      out.setText(v->name_);
      return 0;
  }
}

// Positions count from 1. With t holding "abcdef", t|3 gives "cdef", t|3|2 gives "cd", and t||2,
// with no position, gives the last two, "ef".
std::string VXScriptValue::substring() {
  uint16_t parts[3] = {kNoIndex, kNoIndex, kNoIndex};
  for (size_t i = 0; i < 3 && i < indexes_.size(); ++i) parts[i] = indexes_[i];
  std::string t = entryText(parts[0]);
  if (t.size() > static_cast<size_t>(kExprMaxText)) t.resize(kExprMaxText);
  const int32_t size = static_cast<int32_t>(t.size());
  int32_t start = parts[1] == kNoIndex ? 1 : entryInt(parts[1]);
  if (start < 2) start = 1;
  if (length_ != 2) return start > size ? std::string() : t.substr(static_cast<size_t>(start - 1));
  int32_t count = entryInt(parts[2]);
  if (count < 0) count = 0;
  // Keeps size - count from going below zero when the last characters are taken.
  if (count > size) count = size;
  if (parts[1] == kNoIndex) return t.substr(static_cast<size_t>(size - count));
  // substr throws when its start lies beyond the end, so this test must stay ahead of it.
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

// Resolves once and takes both results from that entry, so text and object belong together.
std::string VXScriptValue::objectOfResolved(RObject** object) {
  VXScriptValue* r = resolved();
  if (object) *object = r->object();
  return r->textOf();
}

std::string VXScriptValue::textOfResolved() { return resolved()->textOf(); }

std::string VXScriptValue::doubleValue(double* out) {
  VXScriptValue* v = aliasTarget();
  std::string text = v->textOf();
  double d = 0.0;
  // Variables and literals give their fields, which can hold more digits than the printed text;
  // the other kinds have only their text to read.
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
    // The text is cut at the point, not rounded: an expression giving "2.7" yields 2, while a
    // variable holding 2.7 yields 3.
    i = textToInt(text);
  }
  if (out) *out = i;
  return text;
}

double VXScriptValue::asDouble() {
  VXScriptValue* v = aliasTarget();
  // Reads the fields without asking for the text, so a pending number stays unprinted.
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

// length_ cannot serve here: it counts parts for dotted names and includes the quotes of a quoted
// literal.
int32_t VXScriptValue::lengthOf() { return static_cast<int32_t>(textOf().size()); }

// With i holding 3 and j unset, "list.i.j" expands to "list.3.j", since an unset variable reads as
// its own name.
std::string VXScriptValue::expandDotted(int32_t* length) {
  std::string out = name_.substr(0, name_.find('.'));
  for (uint16_t part : indexes_) {
    out += '.';
    out += entryText(part);
  }
  if (length) *length = static_cast<int32_t>(out.size());
  return out;
}

// Done anew on each read because the parts may have changed. A name not yet known is added, so
// even reading can grow the table.
int32_t VXScriptValue::resolveDotted() {
  std::string name = expandDotted();
  return table().findOrAdd(name.c_str(), static_cast<int32_t>(name.size()), kValuePlain);
}

int32_t VXScriptValue::evaluateExpression(std::string& out) { return VXExpression::evaluate(*this, out); }

void VXScriptValue::setDefault(const char* text, const char* name) {
  if (!name) return;
  VXScriptValue* v = table().at(table().compileOperand(name, static_cast<int32_t>(std::strlen(name))));
  // A null default stores an empty text, which counts as a value, so a later default will not
  // replace it.
  if (v && v->kind_ == kValuePlain && !v->hasValue()) v->setText(text ? text : "");
}
