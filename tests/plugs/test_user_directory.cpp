// The user list: reading QVX.dat, selecting, upkeep and saving.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "plugs/UserDirectory.h"
#include "sibling_tree.h"

namespace {

using vellory::UserDirectory;
using vellory::UserList;
using vellory_test::fileBytes;
using vellory_test::SiblingTree;
using vellory_test::writeBytes;

// Builds the bytes of a list file, 24 per user in the order given. The layout comes from
// sibling_user, so the expected bytes do not depend on the code under test.
std::vector<uint8_t> listOf(std::initializer_list<std::pair<const char*, int32_t>> users) {
  std::vector<uint8_t> out(users.size() * 24);
  size_t at = 0;
  for (const auto& [name, number] : users) {
    sibling_user(out.data() + at, name, strlen(name), number);
    at += 24;
  }
  return out;
}

// Starts from the first user for each name, which tries advance with every distance from 0 to
// count - 1. It leaves the cursor on the last user, so a test that cares about the cursor must
// check it before or set it again.
std::vector<std::string> namesOf(UserDirectory& d) {
  std::vector<std::string> out;
  for (int i = 0; i < d.count(); ++i) {
    d.toFirst();
    d.advance(i);
    out.emplace_back(d.currentName());
  }
  return out;
}

TEST(UserList, WholeRecordsOnly) {
  // The size is divided by 24 and the rest dropped: 47 gives 1, and 122 gives 5 with 2 bytes over.
  // 122 is also the size of the list in the test set.
  const std::pair<size_t, size_t> cases[] = {{0, 0}, {23, 0}, {24, 1}, {47, 1}, {50, 2}, {122, 5}};
  std::vector<uint8_t> bytes(122, 'a');
  for (const auto& [size, users] : cases) EXPECT_EQ(vellory::parseUserList(bytes.data(), size).size(), users) << size;
  EXPECT_TRUE(vellory::parseUserList(nullptr, 0).empty());
  auto two = listOf({{"Ann", 1}, {"Bob", -2}});
  auto parsed = vellory::parseUserList(two.data(), two.size());
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[1].nameText(), "Bob");
  EXPECT_EQ(parsed[1].number, -2);
}

TEST(UserDirectory, ReadsTheSiblingsList) {
  SiblingTree tree;
  UserList list;
  // The folder must be set before the UserDirectory is built, because its construction already
  // reads the list. It works on this same UserList, which therefore has to outlive it.
  list.folder = tree.users;
  UserDirectory d(list);
  EXPECT_EQ(d.count(), 5);
  EXPECT_EQ(d.currentName(), "Ann");   // the cursor starts on the first user
  EXPECT_EQ(namesOf(d), (std::vector<std::string>{"Ann", "Bob", "Ann", "ABCDEFGHIJKLMNOPQRST", "Zed"}));
  EXPECT_FALSE(d.hasSelection());
  EXPECT_EQ(d.fileNameOfSelected(), "");
  // If a second load appended its records, the count would be 10.
  d.load();   // read once
  EXPECT_EQ(d.count(), 5);
}

TEST(UserDirectory, SelectionByNameAndByPosition) {
  SiblingTree tree;
  UserList list;
  list.folder = tree.users;
  UserDirectory d(list);
  EXPECT_TRUE(d.selectByName("Ann"));
  EXPECT_EQ(d.selectedUser()->number, 1);   // the first of two
  EXPECT_TRUE(d.selectAt(2));
  EXPECT_EQ(d.selectedUser()->number, 5);   // the position, not the name
  EXPECT_EQ(d.fileNameOfSelected(), tree.at("user5.dat"));
  EXPECT_FALSE(d.selectByName("ann"));      // names match exactly
  EXPECT_FALSE(d.selectByName("Nobody"));
  EXPECT_FALSE(d.selectAt(5));
  EXPECT_FALSE(d.selectAt(-1));
  EXPECT_EQ(d.selectedUser()->number, 5);   // unchanged
  // A name of 20 bytes fills its field and leaves no room for a terminator, so the comparison must
  // stop at the end of the field. It must also compare lengths, or the name one letter shorter
  // would match below.
  EXPECT_TRUE(d.selectByName("ABCDEFGHIJKLMNOPQRST"));
  EXPECT_EQ(d.selectedUser()->number, 7);
  EXPECT_FALSE(d.selectByName("ABCDEFGHIJKLMNOPQRS"));
  // Moves the cursor alone. The selection stays on number 7, which is how resetToSelected can
  // bring the cursor back.
  d.toFirst();
  EXPECT_EQ(d.fileNameOfCurrent(), tree.at("user1.dat"));
  d.resetToSelected();
  EXPECT_EQ(d.currentName(), "ABCDEFGHIJKLMNOPQRST");
}

TEST(UserDirectory, FileNamesInAnyLetterCase) {
  SiblingTree tree;
  std::filesystem::rename(tree.at("user1.dat"), tree.at("USER1.DAT"));
  std::filesystem::rename(tree.at("QVX.dat"), tree.at("qvx.DAT"));
  UserList list;
  list.folder = tree.users;
  UserDirectory d(list);
  EXPECT_EQ(d.count(), 5);
  // The path carries the spelling found on disk. Where letter case counts, saving under the usual
  // spelling would leave two lists side by side.
  EXPECT_EQ(d.listPath(), tree.at("qvx.DAT"));
  EXPECT_EQ(d.fileNameOfCurrent(), tree.at("USER1.DAT"));
  d.selectAt(4);
  EXPECT_EQ(d.fileNameOfSelected(), tree.at("user9.dat"));   // none yet: the name to create
}

TEST(UserDirectory, MissingOrUnreadableListGivesNoUsers) {
  SiblingTree tree(false);
  UserList none;
  UserDirectory withoutFolder(none);
  EXPECT_EQ(withoutFolder.count(), 0);
  EXPECT_EQ(withoutFolder.currentName(), "");
  UserList missing;
  missing.folder = tree.users;
  UserDirectory d(missing);
  EXPECT_EQ(d.count(), 0);
  // Missing is kept apart from unreadable because save may create a missing list but must refuse
  // to replace an unreadable one.
  EXPECT_EQ(missing.file, UserList::File::Missing);
  // A folder under the list's name exists but cannot be read as a file, and unlike withdrawn
  // permissions this holds for root too.
  std::filesystem::create_directory(tree.at("QVX.dat"));
  UserList unreadable;
  unreadable.folder = tree.users;
  testing::internal::CaptureStderr();
  UserDirectory u(unreadable);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Vellory: cannot read the user list " + tree.at("QVX.dat")),
            std::string::npos);
  EXPECT_EQ(u.count(), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(u.save());   // never over a file it could not read
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory(tree.at("QVX.dat")));
}

TEST(UserDirectory, AddUserNumbersAfterTheLast) {
  struct Case {
    std::vector<uint8_t> file;
    int32_t number;
  };
  // The new number is the last record's plus one, not the highest plus one: after 9 and 4 comes 5.
  // INT_MAX has no successor, so that user is refused, which the 0 in its row stands for.
  const Case cases[] = {
      {{}, 1},
      {listOf({{"a", 4}, {"b", 9}}), 10},
      {listOf({{"a", 9}, {"b", 4}}), 5},
      {listOf({{"a", -3}}), -2},
      {listOf({{"a", INT_MAX}}), 0},   // no number left: refused
  };
  for (const Case& c : cases) {
    SiblingTree tree(false);
    writeBytes(tree.at("QVX.dat"), c.file);
    UserList list;
    list.folder = tree.users;
    UserDirectory d(list);
    bool added = d.addUser("New");
    EXPECT_EQ(added, c.number != 0);
    if (!added) continue;
    EXPECT_EQ(list.users.lastItem()->number, c.number);
    // Compares pointers: the new user is selected as the very record in the list, not as a copy.
    EXPECT_EQ(d.selectedUser(), list.users.lastItem());
  }
}

TEST(UserDirectory, NamesOfTwentyBytesOrMoreAreRefused) {
  UserList list;
  UserDirectory d(list);
  // The field has 20 bytes, but a new name must leave one for a terminator, so 19 is the longest.
  // A name of 20 bytes that is already in a file is still read and kept.
  EXPECT_FALSE(d.addUser("ABCDEFGHIJKLMNOPQRST"));
  // The explicit length keeps the zero byte inside the name. Stored, such a name would read back
  // as "a".
  EXPECT_FALSE(d.addUser(std::string_view("a\0b", 3)));
  EXPECT_TRUE(d.addUser("ABCDEFGHIJKLMNOPQRS"));
  d.toFirst();
  EXPECT_FALSE(d.renameCurrent("ABCDEFGHIJKLMNOPQRST"));
  EXPECT_EQ(d.currentName(), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_TRUE(d.renameCurrent("Cy"));
  EXPECT_EQ(d.currentName(), "Cy");
}

TEST(UserDirectory, RemoveUserDeletesItsFileThenTheRecord) {
  SiblingTree tree;
  UserList list;
  list.folder = tree.users;
  UserDirectory d(list);
  // With both on Bob, removing him has to mend both: the selection is dropped and the cursor goes
  // on to the record behind his.
  d.selectAt(1);
  d.resetToSelected();   // cursor and selection on Bob
  EXPECT_FALSE(d.removeUser("Nobody"));
  EXPECT_TRUE(std::filesystem::exists(tree.at("user2.dat")));
  EXPECT_TRUE(d.removeUser("Bob"));
  EXPECT_FALSE(std::filesystem::exists(tree.at("user2.dat")));
  EXPECT_FALSE(d.hasSelection());
  EXPECT_EQ(d.currentName(), "Ann");   // the cursor moved on to the next user
  EXPECT_EQ(namesOf(d), (std::vector<std::string>{"Ann", "Ann", "ABCDEFGHIJKLMNOPQRST", "Zed"}));
  EXPECT_TRUE(d.removeUser("Ann"));    // the first of two
  EXPECT_FALSE(std::filesystem::exists(tree.at("user1.dat")));
  // The second Ann has number 5. The file to delete follows from the number of the removed record,
  // not from the name the two share.
  EXPECT_TRUE(std::filesystem::exists(tree.at("user5.dat")));
  EXPECT_TRUE(d.removeUser("Zed"));    // no variables file: nothing to delete
  EXPECT_EQ(d.count(), 2);
  // The list file itself changes only with save.
  EXPECT_EQ(fileBytes(tree.at("QVX.dat")).size(), 122u);
  d.clearAll();
  EXPECT_EQ(d.count(), 0);
  EXPECT_EQ(d.currentName(), "");
}

TEST(UserDirectory, SaveWritesTheRecordsInOrder) {
  SiblingTree tree;
  // Includes a name that fills its field and a gap in the numbers, neither of which may be altered
  // by reading and saving.
  auto original = listOf({{"Ann", 1}, {"ABCDEFGHIJKLMNOPQRST", 7}});
  writeBytes(tree.at("QVX.dat"), original);
  UserList list;
  list.folder = tree.users;
  UserDirectory d(list);
  ASSERT_TRUE(d.save());
  EXPECT_EQ(fileBytes(tree.at("QVX.dat")), original);   // byte for byte
  ASSERT_TRUE(d.addUser("Cy"));
  ASSERT_TRUE(d.save());
  EXPECT_EQ(fileBytes(tree.at("QVX.dat")), listOf({{"Ann", 1}, {"ABCDEFGHIJKLMNOPQRST", 7}, {"Cy", 8}}));
  ASSERT_TRUE(d.save());   // its own last write is the version it knows
  d.clearAll();
  ASSERT_TRUE(d.save());
  // An empty list is saved as a file of zero bytes; the file is not deleted.
  EXPECT_TRUE(fileBytes(tree.at("QVX.dat")).empty());
  // Shows that no temporary is left behind, and that clearAll, unlike removeUser, does not touch
  // the variables files.
  EXPECT_EQ(tree.names(), (std::vector<std::string>{"QVX.dat", "user1.dat", "user2.dat", "user5.dat", "user7.dat"}));
}

TEST(UserDirectory, SaveKeepsAListTheSiblingChanged) {
  SiblingTree tree;
  UserList list;
  list.folder = tree.users;
  UserDirectory d(list);
  d.addUser("Cy");
  auto theirs = listOf({{"Dee", 12}});
  // Written after d has read the list, so the file is no longer the version d knows. Saving now
  // would lose Dee, hence the refusal.
  writeBytes(tree.at("QVX.dat"), theirs);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(d.save());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("changed by another program"), std::string::npos);
  EXPECT_EQ(fileBytes(tree.at("QVX.dat")), theirs);

  // A list that was missing is created, unless one appeared meanwhile.
  SiblingTree empty(false, "-empty");
  UserList fresh;
  fresh.folder = empty.users;
  UserDirectory e(fresh);
  e.addUser("Eve");
  writeBytes(empty.at("QVX.dat"), theirs);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(e.save());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("another program created it meanwhile"), std::string::npos);
  EXPECT_EQ(fileBytes(empty.at("QVX.dat")), theirs);
  // With the other file gone the list is missing again, just as when e read it, so the same object
  // can save. The failed attempt cost nothing: Eve is still there with number 1.
  std::filesystem::remove(empty.at("QVX.dat"));
  EXPECT_TRUE(e.save());
  EXPECT_EQ(fileBytes(empty.at("QVX.dat")), listOf({{"Eve", 1}}));
}

}  // namespace
