// The whole player data file with its players: what a new player's save
// holds byte for byte, players kept as they were read, switches and writes
// in turn, duplicate names, pairs no property takes, damaged files, and
// saves that fail at each step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "game/PlayerDataFile.h"
#include "host/headless/headless.h"
#include "host/paths_faults.h"
#include "players_fixture.h"

namespace {

using qvtools::DatBuilder;

// The globals a fresh start writes.
DatBuilder withSwitches() {
  DatBuilder b;
  // The switches stand in the file in the order of this list, and the byte comparisons below
  // depend on that order.
  for (const char* s : kWarningSwitches) b.global(s, "1");
  return b;
}

// The record of the index-th listed player of a file, as bytes: its block and lines.
std::string recordOf(const std::string& file, size_t index) {
  // The record is put together again from the parsed parts, so two files can be compared player by
  // player even when their globals or other players differ. An index past the end gives a text
  // that no real record equals.
  DataFileContents c = parseDataFile(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  if (index >= c.players.size()) return "<none>";
  const DataFileRecord& r = c.players[index];
  std::string out(r.block.begin(), r.block.end());
  for (const NameValue& nv : r.pairs) out += nv.first + "\n" + nv.second + "\n";
  return out;
}

// Names come from the bytes on disk and not from the running game. They keep the file's order, and
// a name listed twice appears twice.
std::vector<std::string> namesIn(const std::string& file) {
  std::vector<std::string> out;
  for (const DataFileRecord& r : parseDataFile(reinterpret_cast<const uint8_t*>(file.data()), file.size()).players)
    out.push_back(r.name);
  return out;
}

// Reads one 32-bit block field, lowest byte first: 14 00 00 00 in hex gives 20. INT32_MIN stands
// for a player who is not in the file, so a missing record does not pass as a zero field.
int32_t blockField(const std::string& file, size_t player, const std::string& field) {
  DataFileContents c = parseDataFile(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  if (player >= c.players.size()) return INT32_MIN;
  size_t at = DatBuilder::fieldOffset(field);
  const std::vector<uint8_t>& b = c.players[player].block;
  // The top byte is made unsigned before its shift because a value of 0x80 or more would not fit a
  // signed int there. The cast back then gives negative fields their sign: fb ff ff ff becomes -5.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// A save writes to a temporary file whose name contains ".tmp-" before it replaces the old one.
// The tests of failed saves use this to check that nothing of it stays in the folder.
bool temporaryLeft(const std::string& dir) {
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

using PlayerFileTest = PlayersTest;

TEST_F(PlayerFileTest, ANewPlayersSaveByteForByte) {
  start();
  Port port = makePort();
  call(port, "activatePlayer", {"Ana"});
  set(port, "inGame", "1");
  EXPECT_TRUE(RWorldPort::writeDataFile());
  std::string saved = file();
  EXPECT_EQ(saved, withSwitches().player("Ana").flags().text());
  // The block as the layout has it: location 11 at byte 24, activity 9
  // enabled at level 1 from byte 28, IWS1 at level 1 at byte 532.
  const std::string head = withSwitches().text();
  // The pairs: "playerName" Ana (15 bytes), fourteen flags of 194 name bytes
  // with "\n0\n" each, "PLAYER_END\n".
  ASSERT_EQ(saved.size(), head.size() + 1528 + 15 + 194 + 14 * 3 + 11);
  // The first player's block starts right where the globals end, so offsets in this substring are
  // offsets in the block. Numbers are stored lowest byte first, which is why location 11 reads 0b
  // 00 00 00.
  std::string block = saved.substr(head.size(), 1528);
  EXPECT_EQ(block.substr(24, 4), std::string("\x0b\0\0\0", 4));
  EXPECT_EQ(block.substr(28, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(block.substr(48, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(block.substr(532, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(block.substr(0, 24), std::string(24, '\0'));
  // inGame was set to 1 before the save, yet its name must not turn up anywhere: it is a property
  // that lives only while the game runs.
  EXPECT_EQ(saved.find("inGame"), std::string::npos);
  EXPECT_EQ(saved.substr(head.size() + 1528, 26), "playerName\nAna\nseenChooseA");
}

TEST_F(PlayerFileTest, PlayersNotSignedInAreWrittenAsTheyWereRead) {
  DatBuilder dat = withSwitches();
  dat.player("Ana").field("IWS1.level", 3).field("backpack2", 5).flags().pair("pet", "gull");
  dat.player("Ben").field("location", 19).flags();
  startWith(&dat);
  const std::string old = slurpFile(data());
  Port port = makePort();
  call(port, "activatePlayer", {"Ben"});
  set(port, "currentLocation", "IVRIX5");
  set(port, "seenMap", "1");
  RWorldPort::writeDataFile();
  std::string saved = file();
  // Ana was never activated, so her changed block fields and the pair "pet", which no property has
  // been declared for, must come back exactly as they stood in the old file.
  EXPECT_EQ(recordOf(saved, 0), recordOf(old, 0));
  // The script sets the location by its code and the block holds a number: IVRIX5 is stored as 20,
  // where the file had 19.
  EXPECT_EQ(blockField(saved, 1, "location"), 20);
  EXPECT_NE(recordOf(saved, 1).find("seenMap\n1\n"), std::string::npos);
  // Two writes without a change give the same bytes, also after a restart.
  RWorldPort::writeDataFile();
  EXPECT_EQ(file(), saved);
  restart();
  RWorldPort::writeDataFile();
  EXPECT_EQ(file(), saved);
}

TEST_F(PlayerFileTest, RemovedAndRenamedPlayers) {
  DatBuilder dat;
  dat.player("Ana").player("Ben").player("Cai");
  startWith(&dat);
  Port port = makePort();
  call(port, "activatePlayer", {"Ben"});
  set(port, "playerName", "Bea");
  call(port, "removePlayer", {"Cai"});
  RWorldPort::writeDataFile();
  EXPECT_EQ(namesIn(file()), (std::vector<std::string>{"Ana", "Bea"}));
  // No player is called "0", so the argument is taken as a place in the list, counted from zero.
  // Ana stands first and goes; Bea, renamed but still in her old place, remains.
  call(port, "removePlayer", {"0"});
  RWorldPort::writeDataFile();
  EXPECT_EQ(namesIn(file()), (std::vector<std::string>{"Bea"}));
}

// Every player gets values of their own, so a mix-up on a switch shows at once: visits 10, 11, 12
// and 13, and levels 2, 3 and 4, with Dan left at the starting level 1. Cai and Dan are not in the
// file and are created by activating them.
TEST_F(PlayerFileTest, PlayersSignedInInTurnKeepTheirOwnProgress) {
  DatBuilder dat;
  dat.player("Ana").flags().player("Ben").flags();
  startWith(&dat);
  Port port = makePort();
  const char* players[] = {"Ana", "Ben", "Cai"};
  for (int i = 0; i < 3; ++i) {
    call(port, "activatePlayer", {players[i]});
    set(port, "visitedCount", {"IVRIX1"}, std::to_string(10 + i));
    set(port, "currentLevel", {"VBA"}, std::to_string(2 + i));
    RWorldPort::writeDataFile();
  }
  call(port, "activatePlayer", {"Dan"});  // made and left before any save
  set(port, "visitedCount", {"IVRIX1"}, "13");
  call(port, "activatePlayer", {"Ana"});
  // Dan's 13 visits have not been written by any call above, so they survive only if the restart
  // saves on its way down.
  restart();
  EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Ben", "Cai", "Dan"}));
  for (int i = 0; i < 4; ++i) {
    call(port, "activatePlayer", {"#" + std::to_string(i)});
    EXPECT_EQ(get(port, "visitedCount", {"IVRIX1"}), std::to_string(10 + i)) << i;
    EXPECT_EQ(get(port, "currentLevel", {"VBA"}), std::to_string(i < 3 ? 2 + i : 1)) << i;
  }
}

TEST_F(PlayerFileTest, EachListedPlayerHasItsOwnRecord) {
  DatBuilder dat;
  // The visits17 field is what visitedCount shows for IVRIX1. The three records hold 1, 2 and 3,
  // so the number read tells which record was reached even where the names are equal.
  dat.player("Ana").field("visits17", 1).dupName(0).field("visits17", 2).player("Ben").field("visits17", 3);
  startWith(&dat);
  Port port = makePort();
  EXPECT_EQ(get(port, "playersCount"), "3");
  call(port, "activatePlayer", {"#1"});  // the second Ana
  EXPECT_EQ(get(port, "visitedCount", {"IVRIX1"}), "2");
  call(port, "activatePlayer", {"Ben"});
  set(port, "playerName", "Ana");  // a rename onto a listed name
  EXPECT_EQ(get(port, "visitedCount", {"IVRIX1"}), "3");
  // A "#" with a number picks a place in the list, but only three players are listed here, so "#7"
  // becomes the name of a new player. Asking for it again does not find the first one and makes
  // another.
  call(port, "activatePlayer", {"#7"});  // a new "#7", twice
  set(port, "visitedCount", {"IVRIX1"}, "4");
  call(port, "activatePlayer", {"#0"});
  call(port, "activatePlayer", {"#7"});
  set(port, "visitedCount", {"IVRIX1"}, "5");
  RWorldPort::writeDataFile();
  std::string saved = file();
  EXPECT_EQ(namesIn(saved), (std::vector<std::string>{"Ana", "Ana", "Ana", "#7", "#7"}));
  // Visits 1 to 5 in list order show that neither the rename onto "Ana" nor the second "#7" merged
  // with or overwrote another record.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(blockField(saved, i, "visits17"), i + 1) << i;
}

TEST_F(PlayerFileTest, NamesAReaderFindsAreTheFilesOwn) {
  DatBuilder dat;
  dat.player("Ann").pair("T", "7").player("Bob").player("~~~~").field("hubVisits", 9);
  startWith(&dat);
  Port port = makePort();
  // The file has a pair named "T" for Ann alone. Declared here, the property takes her 7 when she
  // is activated and must fall back to 0 for Bob, whose record has no such pair.
  call(port, "addIntProperty", {"T"});
  call(port, "activatePlayer", {"Ann"});
  EXPECT_EQ(get(port, "T"), "7");
  call(port, "activatePlayer", {"Bob"});
  EXPECT_EQ(get(port, "T"), "0");  // not Ann's
  EXPECT_EQ(get(port, "playerName"), "Bob");
  call(port, "activatePlayer", {"~~~~"});
  EXPECT_EQ(get(port, "visitedCount", {"HUB"}), "9");
}

TEST_F(PlayerFileTest, ValuesNoPropertyTakesAreKept) {
  DatBuilder dat = withSwitches();
  dat.global("volume", "7").global("score", "5").global("score", "9").global("inGame", "1").global("hush", "4");
  dat.player("Ana").flags().pair("pet", "gull").pair("T", "1").pair("T", "2").pair("quiet", "5");
  startWith(&dat);
  const std::string old = slurpFile(data());
  // An early save, before the script adds its globals and templates.
  Port port = makePort();
  call(port, "activatePlayer", {"Ana"});
  RWorldPort::writeDataFile();
  // Nothing has claimed the extra pairs yet, and a save at this point must still give back every
  // byte, including the doubled names and their order.
  EXPECT_EQ(file(), old);
  call(port, "addGlobalIntProperty", {"score"});
  call(port, "addGlobalIntProperty", {"score"});
  call(port, "addGlobalStringProperty", {"volume"});
  // The second argument "0" marks the property as one that is not saved. It therefore ignores the
  // 4 in the file, and that pair is written back untouched.
  call(port, "addGlobalIntProperty", {"hush", "0"});
  std::string v;
  RWorldPort::getGlobalValue("score", v);
  // Two properties named score take the two pairs in turn, 5 and then 9, and a read by name finds
  // the first of them.
  EXPECT_EQ(v, "5");
  EXPECT_EQ(get(makePort(), "volume"), "7");
  call(port, "addIntProperty", {"T"});
  call(port, "addIntProperty", {"T"});
  call(port, "addStringProperty", {"pet"});
  call(port, "addIntProperty", {"quiet", "0"});
  call(port, "activatePlayer", {"#0"});
  EXPECT_EQ(get(port, "pet"), "gull");
  EXPECT_EQ(get(port, "T"), "2");  // the second T, declared last
  // Properties that are not saved take nothing from the file.
  EXPECT_EQ(get(port, "quiet"), "0");
  EXPECT_EQ(get(port, "inGame"), "0");
  RWorldPort::getGlobalValue("hush", v);
  EXPECT_EQ(v, "0");
  RWorldPort::writeDataFile();
  std::string saved = file();
  // Claimed pairs are written in the order the properties were declared, so score, score and
  // volume come first although the file began with volume. Pairs that nothing took follow in their
  // old order, still holding the file's values. The player's pairs below obey the same rule.
  EXPECT_NE(saved.find("informDirectDrawNotFoundWarning\n1\nscore\n5\nscore\n9\nvolume\n7\n"
                       "inGame\n1\nhush\n4\nGLOBAL_END\n"),
            std::string::npos);
  EXPECT_NE(saved.find("seenMap\n0\nT\n1\nT\n2\npet\ngull\nquiet\n5\nPLAYER_END\n"), std::string::npos);
}

TEST_F(PlayerFileTest, HistoryLengthsOutOfRangeAreBroughtIn) {
  DatBuilder dat;
  dat.player("Ana").field("IWS1.historyLength", 99).field("WWS1.historyLength", -5);
  dat.player("Ben").field("IWS1.historyLength", 99);
  startWith(&dat);
  const std::string old = slurpFile(data());
  Port port = makePort();
  call(port, "activatePlayer", {"Ana"});
  // This points into the live block of the active player, so the effect of each call below can be
  // read through it. Ana has to stay signed in while it is used.
  const WordSetRecord* wordSets = RWorldPort::activePlayer()->block().wordSets;
  EXPECT_EQ(wordSets[1].historyLength, 20);
  EXPECT_EQ(wordSets[4].historyLength, 0);
  // One answer tests both ends: the full history stays at 20 and takes the new answer in its last
  // slot, while the one raised from -5 to 0 grows to 1.
  for (const char* code : {"IWS1", "WWS1"}) call(port, "correctGuess", {code});
  EXPECT_EQ(wordSets[1].historyLength, 20);
  EXPECT_EQ(wordSets[1].history[19], 1);
  EXPECT_EQ(wordSets[4].historyLength, 1);
  for (const char* code : {"IWS1", "WWS1"}) call(port, "autoLevel", {code});
  EXPECT_EQ(wordSets[1].historyLength, 0);  // nineteen wrong (as the file said) and one right: down
  RWorldPort::writeDataFile();
  // Lengths are brought into range when a player signs in, not when the file is read, so Ben's 99
  // is still there after the save.
  EXPECT_EQ(recordOf(file(), 1), recordOf(old, 1));  // Ben, never signed in, as read
}

TEST_F(PlayerFileTest, ADamagedFileIsCopiedAsideAndWhatCanBeReadIsKept) {
  auto two = [] {
    DatBuilder b;
    b.player("Ana").flags().player("Ben").flags();
    return b;
  };
  const size_t header = std::string("Version\n5\nGLOBAL_END\n").size();
  // Both records have the same size, as the names are equally long. The header is 21 bytes and a
  // record 1790, so the cut below falls at 21 + 1790 + 700 = 2511, inside Ben's 1528-byte block,
  // and only Ana is complete.
  const size_t record = (two().text().size() - header) / 2;
  // The expected lists show how far reading gets. Trouble ahead of the records, such as an older
  // format or no GLOBAL_END, leaves no players. Trouble in or after a record costs at most that
  // record, and a missing PLAYER_END not even that.
  struct Case {
    const char* name;
    DatBuilder dat;
    std::vector<std::string> listed;
  } cases[] = {
      {"CR LF copy", two().crlf(), {}},
      {"damaged Version line", two().versionLine("Versoin"), {}},
      {"older format", two().formatNumber("4"), {}},
      {"newer format", two().formatNumber("6"), {"Ana", "Ben"}},
      {"no GLOBAL_END", two().omitGlobalEnd(), {}},
      {"a record without playerName", two().omitPlayerName(0), {"Ben"}},
      {"a record without PLAYER_END", two().omitPlayerEnd(1), {"Ana", "Ben"}},
      {"cut in a block", two().truncateAt(header + record + 700), {"Ana"}},
      {"bytes after the last record", two().trailing("xyz"), {"Ana", "Ben"}},
      {"a block's worth after the last record", two().trailing(std::string(1600, 'z')), {"Ana", "Ben"}},
      {"an over-long value", two().longLine(1, 2000), {"Ana", "Ben"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects its copy under the plain ".bad" name, so the copy left by the case before
    // has to go first.
    std::filesystem::remove(at("KESTRL.DAT.bad"));
    testing::internal::CaptureStderr();
    startWith(&c.dat);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
    EXPECT_EQ(slurpFile(at("KESTRL.DAT.bad")), c.dat.text());
    EXPECT_EQ(names(), c.listed);
    RWorldPort::shutDown();
    std::string saved = file();
    // Shutting down writes a well-formed file with the players that were kept, so the next start
    // has no damage to report.
    EXPECT_EQ(parseDataFile(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()).damage, "");
    EXPECT_EQ(namesIn(saved), c.listed);
  }
}

TEST_F(PlayerFileTest, AFileThatCannotBeReadIsNeverReplacedInThatRun) {
  std::filesystem::create_directory(data());  // there, but no file to read
  // Boxes from earlier tests may still be counted, so only the increase is checked.
  size_t boxes = host::headless::boxes().size();
  testing::internal::CaptureStderr();
  start();
  Port port = makePort();
  call(port, "activatePlayer", {"Ana"});
  EXPECT_FALSE(RWorldPort::writeDataFile());
  RWorldPort::shutDown();
  std::string said = testing::internal::GetCapturedStderr();
  // The capture runs from start to shutdown and the text is compared whole: the message is given
  // once, and neither the refused save nor the shutdown adds a line.
  EXPECT_EQ(said, "kestrl32: the player data file " + data() +
                      " cannot be read; it is kept as it is and this run's progress will not be saved\n");
  EXPECT_EQ(host::headless::boxes().size(), boxes + 1);
  EXPECT_TRUE(std::filesystem::is_directory(data()));
}

TEST_F(PlayerFileTest, AReadOnlyFileIsKept) {
  DatBuilder dat;
  dat.player("Ana");
  ASSERT_TRUE(dat.write(data()));
  // Replacing a file by a rename needs write permission on the folder, not on the file, so this
  // mode alone would not stop a save. The refusal has to come from a look at the file itself.
  chmod(data().c_str(), 0444);
  start();
  Port port = makePort();
  call(port, "activatePlayer", {"Ben"});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RWorldPort::writeDataFile());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "kestrl32: the player data file " + data() +
                      " was not saved (the file is read-only); the old file is kept\n");
  EXPECT_EQ(file(), dat.text());
  EXPECT_FALSE(temporaryLeft(dir()));
  chmod(data().c_str(), 0644);
}

TEST_F(PlayerFileTest, AFileChangedByAnotherProgramIsCopiedAsideBeforeASave) {
  DatBuilder mine, theirs;
  mine.player("Ana");
  theirs.player("Zoe");
  startWith(&mine);
  // The other program's file must arrive after the start, because the save compares what is on
  // disk with what was read then.
  ASSERT_TRUE(theirs.write(data()));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(RWorldPort::writeDataFile());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("was changed by another program since it was read; it was copied to " + data() + ".bad"),
            std::string::npos)
      << said;
  EXPECT_EQ(slurpFile(data() + ".bad"), theirs.text());
  EXPECT_EQ(namesIn(file()), (std::vector<std::string>{"Ana"}));
  EXPECT_TRUE(RWorldPort::writeDataFile());  // our own file now: nothing more is copied
  EXPECT_FALSE(std::filesystem::exists(data() + ".bad.1"));
}

TEST_F(PlayerFileTest, ASaveThatFailsAtAnyStepKeepsTheOldFile) {
  using host::writesteps::Fault;
  using host::writesteps::Step;
  struct Case {
    const char* name;
    Step step;
    int error;
    size_t limit;
    const char* said;  // a part of the reason
  } cases[] = {
      {"no temporary file", Step::CreateTemporary, EACCES, SIZE_MAX, "cannot create a temporary file"},
      {"write: EIO", Step::Write, EIO, SIZE_MAX, "Input/output error"},
      {"write: disk full", Step::Write, ENOSPC, SIZE_MAX, "No space left on device"},
      {"a short write, then nothing", Step::Write, 0, 100, "No space left on device"},
      {"fsync", Step::Sync, EIO, SIZE_MAX, "cannot sync the file"},
      {"close", Step::Close, EIO, SIZE_MAX, "cannot close the file"},
      {"rename", Step::Rename, EXDEV, SIZE_MAX, "cannot replace the file"},
  };
  DatBuilder old;
  old.player("Ana").flags();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWith(&old);
    Port port = makePort();
    call(port, "activatePlayer", {"Ben"});
    bool wrote = false;
    // The hook is asked at each step of a save and leaves all but the step under test alone. A
    // limit of SIZE_MAX means the step fails with the case's error; any other limit lets that many
    // bytes through instead.
    host::writesteps::setHook([&](Step step, size_t) {
      Fault f;
      if (step != c.step) return f;
      // In the short-write case the first write takes 100 bytes and later ones none. No error
      // number is given, so the save itself has to turn the lack of progress into "No space left
      // on device".
      if (c.limit == SIZE_MAX) f.error = c.error;
      else f.limit = wrote ? 0 : c.limit;
      wrote = true;
      return f;
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RWorldPort::writeDataFile());
    std::string said = testing::internal::GetCapturedStderr();
    // The hook goes before the next case starts, so that only the one save meets the fault.
    host::writesteps::setHook(nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("the old file is kept"), std::string::npos) << said;
    EXPECT_EQ(file(), old.text());
    EXPECT_FALSE(temporaryLeft(dir()));
    RWorldPort::setDataFilePath("");  // no save at shutdown
    RWorldPort::shutDown();
  }
}

TEST_F(PlayerFileTest, ASaveWhoseFolderCannotBeSyncedIsToldToo) {
  using host::writesteps::Step;
  DatBuilder old;
  old.player("Ana");
  startWith(&old);
  host::writesteps::setHook([](Step step, size_t) {
    host::writesteps::Fault f;
    if (step == Step::SyncFolder) f.error = EIO;
    return f;
  });
  testing::internal::CaptureStderr();
  // The folder is synced after the rename, so the result is false although the new file is already
  // in place. False therefore does not always mean that the old file was kept.
  EXPECT_FALSE(RWorldPort::writeDataFile());
  std::string said = testing::internal::GetCapturedStderr();
  host::writesteps::setHook(nullptr);
  EXPECT_EQ(said, "kestrl32: the player data file " + data() +
                      " was written, but may not survive a power cut (the new file is in place, but its folder "
                      "cannot be synced: Input/output error)\n");
  EXPECT_EQ(namesIn(file()), (std::vector<std::string>{"Ana"}));
  EXPECT_EQ(file(), bytesText(RWorldPort::dataFileBytes()));
  EXPECT_FALSE(temporaryLeft(dir()));
  EXPECT_TRUE(RWorldPort::writeDataFile());  // the file written is this run's own
  EXPECT_FALSE(std::filesystem::exists(data() + ".bad"));
}

}  // namespace
