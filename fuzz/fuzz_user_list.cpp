// Reads any bytes as a user list: whole records only, written back byte for
// byte, names bounded, selection by every name finds a user.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "plugs/UserDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vellory::WorldData> users = vellory::parseUserList(data, size);
  if (users.size() != size / vellory::kUserRecordBytes) std::abort();
  vellory::UserList list;
  for (const vellory::WorldData& u : users) list.users.append(new vellory::WorldData(u));
  std::vector<uint8_t> image = vellory::userListImage(list.users);
  if (image.size() != users.size() * vellory::kUserRecordBytes ||
      (!image.empty() && std::memcmp(image.data(), data, image.size()) != 0))
    std::abort();
  vellory::UserDirectory dir(list);
  for (int i = 0; i < dir.count(); ++i) {
    dir.toFirst();
    dir.advance(i);
    std::string_view name = dir.currentName();
    if (name.size() > vellory::kUserNameBytes || !dir.selectByName(name) || !dir.hasSelection()) std::abort();
  }
  return 0;
}
