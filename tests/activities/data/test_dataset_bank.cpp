// The dataset bank: walking levels, datasets, lines and fields through its
// members; an empty bank; loading files from the search path and resources
// through the game's loader (a missing source keeps the data); every member
// declared, from a script.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "activities/data/DataActivities.h"
#include "activities/data/RDatasetBank.h"
#include "engine/script/member_table.h"
#include "engine/script/script_fixture.h"
#include "game/ContentDiscovery.h"
#include "game/RResourcePort.h"
#include "game/shell_fixture.h"
#include "tools/fixtures/RscWriter.h"

namespace {

const char* kAnimals =
    "comment=#\n# animals\ndefaultFilter=parse \",\"\nlineFilter 2 parse \" \"\n"
    "red,green,blue\nbig cat\n&\none,two\n&\n&&\n";

// Two levels: the first with datasets of two and one lines, the second with one.
const char* kTwoLevels = "a b\nc\n&\nd\n&\n&&\ne f g\n&\n&&\n";

std::unique_ptr<RDatasetBank> makeBank() {
  return std::unique_ptr<RDatasetBank>(static_cast<RDatasetBank*>(RObject::create("RDatasetBank", kArgEnd)));
}

// A property read with its extra operands; "(none)" when there is no such property.
std::string get(RObject& o, const char* name, std::initializer_list<const char*> args = {}) {
  RArgList::clear();
  for (const char* a : args) RArgList::push(a);
  return o.getProperty(name).value_or("(none)");
}

void set(RObject& o, const char* name, const char* value, std::initializer_list<const char*> args = {}) {
  RArgList::clear();
  for (const char* a : args) RArgList::push(a);
  o.setProperty(name, value);
}

void loadText(RDatasetBank& b, const std::string& text) {
  b.loadText(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(DatasetBank, WalksTheAnimalsText) {
  auto bank = makeBank();
  ASSERT_NE(bank, nullptr);
  loadText(*bank, kAnimals);
  EXPECT_EQ(get(*bank, "numLevels"), "1");
  EXPECT_EQ(get(*bank, "numDatasets"), "2");
  EXPECT_EQ(get(*bank, "data", {"1", "3"}), "blue");
  EXPECT_EQ(get(*bank, "numFields", {"2"}), "2");
  EXPECT_EQ(get(*bank, "data", {"2", "2"}), "cat");
  EXPECT_EQ(get(*bank, "data", {"2"}), "big cat");
  EXPECT_EQ(get(*bank, "numLines"), "2");
  bank->callMethod("incrementDataset", kArgEnd);
  EXPECT_EQ(get(*bank, "currentDataset"), "2");
  EXPECT_EQ(get(*bank, "data", {"1", "2"}), "two");
  EXPECT_EQ(get(*bank, "numLines"), "1");
  EXPECT_EQ(get(*bank, "data", {"2"}), "");  // no second line here
  bank->callMethod("incrementDataset", "1", kArgEnd);
  EXPECT_EQ(get(*bank, "currentDataset"), "1");
  EXPECT_EQ(get(*bank, "data", {"1"}), "red,green,blue");
}

TEST(DatasetBank, AnEmptyBankReadsEmptyAndIgnoresChanges) {
  auto bank = makeBank();
  set(*bank, "currentLevel", "1");
  set(*bank, "currentDataset", "1");
  bank->callMethod("incrementDataset", kArgEnd);
  struct Case {
    const char* name;
    std::initializer_list<const char*> args;
    const char* text;
  } cases[] = {
      {"currentDataset", {}, ""}, {"currentLevel", {}, "0"}, {"data", {"1"}, ""},     {"data", {"1", "1"}, ""},
      {"isDataLoaded", {}, "0"},  {"numDatasets", {}, ""},   {"numFields", {"1"}, ""}, {"numLevels", {}, "0"},
      {"numLines", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(get(*bank, c.name, c.args), c.text) << c.name;
}

TEST(DatasetBank, LevelsAndDatasetsAreChosenWithinRange) {
  auto bank = makeBank();
  loadText(*bank, kTwoLevels);
  EXPECT_EQ(get(*bank, "isDataLoaded"), "1");
  EXPECT_EQ(get(*bank, "numLevels"), "2");
  for (const char* outside : {"0", "3", "-1", "x"}) {
    set(*bank, "currentLevel", outside);
    EXPECT_EQ(get(*bank, "currentLevel"), "1") << outside;
  }
  EXPECT_EQ(get(*bank, "numDatasets", {"2"}), "1");
  EXPECT_EQ(get(*bank, "numDatasets", {"3"}), "");
  EXPECT_EQ(get(*bank, "currentDataset", {"0"}), "");
  // Datasets of another level move without it becoming current.
  set(*bank, "currentDataset", "2", {"1"});
  set(*bank, "currentDataset", "3", {"1"});  // beyond its count: ignored
  set(*bank, "currentDataset", "2", {"2"});  // level 2 has one
  EXPECT_EQ(get(*bank, "currentDataset", {"1"}), "2");
  EXPECT_EQ(get(*bank, "currentDataset", {"2"}), "1");
  EXPECT_EQ(get(*bank, "data", {"1"}), "d");
  set(*bank, "currentLevel", "2");
  EXPECT_EQ(get(*bank, "data", {"1", "3"}), "g");
  EXPECT_EQ(get(*bank, "numFields", {"1"}), "3");
  // The filters are shared by line position across levels: line 2 exists
  // only in level 1.
  EXPECT_EQ(get(*bank, "numFields", {"2"}), "");
  EXPECT_EQ(get(*bank, "data", {"0"}), "");
}

// A level line twice leaves a level without datasets: it has no lines, no
// current dataset, and moving on in it does nothing.
TEST(DatasetBank, ALevelWithoutDatasets) {
  auto bank = makeBank();
  loadText(*bank, "a\n&\n&&\n&&\n");
  EXPECT_EQ(get(*bank, "numLevels"), "2");
  EXPECT_EQ(get(*bank, "numDatasets", {"2"}), "0");
  bank->callMethod("incrementDataset", "2", kArgEnd);
  set(*bank, "currentLevel", "2");
  bank->callMethod("incrementDataset", kArgEnd);
  EXPECT_EQ(get(*bank, "currentDataset"), "0");
  EXPECT_EQ(get(*bank, "numLines"), "0");
  EXPECT_EQ(get(*bank, "data", {"1"}), "");
  EXPECT_EQ(get(*bank, "numFields", {"1"}), "");
}

// Files on the search path and resources through the game's loader, in a
// content set of its own.
class DatasetBankFiles : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    spillFile(at("RSC/animals.txt"), kAnimals);
    spillFile(at("RSC/levels.txt"), std::string("a\r\n&\r\n&&\r\nb\r\n&\r\n&&\r\n"));
    spillFile(at("RSC/nolevel.txt"), "a\n&\n");
    qvtools::RscWriter w;
    w.add("DSET", 7, std::string("x\r\n\r\ny z\r&\r&&\r"));
    ASSERT_TRUE(w.write(at("RSC/data.rsc")));
    discoverContent();
    RResourcePort::activateFile("data.rsc", false);
    bank = makeBank();
  }
  void TearDown() override {
    bank.reset();
    RDatasetBank::setResourceLoader(nullptr);
    shutdownContent();
    ShellTest::TearDown();
  }
  std::unique_ptr<RDatasetBank> bank;
};

TEST_F(DatasetBankFiles, FilesComeFromTheSearchPath) {
  bank->callMethod("load", "ANIMALS.TXT", kArgEnd);
  EXPECT_EQ(get(*bank, "data", {"1", "3"}), "blue");
  // A missing file keeps the data, back at the first level and datasets.
  bank->callMethod("load", "levels.txt", kArgEnd);
  set(*bank, "currentLevel", "2");
  bank->callMethod("load", "missing.txt", kArgEnd);
  EXPECT_EQ(get(*bank, "currentLevel"), "1");
  EXPECT_EQ(get(*bank, "data", {"1"}), "a");
  bank->callMethod("load", "", kArgEnd);
  EXPECT_EQ(get(*bank, "numLevels"), "2");
  // A text without a level line empties the bank.
  bank->callMethod("load", "nolevel.txt", kArgEnd);
  EXPECT_EQ(get(*bank, "isDataLoaded"), "0");
  EXPECT_EQ(get(*bank, "numLevels"), "0");
  EXPECT_EQ(get(*bank, "currentLevel"), "0");
}

TEST_F(DatasetBankFiles, ResourcesComeThroughTheLoaderByTypeAndId) {
  bank->callMethod("load", "7", "DSET", kArgEnd);  // no loader yet
  EXPECT_EQ(get(*bank, "isDataLoaded"), "0");
  installDataActivities();
  bank->callMethod("load", "7", "DSET", kArgEnd);
  EXPECT_EQ(get(*bank, "numLines"), "2");
  EXPECT_EQ(get(*bank, "data", {"2", "2"}), "z");
  bank->callMethod("load", "8", "DSET", kArgEnd);  // no such resource: kept
  EXPECT_EQ(get(*bank, "data", {"1"}), "x");
}

// Every member, from a script: the names, kinds and access are the contract.
class DatasetBankScript : public ScriptTest {};

TEST_F(DatasetBankScript, EveryMemberIsDeclared) {
  using namespace membertable;
  const std::vector<Row> rows = {
      {"currentDataset", kMemberProperty, kReadWrite, "set $ currentDataset 1\nget $ currentDataset v\nsay x v", "x "},
      {"currentLevel", kMemberProperty, kReadWrite, "set $ currentLevel 1\nget $ currentLevel v\nsay v", "0"},
      {"data", kMemberProperty, kReadOnly, "get $ data 1 2 v\nsay x v", "x "},
      {"isDataLoaded", kMemberProperty, kReadOnly, "get $ isDataLoaded v\nsay v", "0"},
      {"numDatasets", kMemberProperty, kReadOnly, "get $ numDatasets v\nsay x v", "x "},
      {"numFields", kMemberProperty, kReadOnly, "get $ numFields 1 v\nsay x v", "x "},
      {"numLevels", kMemberProperty, kReadOnly, "get $ numLevels v\nsay v", "0"},
      {"numLines", kMemberProperty, kReadOnly, "get $ numLines v\nsay x v", "x "},
      {"incrementDataset", kMemberMethod, kNone, "play $ incrementDataset", ""},
      {"load", kMemberMethod, kNone, "play $ load missing.txt\nplay $ load 3 TEXT", ""},
  };
  run("b=RDatasetBank\n" + scriptOf("b", rows));
  RObject* b = object("b");
  ASSERT_NE(b, nullptr);
  expectRecords(b, rows);
  EXPECT_EQ(lines, linesOf(rows));
  EXPECT_TRUE(alerts.empty());
}

}  // namespace
