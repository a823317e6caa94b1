// VXSymbolTable: the one global table of script variables, literals, array
// elements and compiled expressions, referred to by entry number. Entries 0-2
// are SYSTEM ("WIN"), RECEIVER (an alias with no target) and RESULT. Numbers
// stay valid while the table lives: entries are never removed until clear().
// The table holds at most 65535 entries (compiled code stores 16-bit numbers);
// adding beyond that gives -1.
// Stable interface: later changes are additive only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/script/VXScriptValue.h"

class RObject;

inline constexpr int32_t kEntrySystem = 0, kEntryReceiver = 1, kEntryResult = 2;

class VXSymbolTable {
 public:
  static VXSymbolTable& global() { return global_ ? *global_ : makeGlobal(); }

  // Every operation but init does nothing, or gives -1 / null, until init.
  void init();                 // capacity 3, the three fixed entries
  void clear();                // destroys every entry (owned objects deleted)
  bool initialised() const { return initialised_; }
  int32_t count() const { return static_cast<int32_t>(entries_.size()); }
  int32_t capacity() const { return capacity_; }   // grows by 128

  VXScriptValue* at(int32_t number) const {        // null outside 0..count-1
    return initialised_ && number >= 0 && number < count() ? entries_[static_cast<size_t>(number)] : nullptr;
  }
  int32_t findExact(const char* name, int32_t length) const;
  // The entry of that name, or a new compound entry (name parsed) given the
  // text and made the head of any existing name.N elements.
  int32_t intern(const char* name, int32_t length, const char* text = nullptr);
  int32_t findOrAdd(const char* name, int32_t length, uint32_t kind);
  int32_t addElement(int32_t number);              // name.(count+1); reuses an existing entry
  int32_t append(VXScriptValue* value);            // takes ownership; -1 when refused (deleted)

  VXObjectID indexOf(const char* name);            // dotted names resolved; marks it bound
  RObject* objectAt(VXObjectID id, int32_t* bound, bool mark);  // mark: the caller takes it over
  RObject* objectNamed(const char* name, bool mark);
  const char* findObjectVariable(RObject* object, int32_t* number) const;  // first owner
  // Every entry holding the object is emptied; with deleteIt the object is
  // deleted when any of them owned it. Whether a holder was found.
  bool dropObject(RObject* object, bool deleteIt);
  void clearObjectVariables(bool deleteThem);      // every owning entry holding an object
  // Empties every entry still holding the object (called as it is destroyed).
  void forgetObject(RObject* object);

  void writeAll(std::vector<uint8_t>& out) const;  // value records of entries 3..count-1

  // Iteration (names stay valid while the table lives; null at the end).
  const char* firstProcedure();                    // entries whose text begins with "+"
  const char* nextProcedure();
  const char* firstVariable(uint32_t type);        // owning kind-0 variables with a value (0: any type)
  const char* nextVariable();
  RObject* lastVariableObject() const;             // object of the variable returned last
  int32_t firstIndex(int32_t number);              // indexes of one entry, -1 at the end
  int32_t nextIndex();
  int32_t appendObject(const char* name, RObject* object);   // new element of the array `name`
  int32_t setObjectNamed(const char* name, RObject* object);  // the variable `name` gets it

  // Expressions. compileExpression parses `text` into the workspace that the
  // next kind-4 value takes; returns (and leaves in expressionError) 0 or the
  // error code. compileOperand compiles one operand token into its entry: the
  // single operand's own entry, or a kind-4 entry; -1 on error.
  static int32_t compileExpression(const char* text, int32_t length);
  int32_t compileOperand(const char* text, int32_t length);
  static int32_t expressionError();
  static void setExpressionError(int32_t code);

 private:
  static VXSymbolTable& makeGlobal();
  static inline VXSymbolTable* global_ = nullptr;
  int32_t addEntry(VXScriptValue* value);
  int32_t scanArrayHead(const std::string& name, uint32_t* highest) const;
  // Lookups by name go through an index of entry numbers, in entry order:
  // by exact name, and the name.N entries under each array head `name`. It
  // is made again when an entry already in a table is renamed. A cache:
  // lookups stay const.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, std::vector<int32_t>, NameHash, std::equal_to<>>;
  void indexEntry(int32_t number) const;
  const std::vector<int32_t>* named(std::string_view name) const;
  const std::vector<int32_t>* elementsOf(std::string_view head) const;
  void refreshIndex() const;
  mutable NameIndex byName_, elements_;
  mutable uint32_t indexedRenames_ = 0;

  bool initialised_ = false;
  int32_t capacity_ = 0;
  std::vector<VXScriptValue*> entries_;
  int32_t procCursor_ = 0, varCursor_ = 0, indexEntry_ = -1, indexCursor_ = 0;
  uint32_t varType_ = 0;
  RObject* varObject_ = nullptr;
};
