// VXSymbolTable: the global entry table, lookup by name, arrays, objects held
// by variables, and iteration.
#include "engine/script/VXSymbolTable.h"

#include <cstring>

#include "engine/object/RObject.h"
#include "engine/script/VXExpression.h"

namespace {
// The check is made against the current count, so the highest number handed out is 65534.
constexpr int32_t kMaxEntries = 0xFFFF;  // entry numbers must fit 16-bit code words
constexpr int32_t kGrowth = 128;

bool sameName(const VXScriptValue* v, const char* name, size_t length) {
  return v->hasName() && v->name().size() == length && std::memcmp(v->name().data(), name, length) == 0;
}

// A negative length means the name ends at its NUL; otherwise exactly that many bytes count and no
// NUL is needed.
size_t measured(const char* name, int32_t length) {
  return length < 0 ? std::strlen(name) : static_cast<size_t>(length);
}

// The object an entry itself holds (no alias followed).
RObject* heldObject(const VXScriptValue* v) { return v->objectField(); }

// A plain function, so that its address fits the hook pointer. It lets the table drop its pointers
// to an object that is being destroyed.
void forgetDestroyed(RObject* object) { VXSymbolTable::global().forgetObject(object); }

struct GlobalTable {
  VXSymbolTable table;
  GlobalTable() { RObject::destroyedHook = forgetDestroyed; }
  ~GlobalTable() {
    // Runs with the hook still set and the table still alive, so deleting an owned object here
    // also empties the other entries that refer to it. The hook goes last, so that objects
    // destroyed later in program exit do not reach a dead table.
    table.clear();  // cleared once at program exit
    RObject::destroyedHook = nullptr;
  }
};
}  // namespace

VXSymbolTable& VXSymbolTable::makeGlobal() {
  // Built on the first call, so code running during static initialisation can already use the
  // table. From then on global() returns the stored pointer and does not come here.
  static GlobalTable g;
  global_ = &g.table;
  return g.table;
}

void VXSymbolTable::init() {
  // A second call changes nothing; after clear() the table can be set up again.
  if (initialised_) return;
  capacity_ = 3;
  entries_.clear();
  byName_.clear();
  elements_.clear();
  // The index is empty and matches the empty table, so renames counted before now need no rebuild.
  indexedRenames_ = VXScriptValue::renameCount();
  // Must be set before the first addEntry, which deletes the value and gives -1 while the table is
  // not initialised.
  initialised_ = true;
  auto* system = new VXScriptValue("SYSTEM", 6, kValuePlain);
  system->setText("WIN");
  system->setFlags(kFlagReferrer);
  // The order of the three additions gives the numbers 0, 1 and 2 that kEntrySystem,
  // kEntryReceiver and kEntryResult rely on.
  addEntry(system);
  auto* receiver = new VXScriptValue("RECEIVER", 8, kValuePlain);
  receiver->setFlags(kFlagAlias);
  addEntry(receiver);
  addEntry(new VXScriptValue("RESULT", 6, kValuePlain));
}

void VXSymbolTable::clear() {
  if (!initialised_ && entries_.empty()) return;
  // Objects go first, while the entries still stand, so that a destructor
  // that reaches the table finds every other holder already emptied.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // An object is deleted only through the entry that owns it; referrers just let go. The loop
    // goes by index because a destructor may add entries and so move the vector's storage.
    VXScriptValue* v = entries_[i];
    if (heldObject(v)) v->release(v->flags() == kFlagOwner);
  }
  // From here at() gives null and addEntry refuses, so nothing can join the table while it is
  // taken down.
  initialised_ = false;
  std::vector<VXScriptValue*> old;
  // The values are moved to a local list first, so code reached while they are deleted sees an
  // empty table and not half-deleted entries.
  old.swap(entries_);
  byName_.clear();
  elements_.clear();
  capacity_ = 0;
  for (VXScriptValue* v : old) delete v;
  // An iteration that was under way ends at its next call.
  procCursor_ = varCursor_ = indexCursor_ = 0;
  indexEntry_ = -1;
  varObject_ = nullptr;
}

// Takes ownership in every case: a refused value is deleted, so the caller must not touch the
// pointer after -1.
int32_t VXSymbolTable::addEntry(VXScriptValue* value) {
  if (!initialised_ || count() >= kMaxEntries) {
    delete value;
    return -1;
  }
  // Only the reported figure grows here, 3 to 131 to 259; the vector manages its own storage.
  if (count() >= capacity_) capacity_ += kGrowth;
  int32_t n = count();
  // Must come before the push. A rebuild covers all entries present, so if it ran after the push,
  // the new entry would be listed once by the rebuild and again by indexEntry.
  refreshIndex();
  entries_.push_back(value);
  value->setEntryNumber(n);
  indexEntry(n);
  return n;
}

// Under its name when it has one, and under every head `h` that makes it an
// element h.N (the part after the dot all digits, up to any NUL, as the array
// scan reads it).
void VXSymbolTable::indexEntry(int32_t number) const {
  const VXScriptValue* v = entries_[static_cast<size_t>(number)];
  const std::string& n = v->name();
  if (v->hasName()) byName_[n].push_back(number);
  // For "a.1.2" the first dot is followed by "1.2", which is not all digits, and the second by
  // "2", so the entry is listed under "a.1" only. A name ending in a dot passes too, with no
  // digits; scanArrayHead leaves it out.
  for (size_t dot = n.find('.'); dot != std::string::npos; dot = n.find('.', dot + 1)) {
    const char* digits = n.c_str() + dot + 1;
    if (std::strspn(digits, "0123456789") == std::strlen(digits)) elements_[n.substr(0, dot)].push_back(number);
  }
}

void VXSymbolTable::refreshIndex() const {
  // The counter is shared by all values, so many renames between two lookups cost one rebuild.
  // Rebuilding in entry order keeps each list ascending, which lets lookups return the lowest
  // number first.
  if (indexedRenames_ == VXScriptValue::renameCount()) return;
  indexedRenames_ = VXScriptValue::renameCount();
  byName_.clear();
  elements_.clear();
  for (int32_t i = 0; i < count(); ++i) indexEntry(i);
}

// The list belongs to the index: adding an entry or rebuilding after a rename can change it, so
// use it before doing either.
const std::vector<int32_t>* VXSymbolTable::named(std::string_view name) const {
  refreshIndex();
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const std::vector<int32_t>* VXSymbolTable::elementsOf(std::string_view head) const {
  refreshIndex();
  auto it = elements_.find(head);
  return it == elements_.end() ? nullptr : &it->second;
}

// Entries of different kinds may share a name; the lowest number wins, whatever its kind.
int32_t VXSymbolTable::findExact(const char* name, int32_t length) const {
  if (!initialised_ || !name) return -1;
  size_t len = measured(name, length);
  const std::vector<int32_t>* list = named(std::string_view(name, len));
  if (!list) return -1;
  for (int32_t i : *list)
    if (sameName(entries_[static_cast<size_t>(i)], name, len)) return i;
  return -1;
}

// The first entry named `name`.N (N all digits) and the highest N.
int32_t VXSymbolTable::scanArrayHead(const std::string& name, uint32_t* highest) const {
  // Element 1 is preferred as the head's link, otherwise the lowest entry number is used. With x.3
  // at entry 5 and x.1 at entry 9 the result is 9 and the highest N is 3.
  int32_t first = -1, one = -1;
  *highest = 0;
  const std::vector<int32_t>* list = elementsOf(name);
  if (!list) return -1;
  for (int32_t i : *list) {
    const std::string& n = entries_[static_cast<size_t>(i)]->name();
    // The size test drops a name that is just the head and a dot.
    if (n.size() <= name.size() + 1 || n[name.size()] != '.' || n.compare(0, name.size(), name) != 0) continue;
    const char* digits = n.c_str() + name.size() + 1;
    if (std::strspn(digits, "0123456789") != std::strlen(digits)) continue;
    unsigned long v = std::strtoul(digits, nullptr, 10);
    // N must lie in 1 to 16777215. A digit string too long for strtoul comes back as its maximum
    // and is dropped here as well.
    if (v == 0 || v > 0xFFFFFFu) continue;
    if (first < 0) first = i;
    if (v == 1 && one < 0) one = i;
    if (v > *highest) *highest = static_cast<uint32_t>(v);
  }
  return one >= 0 ? one : first;
}

int32_t VXSymbolTable::intern(const char* name, int32_t length, const char* text) {
  if (!initialised_ || !name) return -1;
  int32_t n = findExact(name, length);
  if (n >= 0) return n;
  if (count() >= kMaxEntries) return -1;
  size_t len = measured(name, length);
  auto* v = new VXScriptValue(name, static_cast<int32_t>(len), text);
  // Only a name that parsed as a plain variable can head an array. If x.1 and x.3 exist, a new "x"
  // gets element count 3, so the next addElement makes x.4.
  if (v->kind() == kValuePlain) {
    uint32_t highest = 0;
    int32_t first = scanArrayHead(v->name(), &highest);
    if (first >= 0) {
      v->setLink(static_cast<uint32_t>(first));
      v->setElementCount(highest);
    }
  }
  return addEntry(v);
}

int32_t VXSymbolTable::findOrAdd(const char* name, int32_t length, uint32_t kind) {
  if (!initialised_ || !name) return -1;
  size_t len = measured(name, length);
  if (const std::vector<int32_t>* list = named(std::string_view(name, len))) {
    for (int32_t i : *list) {
      VXScriptValue* v = entries_[static_cast<size_t>(i)];
      // The kind must match as well as the name, so one text can have, for example, both a plain
      // entry and an expression entry.
      if (v->kind() == kind && sameName(v, name, len)) return i;
    }
  }
  if (count() >= kMaxEntries) return -1;
  return addEntry(new VXScriptValue(name, static_cast<int32_t>(len), kind));
}

int32_t VXSymbolTable::addElement(int32_t number) {
  // A number outside the table, including the -1 of a failed intern, ends here with -1. The
  // pointer stays good across addEntry, since the vector holds pointers and growth moves only
  // those.
  VXScriptValue* head = at(number);
  if (!head) return -1;
  std::string name = head->name() + "." + std::to_string(head->elementCount() + 1);
  int32_t n = findExact(name.c_str(), static_cast<int32_t>(name.size()));
  if (n < 0) n = addEntry(new VXScriptValue(name.c_str(), static_cast<int32_t>(name.size()), kValuePlain));
  if (n < 0) return -1;
  // Counted only once the element exists, so a full table leaves the head as it was.
  head->setElementCount(head->elementCount() + 1);
  if (head->elementCount() == 1) head->setLink(static_cast<uint32_t>(n));
  return n;
}

int32_t VXSymbolTable::append(VXScriptValue* value) { return value ? addEntry(value) : -1; }

VXObjectID VXSymbolTable::indexOf(const char* name) {
  int32_t n = findExact(name, -1);
  if (n < 0) return -1;
  // A dotted name stands for another entry, so the result and the bound mark belong to that one.
  // If it resolves to no entry, the number is returned without marking anything.
  if (at(n)->kind() == kValueDotted) n = at(n)->resolveDotted();
  if (VXScriptValue* v = at(n)) v->setBound(true);
  return n;
}

RObject* VXSymbolTable::objectAt(VXObjectID id, int32_t* bound, bool mark) {
  VXScriptValue* v = at(id);
  // Reports the entry asked for, not its alias target, and is written even when the id is not in
  // the table (0).
  if (bound) *bound = v && v->bound() ? 1 : 0;
  if (!v) return nullptr;
  VXScriptValue* holder = v->resolved();
  RObject* object = holder->object();
  // The entry keeps pointing at the object but no longer owns it, so clear() will not delete it;
  // that duty passes to the caller.
  if (mark && object && holder->flags() == kFlagOwner) holder->setFlags(kFlagReferrer);
  return object;
}

RObject* VXSymbolTable::objectNamed(const char* name, bool mark) {
  int32_t n = findExact(name, -1);
  return n < 0 ? nullptr : objectAt(n, nullptr, mark);
}

const char* VXSymbolTable::findObjectVariable(RObject* object, int32_t* number) const {
  if (object && initialised_) {
    for (int32_t i = 0; i < count(); ++i) {
      VXScriptValue* v = entries_[static_cast<size_t>(i)];
      // Entries that only refer to the object are passed over, and aliases are not followed.
      if (v->flags() == kFlagOwner && heldObject(v) == object) {
        if (number) *number = i;
        return v->name().c_str();
      }
    }
  }
  if (number) *number = -1;
  return nullptr;
}

bool VXSymbolTable::dropObject(RObject* object, bool deleteIt) {
  if (!object || !initialised_) return false;
  bool found = false, owned = false;
  for (VXScriptValue* v : entries_) {
    if (heldObject(v) != object) continue;
    found = true;
    // The flags are read before the release, and deletion waits until every holder is empty. The
    // object is thus deleted once, however many entries held it.
    owned = owned || v->flags() == kFlagOwner;
    v->release(false);
  }
  if (found && owned && deleteIt) delete object;
  return found;
}

// With deleteThem false the objects live on without an owner in the table, so the caller must
// already have them in hand.
void VXSymbolTable::clearObjectVariables(bool deleteThem) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    VXScriptValue* v = entries_[i];
    if (v->flags() == kFlagOwner && heldObject(v)) v->release(deleteThem);
  }
}

void VXSymbolTable::forgetObject(RObject* object) {
  if (!object) return;
  for (VXScriptValue* v : entries_)
    if (heldObject(v) == object) v->release(false);
  if (varObject_ == object) varObject_ = nullptr;
}

void VXSymbolTable::writeAll(std::vector<uint8_t>& out) const {
  // The three fixed entries are left out, as init() creates them itself.
  for (int32_t i = 3; i < count(); ++i) entries_[static_cast<size_t>(i)]->writeRecord(out);
}

const char* VXSymbolTable::firstProcedure() {
  procCursor_ = 0;
  return nextProcedure();
}

const char* VXSymbolTable::nextProcedure() {
  while (initialised_ && procCursor_ < count()) {
    // The cursor moves on before the test, so the next call resumes after the entry returned.
    // There is one cursor per table: a nested walk over procedures would disturb the outer one.
    VXScriptValue* v = entries_[static_cast<size_t>(procCursor_++)];
    if (v->hasText() && !v->rawText().empty() && v->rawText()[0] == '+') return v->name().c_str();
  }
  return nullptr;
}

const char* VXSymbolTable::firstVariable(uint32_t type) {
  varCursor_ = 0;
  varType_ = type;
  return nextVariable();
}

const char* VXSymbolTable::nextVariable() {
  while (initialised_ && varCursor_ < count()) {
    VXScriptValue* v = entries_[static_cast<size_t>(varCursor_++)];
    if (v->kind() != kValuePlain || v->flags() != kFlagOwner || !v->hasText()) continue;
    // Text starting with "+" marks a procedure, which is not listed as a variable; entries of
    // object type are exempt from this test.
    if (v->type() != kTypeObject && !v->rawText().empty() && v->rawText()[0] == '+') continue;
    if (varType_ != 0 && v->type() != varType_) continue;
    // Null when the variable holds no object. It keeps its value after the walk has ended.
    varObject_ = heldObject(v);
    return v->name().c_str();
  }
  return nullptr;
}

RObject* VXSymbolTable::lastVariableObject() const { return varObject_; }

int32_t VXSymbolTable::firstIndex(int32_t number) {
  indexEntry_ = number;
  indexCursor_ = 0;
  return nextIndex();
}

int32_t VXSymbolTable::nextIndex() {
  // The entry is looked up again at each call, so a clear() in between ends the walk with -1.
  VXScriptValue* v = at(indexEntry_);
  if (!v || indexCursor_ >= static_cast<int32_t>(v->indexes().size())) return -1;
  return v->indexes()[static_cast<size_t>(indexCursor_++)];
}

int32_t VXSymbolTable::appendObject(const char* name, RObject* object) {
  // A failure passes straight through: intern gives -1, addElement gives -1, at() gives null, and
  // the object stays with the caller.
  int32_t element = addElement(intern(name, -1));
  if (VXScriptValue* v = at(element)) v->setObject(object);
  return element;
}

int32_t VXSymbolTable::setObjectNamed(const char* name, RObject* object) {
  int32_t n = intern(name, -1);
  if (VXScriptValue* v = at(n)) v->setObject(object);
  return n;
}

int32_t VXSymbolTable::compileExpression(const char* text, int32_t length) {
  VXExprCode& ws = VXExpression::workspace();
  // The workspace is shared, so what an earlier compile left must go first, even when the length
  // check below fails.
  ws.code.clear();
  ws.operands.clear();
  int32_t len = text ? static_cast<int32_t>(measured(text, length)) : 0;
  // Null or empty text, and text of kExprMaxText characters or more, give kExprLength without
  // being parsed.
  int32_t err = (len <= 0 || len >= kExprMaxText) ? kExprLength : VXExpression::compile(text, len, ws);
  VXExpression::error() = err;
  return err;
}

int32_t VXSymbolTable::compileOperand(const char* text, int32_t length) {
  if (!initialised_ || compileExpression(text, length) != kExprOk) return -1;
  const VXExprCode& ws = VXExpression::workspace();
  // The text was a single operand, whose own entry serves directly. Anything else gets an
  // expression entry, and the same text compiled again finds the one made before.
  if (ws.code == "t" && ws.operands.size() == 1) return ws.operands[0];
  return findOrAdd(text, static_cast<int32_t>(measured(text, length)), kValueExpression);
}

int32_t VXSymbolTable::expressionError() { return VXExpression::error(); }
void VXSymbolTable::setExpressionError(int32_t code) { VXExpression::error() = code; }
