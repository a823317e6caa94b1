// Variables files: records, lookups, upkeep, the listing, and reading and
// writing the sibling product's files without losing its data.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "plugs/VariableFile.h"
#include "sibling_tree.h"

namespace {

using vellory::VariableFile;
using vellory::VariableRecord;
using vellory_test::fileBytes;
using vellory_test::freshImage;
using vellory_test::SiblingTree;
using vellory_test::writeBytes;

std::string bytesOf(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

std::string padded(std::string s, size_t n = 32) {
  s.resize(n, '\0');
  return s;
}

// A variables image of `slots` records: a variable of value 1 at each given
// slot, free records elsewhere, and the given used count.
std::vector<uint8_t> imageWith(std::initializer_list<std::pair<int, const char*>> variables, int32_t used,
                               int slots = 300) {
  std::vector<uint8_t> img(4 + static_cast<size_t>(slots) * 68);
  sibling_fresh_image(img.data(), slots, 0);
  const int32_t one = 1;
  for (const auto& [slot, name] : variables) sibling_set_numbers(img.data(), slot, name, &one, 1, 0);
  sibling_set_used(img.data(), used);
  return img;
}

struct RecordCase {
  const char* what;
  VariableRecord record;
  const char* name;
  std::string value;   // all 32 bytes
};

TEST(VariableRecord, ConstructorsAndFreeRecords) {
  const RecordCase cases[] = {
      {"free", VariableRecord(), "empty", padded(" ")},
      {"name only", VariableRecord("a"), "a", padded(" ")},
      {"text", VariableRecord("a", std::string_view("hello")), "a", padded("hello")},
      {"int", VariableRecord("a", int32_t{-7}), "a", padded("-7")},
      {"long", VariableRecord("a", int64_t{5000000000}), "a", padded("5000000000")},
      {"double", VariableRecord("a", 3.7), "a", padded("4")},
      {"31-character name", VariableRecord(std::string(31, 'n')), "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", padded(" ")},
      {"32-character name frees", VariableRecord(std::string(32, 'n'), int32_t{5}), "empty", padded(" ")},
      {"31-character text", VariableRecord("a", std::string_view(std::string(31, 't'))), "a",
       padded(std::string(31, 't'))},
      {"32-character text is a blank", VariableRecord("a", std::string_view(std::string(32, 't'))), "a", padded(" ")},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.record.nameText(), c.name);
    EXPECT_EQ(std::string(c.record.value.data(), 32), c.value);
  }
}

TEST(VariableRecord, RawValuesAndBoundedReads) {
  VariableRecord r("v");
  int64_t before = ::time(nullptr);
  char raw[40];
  for (int i = 0; i < 40; ++i) raw[i] = static_cast<char>('A' + i);
  EXPECT_TRUE(r.setValue(raw, 40));   // at most 32 bytes are taken
  EXPECT_EQ(std::string(r.value.data(), 32), "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`");
  EXPECT_GE(r.time, before);
  EXPECT_EQ(r.charAt(31), '`');
  EXPECT_EQ(r.charAt(32), '\0');
  EXPECT_EQ(r.charAt(-1), '\0');
  EXPECT_EQ(r.valueText().size(), 32u);   // no zero byte: bounded by the field
  EXPECT_FALSE(r.set(std::string(32, 'x'), "y", 0));
  EXPECT_TRUE(r.isFree());

  // Bytes on disk: name, value, little-endian time.
  VariableRecord w("gActivity.3.1", std::string_view("7"));
  w.time = 0x01020304;
  uint8_t out[68];
  w.write(out);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 13), "gActivity.3.1");
  EXPECT_EQ(out[32], '7');
  EXPECT_EQ(bytesOf({out[64], out[65], out[66], out[67]}), bytesOf({4, 3, 2, 1}));
  VariableRecord back;
  back.read(out);
  EXPECT_EQ(back.nameText(), "gActivity.3.1");
  EXPECT_EQ(back.time, 0x01020304);
}

TEST(VariableFile, LookupsInTheSiblingsFile) {
  SiblingTree tree;
  VariableFile f(300, tree.at("user1.dat"));
  EXPECT_EQ(f.usedCount(), 3);
  EXPECT_EQ(f.get("gActivity.3.1", 4), bytesOf({2, 0, 0, 0}));
  EXPECT_EQ(f.get("gActivity.3.2", 8), bytesOf({10, 0, 0, 0, 7, 0, 0, 0}));
  EXPECT_EQ(f.get("gActivity.3.2", 100).size(), 32u);
  EXPECT_EQ(f.get("gActivity.2.1", 0), "empty");          // a variable whose value is "empty"
  EXPECT_NE(f.lookup("gActivity.2.1"), nullptr);
  EXPECT_EQ(f.get("gActivity.9.9", 32), "empty");         // a missing one
  EXPECT_EQ(f.lookup("gActivity.9.9"), nullptr);
  EXPECT_EQ(f.get("empty", 0), " ");                      // the first free record
  EXPECT_EQ(f.get("gActivity.", 0), "empty");             // names compare whole

  // find stops at the first free record after the used count of used
  // ones: the records from 250 on are found by get only.
  EXPECT_EQ(f.find("gActivity.3.2"), 1);
  EXPECT_EQ(f.find("gActivity.1.2"), 3);    // two used, then the free slot 2 does not end it
  EXPECT_EQ(f.find("gActivity.7.1"), -1);   // the free slot 4 after three used ones does
  EXPECT_NE(f.lookup("gActivity.7.1"), nullptr);
  EXPECT_EQ(f.getChar("gActivity.3.1", 0), "\x02");
  EXPECT_EQ(f.getChar("gActivity.3.1", 1), "");
  EXPECT_EQ(f.getChar("gActivity.3.1", 32), "");
  EXPECT_EQ(f.getChar("gActivity.3.1", -5), "");
  EXPECT_EQ(f.getChar("gActivity.9.9", 0), "empty");
  EXPECT_EQ(f.modifiedDate("gActivity.9.9"), "");
  EXPECT_EQ(f.ageSeconds("gActivity.9.9"), "0");
  EXPECT_FALSE(f.changed());
}

TEST(VariableFile, ACutFileKeepsFreeRecordsBeyondItsEnd) {
  SiblingTree tree;
  VariableFile f(300, tree.at("user2.dat"));   // 112 bytes: cut inside slot 1's value
  EXPECT_EQ(f.usedCount(), 2);
  EXPECT_EQ(f.get("gActivity.3.2", 32), padded(bytesOf({4, 0, 0, 0, 1, 0, 0, 0})));
  EXPECT_TRUE(f.record(2).isFree());
  EXPECT_EQ(f.record(0).time, vellory_test::kFixtureTime);
  EXPECT_NE(f.record(1).time, vellory_test::kFixtureTime);   // cut before its time: a fresh record's

  // Shorter than the count itself: the bytes that are there, over zeros.
  uint8_t two[2] = {5, 1};
  VariableFile g(300, two, 2);
  EXPECT_EQ(g.usedCount(), 0x105);
  EXPECT_TRUE(g.record(0).isFree());
}

TEST(VariableFile, DatesAndAges) {
  auto img = freshImage();
  const int32_t fifthOfMarch = 1583409600;   // 2020-03-05 12:00 UTC: 5 March in every zone within 11 hours
  const int32_t one = 1;
  sibling_set_numbers(img.data(), 0, "gActivity.3.1", &one, 1, fifthOfMarch);
  int32_t recent = static_cast<int32_t>(::time(nullptr)) - 100;
  sibling_set_numbers(img.data(), 1, "gActivity.3.2", &one, 1, recent);
  sibling_set_used(img.data(), 2);
  VariableFile f(300, img.data(), img.size());
  EXPECT_EQ(f.modifiedDate("gActivity.3.1"), "3/5");
  int age = std::stoi(f.ageSeconds("gActivity.3.2"));
  EXPECT_GE(age, 100);
  EXPECT_LT(age, 160);
}

TEST(VariableFile, SetReplacesOrTakesTheFirstFreeRecord) {
  auto img = imageWith({{0, "a"}, {2, "b"}}, 2);
  VariableFile f(300, img.data(), img.size());
  EXPECT_TRUE(f.set("b", "new", 0));
  EXPECT_EQ(f.get("b", 0), "new");
  EXPECT_EQ(f.usedCount(), 2);
  EXPECT_TRUE(f.set("c", "\x09\x08", 2));   // raw bytes into the free slot 1
  EXPECT_EQ(f.record(1).nameText(), "c");
  EXPECT_EQ(f.get("c", 3), bytesOf({9, 8, 0}));
  EXPECT_EQ(f.usedCount(), 3);
  EXPECT_TRUE(f.changed());

  // Refused, nothing changes: a name or a text that does not fit.
  EXPECT_FALSE(f.set(std::string(32, 'x'), "v", 0));
  EXPECT_FALSE(f.set("b", std::string(32, 'v').c_str(), 0));
  EXPECT_EQ(f.get("b", 0), "new");
  EXPECT_EQ(f.usedCount(), 3);
  EXPECT_EQ(f.lookup(std::string(32, 'x')), nullptr);
}

TEST(VariableFile, SetInADamagedFileWithAZeroCountKeepsItsRecords) {
  auto img = imageWith({{0, "kept"}}, 0);   // in use, but the count says 0
  VariableFile f(300, img.data(), img.size());
  EXPECT_TRUE(f.set("new", "1", 0));
  EXPECT_EQ(f.record(0).nameText(), "kept");
  EXPECT_EQ(f.record(1).nameText(), "new");
  EXPECT_EQ(f.usedCount(), 1);
}

TEST(VariableFile, AFullFileStoresNothing) {
  auto img = imageWith({{0, "a"}, {1, "b"}}, 2, 2);
  VariableFile f(2, img.data(), img.size());
  EXPECT_FALSE(f.set("c", "1", 0));
  EXPECT_FALSE(f.add("c", "1"));
  EXPECT_EQ(f.addCharArray("p", 60, 'x'), 0);
  EXPECT_EQ(f.usedCount(), 2);
  EXPECT_FALSE(f.changed());
}

TEST(VariableFile, RemoveFreesTheRecord) {
  auto img = imageWith({{0, "a"}, {1, "b"}}, 2);
  VariableFile f(300, img.data(), img.size());
  EXPECT_EQ(f.remove("a"), 1);
  EXPECT_TRUE(f.record(0).isFree());
  EXPECT_EQ(f.remove("a"), -1);
  EXPECT_EQ(f.find("b"), 1);
}

TEST(VariableFile, AddStartsWhereFindLastPassedAFreeRecordAndWrapsAround) {
  auto img = imageWith({{0, "a"}, {2, "b"}, {3, "c"}}, 3, 4);
  VariableFile f(4, img.data(), img.size());
  EXPECT_TRUE(f.add("d", "x"));   // from slot 0: slot 1 is the first free one
  EXPECT_EQ(f.record(1).nameText(), "d");
  EXPECT_EQ(f.remove("a"), 3);    // find passes no free record before "a"
  EXPECT_EQ(f.find("zz"), -1);    // passes the free slot 0: add starts there
  EXPECT_TRUE(f.add("e", "y"));
  EXPECT_EQ(f.record(0).nameText(), "e");
  EXPECT_EQ(f.usedCount(), 4);
  EXPECT_TRUE(f.add("d", "again") == false);   // full; no lookup of the same name either
  // A name that cannot be stored is not counted.
  EXPECT_EQ(f.remove("e"), 3);
  EXPECT_FALSE(f.add(std::string(32, 'n'), "x"));
  EXPECT_EQ(f.usedCount(), 3);
  EXPECT_TRUE(f.record(0).isFree());
}

TEST(VariableFile, CharacterArrays) {
  struct Case {
    const char* prefix;
    int n;
    int added;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"p", 60, 3, {"p0to29", "p30to59", "p60to89"}},
      {"p", 29, 1, {"p0to29"}},
      {"p", 0, 1, {"p0to29"}},
      {"p", -1, 0, {}},
      {"p", INT_MIN, 0, {}},
      {"abcdefghijklmnopqrstuvwxy", 60, 3,
       {"abcdefghijklmnopqrstuvwxy0to29", "abcdefghijklmnopqrstuvwxy30to59", "abcdefghijklmnopqrstuvwxy60to89"}},
      {"abcdefghijklmnopqrstuvwxy", 300, 0, {}},   // "...300to329" would not fit: none is stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.n));
    VariableFile f(300, nullptr, 0);
    EXPECT_EQ(f.addCharArray(c.prefix, c.n, 'x'), c.added);
    EXPECT_EQ(f.usedCount(), c.added);
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(f.record(static_cast<int>(i)).nameText(), c.names[i]);
      EXPECT_EQ(f.get(c.names[i], 0), std::string(30, 'x'));
    }
    EXPECT_TRUE(f.record(static_cast<int>(c.names.size())).isFree());
  }
  // More than the file holds: stops when it is full.
  VariableFile f(300, nullptr, 0);
  EXPECT_EQ(f.addCharArray("q", INT_MAX, 'y'), 300);
}

TEST(VariableFile, ADamagedCountDoesNotOverflow) {
  auto img = imageWith({}, INT_MAX);
  VariableFile f(300, img.data(), img.size());
  EXPECT_TRUE(f.set("a", "1", 0));
  EXPECT_TRUE(f.add("b", "2"));
  EXPECT_EQ(f.usedCount(), INT_MAX);
  img = imageWith({{0, "a"}}, INT_MIN);
  VariableFile g(300, img.data(), img.size());
  EXPECT_EQ(g.remove("a"), INT_MIN);
}

TEST(VariableFile, ListingNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"/t/Users/user1.dat", "/t/Users/user1.txt"},
      {"/t/USERS/USER1.DAT", "/t/USERS/USER1.txt"},
      {"/t/a.dat/user1", "/t/a.dat/user1.txt"},   // never inside a folder name
      {"/t/user1.dat.old", "/t/user1.dat.old.txt"},
      {"/t/.dat", "/t/.txt"},
  };
  for (const auto& [path, listing] : cases) EXPECT_EQ(VariableFile::listingPath(path), listing) << path;
}

TEST(VariableFile, WritesAListingBesideTheFile) {
  SiblingTree tree;
  VariableFile f(300, tree.at("user1.dat"));
  ASSERT_TRUE(f.writeListing());
  std::vector<uint8_t> bytes = fileBytes(tree.at("user1.txt"));
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(0, 28), "# of used variables =    3 \n");
  // " %3d) %-32s = %-32s modified <date>"
  EXPECT_NE(text.find("\n 251) gActivity.2.1" + std::string(19, ' ') + " = empty" + std::string(27, ' ') +
                      " modified Tue Nov 14 22:13:20 2023\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n 299) empty" + std::string(27, ' ') + " =  "), std::string::npos);
  EXPECT_EQ(tree.names(), (std::vector<std::string>{"QVX.dat", "user1.dat", "user1.txt", "user2.dat", "user5.dat",
                                                    "user7.dat"}));
}

TEST(VariableFileOnDisk, AnUnchangedFileIsNotWritten) {
  SiblingTree tree;
  const char* const names[] = {"user1.dat", "user2.dat"};   // full, and cut short
  for (const char* name : names) {
    struct stat before {}, after {};
    stat(tree.at(name).c_str(), &before);
    std::vector<uint8_t> bytes = fileBytes(tree.at(name));
    {
      VariableFile f(300, tree.at(name));
      f.get("gActivity.3.1", 32);
      EXPECT_TRUE(f.close());
    }
    stat(tree.at(name).c_str(), &after);
    EXPECT_EQ(fileBytes(tree.at(name)), bytes) << name;
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << name;
    EXPECT_EQ(after.st_ino, before.st_ino) << name;
  }
  // An empty file stays empty.
  writeBytes(tree.at("user1.dat"), {});
  { VariableFile f(300, tree.at("user1.dat")); }
  EXPECT_TRUE(fileBytes(tree.at("user1.dat")).empty());
}

TEST(VariableFileOnDisk, AChangedRecordIsWrittenBackAtomically) {
  SiblingTree tree;
  std::vector<uint8_t> expected = fileBytes(tree.at("user1.dat"));
  expected.insert(expected.end(), {'t', 'a', 'i', 'l'});   // bytes after the records stay
  writeBytes(tree.at("user1.dat"), expected);
  struct stat before {};
  stat(tree.at("user1.dat").c_str(), &before);
  int32_t time = 0;
  {
    VariableFile f(300, tree.at("user1.dat"));
    ASSERT_TRUE(f.set("gActivity.3.1", "\x05\x00\x00\x00", 4));
    time = f.record(0).time;
    EXPECT_TRUE(f.close());
  }
  // Only the value and time of slot 0 differ: 4-byte count, 32-byte name.
  expected[4 + 32] = 5;
  for (int i = 0; i < 4; ++i) expected[4 + 64 + i] = static_cast<uint8_t>(static_cast<uint32_t>(time) >> (8 * i));
  EXPECT_EQ(fileBytes(tree.at("user1.dat")), expected);
  struct stat after {};
  stat(tree.at("user1.dat").c_str(), &after);
  EXPECT_NE(after.st_ino, before.st_ino);   // a new file renamed into place
  EXPECT_EQ(after.st_mode & 0777, before.st_mode & 0777);
  EXPECT_EQ(tree.names(), (std::vector<std::string>{"QVX.dat", "user1.dat", "user2.dat", "user5.dat", "user7.dat"}));
}

TEST(VariableFileOnDisk, AFileTheSiblingRewroteMeanwhileIsKept) {
  SiblingTree tree;
  VariableFile f(300, tree.at("user5.dat"));
  ASSERT_TRUE(f.set("gActivity.3.1", "1", 0));
  // The sibling product writes its own version of the file meanwhile.
  std::vector<uint8_t> theirs = freshImage();
  writeBytes(tree.at("user5.dat"), theirs);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(f.close());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Vellory: the changed variables of " + tree.at("user5.dat") + " are not written: the file was "
                      "changed by another program"),
            std::string::npos)
      << said;
  EXPECT_EQ(fileBytes(tree.at("user5.dat")), theirs);
  EXPECT_EQ(tree.names(), (std::vector<std::string>{"QVX.dat", "user1.dat", "user2.dat", "user5.dat", "user7.dat"}));

  // The same version in place but a new modification time counts as changed too.
  VariableFile g(300, tree.at("user7.dat"));
  ASSERT_TRUE(g.set("x", "1", 0));
  timeval times[2] = {{1000, 0}, {1000, 0}};
  utimes(tree.at("user7.dat").c_str(), times);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(g.close());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(VariableFile(300, tree.at("user7.dat")).lookup("x"), nullptr);
}

TEST(VariableFileOnDisk, AMissingFileIsCreatedInAFoundFolderOnly) {
  SiblingTree tree;
  int64_t before = ::time(nullptr);
  {
    VariableFile f(300, tree.at("user9.dat"));
    EXPECT_EQ(f.usedCount(), 0);
  }
  int64_t after = ::time(nullptr);
  std::vector<uint8_t> bytes = fileBytes(tree.at("user9.dat"));
  ASSERT_EQ(bytes.size(), 20404u);
  VariableFile reread(300, bytes.data(), bytes.size());
  for (int i = 0; i < 300; ++i) {
    EXPECT_TRUE(reread.record(i).isFree());
    EXPECT_EQ(reread.record(i).valueText(), " ");
    EXPECT_GE(reread.record(i).time, before);
    EXPECT_LE(reread.record(i).time, after);
  }
  // No folder: nothing is made, the records are free and stay in memory.
  testing::internal::CaptureStderr();
  {
    VariableFile f(300, tree.users + "/missing/user1.dat");
    EXPECT_TRUE(f.set("a", "1", 0));
    EXPECT_FALSE(f.close());
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find(tree.users + "/missing/user1.dat"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(tree.users + "/missing"));
}

TEST(VariableFileOnDisk, AFileThatCannotBeReadIsNeitherReplacedNorWritten) {
  SiblingTree tree;
  std::filesystem::create_directory(tree.at("user3.dat"));   // not a regular file
  testing::internal::CaptureStderr();
  {
    VariableFile f(300, tree.at("user3.dat"));
    EXPECT_TRUE(f.record(0).isFree());
    f.set("a", "1", 0);
  }
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot read " + tree.at("user3.dat") + " (not a regular file)"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_directory(tree.at("user3.dat")));

  // A read-only file is read; a change to it is not written.
  if (geteuid() == 0) return;   // root may write anywhere
  std::vector<uint8_t> bytes = fileBytes(tree.at("user1.dat"));
  chmod(tree.at("user1.dat").c_str(), 0444);
  testing::internal::CaptureStderr();
  {
    VariableFile f(300, tree.at("user1.dat"));
    EXPECT_EQ(f.get("gActivity.7.1", 1), "\x4d");
    f.set("gActivity.7.1", "1", 0);
    EXPECT_FALSE(f.close());
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("read-only"), std::string::npos);
  EXPECT_EQ(fileBytes(tree.at("user1.dat")), bytes);
}

TEST(VariableFileOnDisk, AbandonedChangesAreNotWritten) {
  SiblingTree tree;
  std::vector<uint8_t> bytes = fileBytes(tree.at("user5.dat"));
  {
    VariableFile f(300, tree.at("user5.dat"));
    f.set("gActivity.3.1", "1", 0);
    f.abandon();
  }
  EXPECT_EQ(fileBytes(tree.at("user5.dat")), bytes);
}

}  // namespace
