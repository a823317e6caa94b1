// The user list: reading, selecting and upkeep.
#include "plugs/UserDirectory.h"

#include <cstring>
#include <limits>

#include "plugs/PlugBytes.h"
#include "plugs/PlugReport.h"

namespace vellory {

namespace {

// Keeps the user list in memory between one read and an explicit save. The shared UserList holds
// the records, the selection and what is known of the file on disk, while a UserDirectory adds its
// own cursor. Names lead to records, and record numbers lead to variables files. Upkeep changes
// only memory until save, apart from removeUser, which deletes a variables file at once. Locators
// point into the list, so code that frees a record must also move them off it. The outcome of load
// decides how save may write.
constexpr size_t kLargestList = 1 << 20;   // some 43,000 users

// A locator on no record of the list.
VXListLocator<WorldData> offList(VXList<WorldData>& list) {
  VXListLocator<WorldData> l(list);
  l.toLast();
  l.next();
  return l;
}

bool nameFits(std::string_view name) {
  return name.size() < kUserNameBytes && name.find('\0') == std::string_view::npos;
}

void setName(WorldData& user, std::string_view name) {
  // Clearing first removes the tail of a longer old name: "abcdef" renamed to "xy" would otherwise
  // read "xycdef". The copy has no bounds check, so nameFits must have passed.
  user.name.fill(0);
  std::memcpy(user.name.data(), name.data(), name.size());
}

}  // namespace

std::string_view WorldData::nameText() const { return boundedText(name.data(), name.size()); }

std::vector<WorldData> parseUserList(const uint8_t* data, size_t size) {
  std::vector<WorldData> out;
  // at never passes size, so the unsigned subtraction cannot wrap: 50 bytes give records at 0 and
  // 24 and leave 2 over.
  for (size_t at = 0; data && size - at >= kUserRecordBytes; at += kUserRecordBytes) {
    WorldData u;
    std::memcpy(u.name.data(), data + at, kUserNameBytes);
    u.number = readLe32(data + at + kUserNameBytes);
    out.push_back(u);
  }
  return out;
}

std::vector<uint8_t> userListImage(const VXList<WorldData>& users) {
  std::vector<uint8_t> out;
  for (const VXListNode<WorldData>* n = users.firstNode(); n; n = n->next) {
    const WorldData& u = *n->item;
    out.insert(out.end(), u.name.begin(), u.name.end());
    uint8_t number[4];
    writeLe32(number, u.number);
    out.insert(out.end(), number, number + 4);
  }
  return out;
}

UserList::UserList() : selected(offList(users)) {}

UserDirectory::UserDirectory(UserList& list) : list_(list), cursor_(list.users) { load(); }

std::string UserDirectory::listPath() const {
  if (list_.folder.empty()) return "";
  std::string found = host::entryIgnoringCase(list_.folder, "QVX.dat");
  return list_.folder + "/" + (found.empty() ? "QVX.dat" : found);
}

void UserDirectory::load() {
  if (list_.users.count() > 0 || list_.folder.empty()) return;
  std::vector<uint8_t> bytes;
  std::string path = listPath(), error;
  switch (host::readStampedFile(path, kLargestList, bytes, list_.stamp, error)) {
    case host::ReadResult::Read:
      list_.file = UserList::File::Read;
      for (const WorldData& u : parseUserList(bytes.data(), bytes.size())) list_.users.append(new WorldData(u));
      break;
    case host::ReadResult::Missing:
      list_.file = UserList::File::Missing;
      break;
    case host::ReadResult::Failed:
      // This state makes save refuse, so the file is not replaced by a list that lacks its users.
      list_.file = UserList::File::Unreadable;
      reportPlugProblem("cannot read the user list " + path + " (" + error + "); no users are listed");
      break;
  }
  cursor_.toFirst();
}

std::string_view UserDirectory::currentName() const {
  const WorldData* u = cursor_.current();
  return u ? u->nameText() : std::string_view();
}

WorldData* UserDirectory::findByName(std::string_view name) const {
  for (VXListNode<WorldData>* n = list_.users.firstNode(); n; n = n->next)
    if (n->item->nameText() == name) return n->item;
  return nullptr;
}

bool UserDirectory::selectByName(std::string_view name) {
  WorldData* u = findByName(name);
  if (!u) return false;
  list_.selected.find(u);
  return true;
}

bool UserDirectory::selectAt(int index) {
  if (index < 0 || index >= count()) return false;
  VXListLocator<WorldData> l(list_.users);
  l.advance(index);
  // Set from a local locator, so the cursor stays where it is.
  list_.selected = l;
  return true;
}

std::string UserDirectory::variablesPath(const WorldData* user) const {
  if (!user || list_.folder.empty()) return "";
  std::string name = "user" + std::to_string(user->number) + ".dat";
  std::string found = host::entryIgnoringCase(list_.folder, name);
  return list_.folder + "/" + (found.empty() ? name : found);
}

bool UserDirectory::addUser(std::string_view name) {
  const WorldData* last = list_.users.lastItem();
  if (!nameFits(name) || (last && last->number == std::numeric_limits<int32_t>::max())) return false;
  auto* u = new WorldData;
  setName(*u, name);
  // An empty list starts at 1, and a last number of 7 is followed by 8. Once the last user is
  // removed, that number is given out again.
  u->number = last ? last->number + 1 : 1;
  list_.users.append(u);
  list_.selected.toLast();
  return true;
}

bool UserDirectory::renameCurrent(std::string_view name) {
  WorldData* u = cursor_.current();
  if (!u || !nameFits(name)) return false;
  // The number stays the same, so the user keeps the same variables file.
  setName(*u, name);
  return true;
}

bool UserDirectory::removeUser(std::string_view name) {
  WorldData* u = findByName(name);
  if (!u) return false;
  std::string file = variablesPath(u), error;
  // The file goes first: if the record went first and the deletion then failed, the file would
  // remain without a user, and a later user given the same number would take it over.
  if (!file.empty() && !host::deleteFile(file, error)) {
    reportPlugProblem(error + "; the user stays listed");
    return false;
  }
  // The list does not know its locators: none may stay on the freed record.
  if (list_.selected.current() == u) list_.selected = offList(list_.users);
  if (cursor_.current() == u) cursor_.removeCurrent();
  else list_.users.remove(u);
  delete u;
  return true;
}

void UserDirectory::clearAll() {
  list_.users.clear(1);
  // The records were freed above, so both locators must leave them; the list file on disk stays as
  // it is until save.
  list_.selected = offList(list_.users);
  cursor_ = offList(list_.users);
}

bool UserDirectory::save() {
  std::string path = listPath(), error;
  if (path.empty()) {
    reportPlugProblem("the user list is not written: there is no Users folder");
    return false;
  }
  if (list_.file == UserList::File::Unreadable) {
    reportPlugProblem("the user list " + path + " is not written: it could not be read");
    return false;
  }
  std::vector<uint8_t> bytes = userListImage(list_.users);
  bool ok = false, clash = false;
  // A list that was read may replace only the file version its stamp describes. Otherwise the file
  // is expected not to exist, and one that has appeared meanwhile is a clash.
  if (list_.file == UserList::File::Read)
    ok = host::replaceFileIfUnchanged(path, bytes.data(), bytes.size(), list_.stamp, list_.stamp, clash, error);
  else
    ok = host::createFileAtomically(path, bytes.data(), bytes.size(), list_.stamp, clash, error);
  if (!ok) {
    reportPlugProblem("the user list " + path + " is not written: " +
                      (clash && list_.file != UserList::File::Read ? "another program created it meanwhile" : error));
    return false;
  }
  // After a first creation this sends the next save down the replacing branch.
  list_.file = UserList::File::Read;
  return true;
}

}  // namespace vellory
