// VXScriptValue: one entry of the script variable table: a variable, a
// literal, a dotted name, a substring form or a compiled expression. A value
// is at once a text and, when the text begins with a digit, ".", "-" or "+",
// a number; or it holds a script object, which an owning variable deletes.
// Numbers print with "%.15g", integers with "%ld".
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RObject;
class VXExprValue;

using VXObjectID = int32_t;  // an object's identifier: its variable's entry number

enum VXValueKind : uint32_t {
  kValuePlain = 0,       // a variable (array elements such as list.3 included)
  kValueLiteral = 1,     // number, quoted text, or "?" (a random digit)
  kValueDotted = 2,      // head.part...: stands for the variable its expansion names
  kValueSubstring = 3,   // t|p|n or t|p
  kValueExpression = 4,  // compiled expression: text = code, indexes = operands
  kValueCompound = 5,    // only while constructing: the name decides the kind
};

enum VXValueType : uint32_t { kTypeNone = 0, kTypeObject = 1, kTypeText = 2, kTypeInteger = 3, kTypeNumber = 4 };

enum VXValueFlags : int32_t { kFlagAlias = -1, kFlagOwner = 0, kFlagReferrer = 1 };

inline constexpr uint16_t kNoIndex = 0xFFFF;     // an empty part of a substring form
inline constexpr char kObjectMarker = '\xA5';    // the text of a value holding an object

// setText length codes: -1 = measure the text; with a null text -2 empties the
// value (and detaches an alias), -3 the same without deleting an owned object.
inline constexpr int32_t kMeasure = -1, kEmpty = -2, kEmptyKeep = -3;

class VXScriptValue {
 public:
  VXScriptValue();                                             // nameless empty plain value
  VXScriptValue(const char* name, int32_t length, uint32_t kind);
  VXScriptValue(const char* name, int32_t length, const char* text);  // name parsed (compound)
  VXScriptValue(const VXScriptValue&) = delete;
  VXScriptValue& operator=(const VXScriptValue&) = delete;
  ~VXScriptValue();                                            // releases with deletion

  // Stores the name; a kind-4 value takes the expression compiled last, a
  // compound value is parsed (its parts found or added in the global table).
  void setName(const char* name, int32_t length);

  // Values (kind 0 only; an alias with a target passes them on).
  void setText(const char* text, int32_t length = kMeasure);
  void setText(const std::string& text) { setText(text.c_str(), static_cast<int32_t>(text.size())); }
  void setInt(int32_t v);
  void setDouble(double v);                        // integral and within +-2e9: an integer
  void setObject(RObject* object);                 // keeps the flags
  void shareObject(RObject* object);               // holds it without owning it (flags 1), unless it owns it already
  void assign(VXScriptValue& source);              // T = S: clone between owners, else shared/text
  void release(bool deleteObject);                 // drop the value (owned object deleted)
  void clearValue() { setText(nullptr, kEmpty); }

  // Reading. Texts are owned copies.
  std::string textOf(int32_t* length = nullptr);   // no value: the name itself
  // The text into `out`; returns the entry number when the value stands for
  // another entry (dotted name), -n for an n-digit random text, else 0.
  int32_t evaluate(std::string& out);
  // The same, with the text left as a value for an expression or an
  // assignment (a number copied without reading its text again).
  int32_t evaluateValue(VXExprValue& out);
  std::string evaluateResolved();                  // text, dotted names followed
  std::string textAndObject(RObject** object);     // text and held object (aliases followed)
  std::string objectOfResolved(RObject** object);  // the same, dotted names followed
  std::string textOfResolved();
  std::string doubleValue(double* out);            // text; *out = number (0 for texts)
  std::string intValue(int32_t* out);              // text; *out = nearest, halves down
  double asDouble();
  int32_t asInt();
  int32_t lengthOf();                              // length of textOf
  // A variable or literal (no alias) whose integer fields are its text's
  // reading: true with its integer, the way an expression reads it.
  bool exactInteger(int32_t* v) const {
    if (type_ != kTypeInteger || !(typing_ & kReadExact) || (flags_ == kFlagAlias && link_ != 0)) return false;
    if (kind_ == kValuePlain ? !hasText_ : kind_ != kValueLiteral) return false;
    *v = int_;
    return true;
  }
  bool hasValue() const;                           // holds a text, number or object
  bool isEmpty() const { return !hasValue(); }
  RObject* object() const {                        // held object (aliases followed), or null
    const VXScriptValue* v = aliasTarget();
    return v->type_ == kTypeObject ? v->object_ : nullptr;
  }
  VXScriptValue* resolved();                       // the entry this stands for (aliases, dotted)

  // Dotted names: head + "." + text of each part (growable); the plain entry it names.
  std::string expandDotted(int32_t* length = nullptr);
  int32_t resolveDotted();

  // Compiled expressions: the error code (0 = none); on success `out` holds
  // the result text. Errors are also left in VXSymbolTable::expressionError().
  int32_t evaluateExpression(std::string& out);

  // The compiled-format value record, appended to `out` / read from a bounded
  // cursor (false on short or damaged data, the cursor then undefined). The
  // substring form always stores three indexes.
  void writeRecord(std::vector<uint8_t>& out) const;
  bool readRecord(const uint8_t*& cursor, const uint8_t* end, bool swapped);
  // Copies 1, 2 or 4 bytes and advances; 2 and 4 byte fields reversed when swapped.
  static bool readField(void* destination, const uint8_t*& cursor, const uint8_t* end, size_t size, bool swapped);

  // The plain entry named `name` (compiled as an operand) gets `text` when it
  // has no value yet.
  static void setDefault(const char* text, const char* name);

  // Fields.
  const std::string& name() const { return name_; }
  bool hasName() const { return hasName_; }
  const std::string& rawText() const {                     // code for kind 4, 0xA5 for objects
    if (typing_ & kTextStale) printText();
    return text_;
  }
  bool hasText() const { return hasText_; }
  int32_t length() const {
    if (typing_ & kTextStale) printText();
    return length_;
  }
  int32_t flags() const { return flags_; }
  void setFlags(int32_t f) { flags_ = f; }
  uint32_t link() const { return link_; }
  void setLink(uint32_t l) { link_ = l; }
  uint32_t elementCount() const { return elementCount_; }
  void setElementCount(uint32_t n) { elementCount_ = n; }
  uint32_t kind() const { return kind_; }
  uint32_t type() const { return type_; }
  int32_t integerField() const { return int_; }
  double numberField() const { return number_; }
  RObject* objectField() const { return type_ == kTypeObject ? object_ : nullptr; }
  const std::vector<uint16_t>& indexes() const { return indexes_; }
  bool bound() const { return bound_; }
  void setBound(bool b) { bound_ = b; }
  int32_t entryNumber() const { return entry_; }           // -1 when not in the table
  // Counts renames (setName, readRecord) of values already in a table, so
  // that a table's name index knows to be made again.
  static uint32_t renameCount() { return renames_; }
  void setEntryNumber(int32_t n) { entry_ = n; }

 private:
  friend class VXExpression;
  friend class VXExprValue;
  // Bounds one outermost evaluation: nesting depth (cycles that damaged
  // compiled data can hold) and total steps (runaway "$" indirection).
  struct EvalScope {
    EvalScope() {
      if (depth++ == 0) steps = 0;
      ++steps;
    }
    ~EvalScope() { --depth; }
    EvalScope(const EvalScope&) = delete;
    EvalScope& operator=(const EvalScope&) = delete;
    bool exhausted() const { return depth > kMaxDepth || steps > kMaxSteps; }
    static constexpr int kMaxDepth = 64;       // guards cycles that damaged compiled files can hold
    static constexpr int kMaxSteps = 100000;   // per outermost evaluation
    static inline int depth = 0;
    static inline int steps = 0;
  };
  void parseName();
  void setTyped(const char* text, int32_t length);
  void setValue(VXExprValue& value);  // setText with the value's text, its reading kept
  void readInto(VXExprValue& out, const std::string& text) const;
  void printNumber();          // the number's text, printed when it is first read
  void printText() const;      // prints a stale text now
  void storeNumber(double v);
  void fromWorkspace();
  // The value an alias stands for (itself when it is none).
  VXScriptValue* aliasTarget() const {
    return flags_ == kFlagAlias && link_ != 0 ? followAlias() : const_cast<VXScriptValue*>(this);
  }
  VXScriptValue* followAlias() const;
  std::string substring();

  mutable int32_t length_ = -1;
  std::string name_;
  bool hasName_ = false;
  mutable std::string text_;
  bool hasText_ = false;
  int32_t flags_ = kFlagOwner;
  uint32_t link_ = 0;
  uint32_t elementCount_ = 0;
  uint32_t kind_ = kValuePlain;
  uint32_t type_ = kTypeNone;
  int32_t int_ = 0;
  double number_ = 0.0;
  RObject* object_ = nullptr;
  std::vector<uint16_t> indexes_;
  bool bound_ = false;
  int32_t entry_ = -1;
  // How the number fields and the text (the name, for a literal) relate:
  // kReadExact, the fields are what reading the text gives; kTextPrinted, the
  // text is the printed form of the fields; kTextStale, that text is not
  // printed yet (text_ and length_ are made on first use). Every writer keeps it.
  enum : uint8_t { kReadExact = 1, kTextPrinted = 2, kTextStale = 4 };
  mutable uint8_t typing_ = 0;
  static inline uint32_t renames_ = 0;
};
