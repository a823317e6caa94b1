// The sibling product's user list "QVX.dat": records of a 20-byte name and a
// 4-byte little-endian number, in the order of the users, no header. The
// number names the user's variables file "user<n>.dat". The list is read
// once; a UserDirectory is a cursor over it that also selects a user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/paths.h"
#include "platform/core/VXList.h"

namespace vellory {

constexpr size_t kUserNameBytes = 20, kUserRecordBytes = 24;

struct WorldData {
  std::array<char, kUserNameBytes> name {};   // a text ended by a zero byte, or 20 characters without one
  int32_t number = 0;
  std::string_view nameText() const;          // at most 20 bytes
};

// The whole records of a user list image; a shorter trailing part is ignored.
std::vector<WorldData> parseUserList(const uint8_t* data, size_t size);
std::vector<uint8_t> userListImage(const VXList<WorldData>& users);

// The users in file order (the list owns them) and the selected user.
struct UserList {
  UserList();
  ~UserList() { users.clear(1); }
  UserList(const UserList&) = delete;
  UserList& operator=(const UserList&) = delete;

  VXList<WorldData> users;
  VXListLocator<WorldData> selected;   // off the list while no user is selected
  std::string folder;                  // the Users folder; "" when there is none
  // What was read, so that a save replaces only that version of the file.
  enum class File { NotRead, Missing, Read, Unreadable } file = File::NotRead;
  host::FileStamp stamp;
};

class UserDirectory {
 public:
  explicit UserDirectory(UserList& list);   // loads the list; the cursor on the first user
  UserDirectory(const UserDirectory&) = delete;
  UserDirectory& operator=(const UserDirectory&) = delete;

  void load();   // reads "QVX.dat" unless the list already holds users
  int count() const { return list_.users.count(); }
  void toFirst() { cursor_.toFirst(); }
  void advance(int n) { cursor_.advance(n); }
  std::string_view currentName() const;       // "" when the cursor is on no user
  bool selectByName(std::string_view name);   // the first with that exact name; false: nothing changes
  bool selectAt(int index);                   // the user at that position; false: nothing changes
  bool hasSelection() const { return list_.selected.current() != nullptr; }
  const WorldData* selectedUser() const { return list_.selected.current(); }
  void resetToSelected() { cursor_ = list_.selected; }
  // The variables file of the selected user (of the user under the cursor):
  // "user<n>.dat" in the Users folder, spelled as on disk when it exists in
  // another letter case; "" when there is none or no Users folder.
  std::string fileNameOfSelected() const { return variablesPath(list_.selected.current()); }
  std::string fileNameOfCurrent() const { return variablesPath(cursor_.current()); }

  // Upkeep of the list. Names must be shorter than 20 bytes.
  bool addUser(std::string_view name);        // numbered one above the last user; selected
  bool renameCurrent(std::string_view name);
  bool removeUser(std::string_view name);     // deletes its variables file, then the record
  bool save();                                // writes "QVX.dat"; false (reported) on failure
  void clearAll();

  std::string listPath() const;               // "QVX.dat" in the Users folder, as spelled on disk

 private:
  std::string variablesPath(const WorldData* user) const;
  WorldData* findByName(std::string_view name) const;

  UserList& list_;
  VXListLocator<WorldData> cursor_;
};

}  // namespace vellory
