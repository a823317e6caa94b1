// Atomic replacement keeps the old file on failure and the new one on success.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/paths.h"
#include "host/paths_faults.h"

namespace {

// Reads in binary so the bytes compare exactly as written. A file that cannot be opened gives an
// empty string, so a comparison with non-empty text also fails when the file is gone.
std::string slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AtomicWrite, ReplacesOrKeepsTheOldFile) {
  // The process id keeps two test runs that go on at the same time out of each other's folder.
  std::string dir = testing::TempDir() + "/qv-atomic-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string path = dir + "/KESTRL.DAT";
  std::string err;
  // The length is given apart from the text and leaves out the closing zero: "Version" is 7 bytes,
  // and with two line breaks and the digit that makes 10.
  ASSERT_TRUE(host::writeFileAtomically(path, "Version\n5\n", 10, err)) << err;
  EXPECT_EQ(slurp(path), "Version\n5\n");
  ASSERT_TRUE(host::writeFileAtomically(path, "second", 6, err)) << err;
  EXPECT_EQ(slurp(path), "second");
  // No temporary files are left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  if (geteuid() != 0) {  // root may write anywhere
    // Without write permission on the folder no entry can be made or renamed in it, although the
    // file itself could still be written in place. The call has to fail rather than fall back to
    // overwriting the old file.
    chmod(dir.c_str(), 0500);
    EXPECT_FALSE(host::writeFileAtomically(path, "third", 5, err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(slurp(path), "second");
    // The folder must be writable again, or remove_all below could not delete what is in it.
    chmod(dir.c_str(), 0700);
  }
  // A missing parent folder is an error; it is not created on the way.
  EXPECT_FALSE(host::writeFileAtomically(dir + "/missing/x.dat", "x", 1, err));
  std::filesystem::remove_all(dir);
}

TEST(AtomicWrite, ALinkIsWrittenThroughToItsTarget) {
  namespace fs = std::filesystem;
  std::string dir = testing::TempDir() + "/qv-link-" + std::to_string(getpid());
  fs::create_directories(dir + "/real");
  std::string target = dir + "/real/players.dat", path = dir + "/KESTRL.DAT";
  std::ofstream(target) << "old";
  // A mode unlike the usual default, so the check below shows that the replacement takes over the
  // target's permissions instead of bringing its own.
  chmod(target.c_str(), 0640);
  fs::create_symlink(target, dir + "/hop");  // absolute, reached through a relative one
  // The relative text "hop" counts from the folder that holds the link, not from the working
  // directory. The chain is KESTRL.DAT to hop to real/players.dat.
  fs::create_symlink("hop", path);
  std::string err;
  ASSERT_TRUE(host::writeFileAtomically(path, "new", 3, err)) << err;
  // Both links must still be links with their old text: a rename onto the path itself would have
  // put a regular file in place of the first one.
  EXPECT_EQ(fs::read_symlink(path), "hop");
  EXPECT_EQ(fs::read_symlink(dir + "/hop"), target);
  EXPECT_EQ(slurp(target), "new");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  for (const char* folder : {"", "/real"}) {
    int entries = 0;
    // The subfolder is left out of the count. The outer folder then holds KESTRL.DAT and hop,
    // which makes 2, and real holds only players.dat, which makes 1.
    for (auto& e : fs::directory_iterator(dir + folder)) entries += e.path().filename() != "real";
    EXPECT_EQ(entries, *folder ? 1 : 2) << folder;  // no temporary file beside the link or the target
  }
  // A leftover beside the target goes with those beside the link.
  std::ofstream(target + ".tmp-Ab12Cd") << "new";
  std::ofstream(path + ".tmp-Ab12Cd") << "new";
  // The order counts too: what lay beside the link comes first, then what lay beside its target.
  EXPECT_EQ(host::removeLeftoverTemporaries(path),
            (std::vector<std::string>{path + ".tmp-Ab12Cd", target + ".tmp-Ab12Cd"}));
  // A dangling link makes its target; links that go round write nothing.
  fs::create_symlink("real/fresh.dat", dir + "/dangling");
  // The target real/fresh.dat does not exist yet, but its folder does, so the write creates the
  // file there and the link stays.
  ASSERT_TRUE(host::writeFileAtomically(dir + "/dangling", "x", 1, err)) << err;
  EXPECT_EQ(slurp(dir + "/real/fresh.dat"), "x");
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling"));
  // Each of these two links names the other, so following them must come to an end with an error
  // instead of looping.
  fs::create_symlink("round2", dir + "/round1");
  fs::create_symlink("round1", dir + "/round2");
  EXPECT_FALSE(host::writeFileAtomically(dir + "/round1", "x", 1, err));
  EXPECT_NE(err.find("symbolic link"), std::string::npos) << err;
  fs::remove_all(dir);
}

TEST(NewFile, IsWrittenOnlyUnderAFreeName) {
  std::string dir = testing::TempDir() + "/qv-new-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string path = dir + "/KESTRL.DAT.bad", err;
  // Starts as true so that the check after the first call proves the call itself clears it.
  bool taken = true;
  ASSERT_TRUE(host::writeNewFile(path, "first", 5, taken, err)) << err;
  EXPECT_FALSE(taken);
  // A name in use is refused and flagged through taken, and the first content stays.
  EXPECT_FALSE(host::writeNewFile(path, "second", 6, taken, err));
  EXPECT_TRUE(taken);
  EXPECT_EQ(slurp(path), "first");
  // A failure for another reason leaves taken false, so a caller can tell "try another name" from
  // "cannot write here". The message names the path.
  EXPECT_FALSE(host::writeNewFile(dir + "/missing/x", "x", 1, taken, err));
  EXPECT_FALSE(taken);
  EXPECT_NE(err.find("missing/x"), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

TEST(Paths, WritableAndDataDirectory) {
  std::string dir = testing::TempDir() + "/qv-paths-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string ini = dir + "/KESTRL.INI";
  // A file that does not exist does not count as writable, even though the folder would let it be
  // created.
  EXPECT_FALSE(host::isWritableFile(ini));
  std::ofstream(ini) << "[x]\n";
  EXPECT_TRUE(host::isWritableFile(ini));
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  // The call appends its own folder name to XDG_DATA_HOME and returns with that folder in place,
  // as the next check shows.
  EXPECT_EQ(host::userDataDirectory(), dir + "/quorvane");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/quorvane"));
  unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dir);
}

using host::writesteps::Fault;
using host::writesteps::Step;

// Empties the folder first, since an earlier process may have had the same id; entriesIn can then
// expect exact counts. The name passed in keeps the tests of one process apart.
std::string freshDir(const char* what) {
  std::string dir = testing::TempDir() + "/qv-" + what + "-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Counts files, links and folders alike, without going into subfolders, so a forgotten temporary
// file of any kind shows up.
int entriesIn(const std::string& dir) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += !e.path().empty();
  return n;
}

TEST(AtomicWrite, ShortWritesAndInterruptionsAreRetried) {
  std::string dir = freshDir("retry"), path = dir + "/KESTRL.DAT", err;
  std::string text(5000, 'x');
  // The alphabet repeats every 26 bytes. A 7-byte piece lost or written twice shifts what follows
  // against the pattern, so the comparison catches it; a text of equal letters would only show a
  // wrong length.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  int calls = 0;
  host::writesteps::setHook([&](Step step, size_t) {
    Fault f;
    if (step != Step::Write) return f;
    // Every third write is interrupted and the others take at most 7 bytes, so the writer has to
    // go on from where it stopped and repeat the interrupted calls.
    if (++calls % 3 == 0) f.error = EINTR;
    else f.limit = 7;
    return f;
  });
  bool ok = host::writeFileAtomically(path, text.data(), text.size(), err);
  // Taken out before the checks: the hook refers to local variables of this test and would
  // otherwise act on later writes in this process.
  host::writesteps::setHook(nullptr);
  EXPECT_TRUE(ok) << err;
  EXPECT_EQ(slurp(path), text);
  // At 7 bytes a call, 5000 bytes need at least 715 writes, even before the interrupted ones are
  // counted. A lower count would mean that the hook had not been in force.
  EXPECT_GT(calls, 700);
  EXPECT_EQ(entriesIn(dir), 1);
  std::filesystem::remove_all(dir);
}

// A save killed at any step, or after any number of bytes, leaves the
// complete old file or the complete new one.
TEST(AtomicWrite, AKilledSaveLeavesTheOldOrTheNewFile) {
  std::string dir = freshDir("killed"), path = dir + "/KESTRL.DAT", err;
  const std::string oldText = "old file\n", newText(3000, 'n');
  struct Case {
    Step step;
    size_t afterBytes;  // Write: killed once this many bytes are written
    // The hook runs before its step. A kill at Rename therefore still finds the old file under the
    // name, and only a kill at SyncFolder, after the rename, finds the new one.
    bool newExpected;
  } cases[] = {
      {Step::CreateTemporary, 0, false}, {Step::Write, 0, false},   {Step::Write, 1, false},
      {Step::Write, 2999, false},        {Step::Sync, 0, false},    {Step::Close, 0, false},
      {Step::Rename, 0, false},          {Step::SyncFolder, 0, true},
  };
  for (const Case& c : cases) {
    // Each case starts from the old text again, because the last one leaves the new file behind.
    ASSERT_TRUE(host::writeFileAtomically(path, oldText.data(), oldText.size(), err)) << err;
    // The hook is set and the kill happens in the child only; the parent lives on to look at what
    // is left on disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      host::writesteps::setHook([&](Step step, size_t written) {
        Fault f;
        // For steps other than Write, afterBytes is 0, so the first arrival at the step kills the
        // child.
        if (step == c.step && written >= c.afterBytes) raise(SIGKILL);
        // Cuts the write so that the next call comes at exactly the wanted count. With 2999, the
        // first call may write 2999 of the 3000 bytes and the second is killed. The subtraction
        // cannot go below zero, since reaching afterBytes has already killed the process.
        if (step == Step::Write && c.step == Step::Write) f.limit = c.afterBytes - written;
        return f;
      });
      host::writeFileAtomically(path, newText.data(), newText.size(), err);
      // Reached only if no kill came. _exit keeps the child from running on into the parent's
      // tests and exit handlers, and the check for SIGKILL below then fails.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Shows that the step was really reached; without this, a save that skipped it could pass for
    // one that survived the kill.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << static_cast<int>(c.step);
    EXPECT_EQ(slurp(path), c.newExpected ? newText : oldText) << static_cast<int>(c.step) << " " << c.afterBytes;
    // Whatever the killed save left beside it is one of its temporary files.
    for (const std::string& gone : host::removeLeftoverTemporaries(path))
      EXPECT_NE(gone.find("/KESTRL.DAT.tmp-"), std::string::npos) << gone;
    EXPECT_EQ(entriesIn(dir), 1);
  }
  std::filesystem::remove_all(dir);
}

TEST(AtomicWrite, AFileSizeLimitKeepsTheOldFile) {
  std::string dir = freshDir("limit"), path = dir + "/KESTRL.DAT", err;
  const std::string oldText = "old", newText(9000, 'n');
  ASSERT_TRUE(host::writeFileAtomically(path, oldText.data(), oldText.size(), err)) << err;
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit capped = old;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
  // again afterwards.
  capped.rlim_cur = 4096;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the save can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &capped);
  bool ok = host::writeFileAtomically(path, newText.data(), newText.size(), err);
  // The limit holds for the whole process, so it is lifted before the checks may write any output
  // of their own.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(err.find("File too large"), std::string::npos) << err;
  EXPECT_EQ(slurp(path), oldText);
  EXPECT_EQ(entriesIn(dir), 1);
  std::filesystem::remove_all(dir);
}

TEST(AtomicWrite, AReadOnlyFileStays) {
  std::string dir = freshDir("readonly"), path = dir + "/KESTRL.DAT", err;
  std::ofstream(path) << "old";
  chmod(path.c_str(), 0444);
  // The folder is writable, so a rename over the file would succeed in spite of its mode. The save
  // has to look at the file's own permission and refuse.
  EXPECT_FALSE(host::writeFileAtomically(path, "new", 3, err));
  EXPECT_EQ(err, "the file is read-only");
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(entriesIn(dir), 1);
  std::filesystem::remove_all(dir);
}

TEST(SharedFiles, ReadsWithTheStampOfTheVersionRead) {
  std::string dir = testing::TempDir() + "/qv-stamp-" + std::to_string(getpid());
  std::filesystem::create_directories(dir + "/folder");
  std::ofstream(dir + "/f") << "abcdef";
  std::vector<uint8_t> bytes;
  host::FileStamp stamp, again;
  std::string err;
  // The limit is inclusive: 6 bytes pass a limit of 6, while the call with 5 below is refused.
  ASSERT_EQ(host::readStampedFile(dir + "/f", 6, bytes, stamp, err), host::ReadResult::Read) << err;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdef");
  EXPECT_EQ(stamp.size, 6);
  EXPECT_EQ(host::readStampedFile(dir + "/f", 5, bytes, again, err), host::ReadResult::Failed);
  EXPECT_EQ(err, "larger than 5 bytes");
  // Missing is kept for a name that is not there. A folder, or a path that leads through a file,
  // is Failed, so a caller does not mistake it for a file yet to be created.
  EXPECT_EQ(host::readStampedFile(dir + "/none", 5, bytes, again, err), host::ReadResult::Missing);
  EXPECT_EQ(host::readStampedFile(dir + "/folder", 5, bytes, again, err), host::ReadResult::Failed);
  EXPECT_EQ(host::readStampedFile(dir + "/f/x", 5, bytes, again, err), host::ReadResult::Failed);   // not a folder
  std::filesystem::remove_all(dir);
}

TEST(SharedFiles, ReplacesOnlyTheVersionRead) {
  std::string dir = testing::TempDir() + "/qv-replace-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string path = dir + "/user1.dat", err;
  std::ofstream(path) << "theirs";
  std::vector<uint8_t> bytes;
  host::FileStamp read, written;
  ASSERT_EQ(host::readStampedFile(path, 100, bytes, read, err), host::ReadResult::Read);
  bool changed = true;
  // Replaces the file only while it still matches the stamp from the read, and hands back the
  // stamp of the new version in written.
  ASSERT_TRUE(host::replaceFileIfUnchanged(path, "ours", 4, read, written, changed, err)) << err;
  EXPECT_FALSE(changed);
  EXPECT_EQ(slurp(path), "ours");
  // The sizes alone, 6 bytes before and 4 now, make the two stamps differ.
  EXPECT_NE(written, read);
  // The old stamp no longer names the file: nothing is replaced.
  EXPECT_FALSE(host::replaceFileIfUnchanged(path, "late", 4, read, written, changed, err));
  // Tells a file changed by someone else from a write that failed; the caller can read again and
  // retry.
  EXPECT_TRUE(changed);
  EXPECT_EQ(slurp(path), "ours");
  // Neither the replacement nor the refused attempt leaves a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);
}

TEST(SharedFiles, CreatesWithoutReplacing) {
  std::string dir = testing::TempDir() + "/qv-create-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string err;
  host::FileStamp stamp;
  bool taken = true;
  ASSERT_TRUE(host::createFileAtomically(dir + "/new", "x", 1, stamp, taken, err)) << err;
  EXPECT_FALSE(taken);
  EXPECT_EQ(slurp(dir + "/new"), "x");
  EXPECT_FALSE(host::createFileAtomically(dir + "/new", "y", 1, stamp, taken, err));
  EXPECT_TRUE(taken);
  std::filesystem::create_symlink(dir + "/nowhere", dir + "/dangling");
  // A link takes up its name even when its target is missing. Unlike writeFileAtomically, this
  // call does not write through it, so nowhere is not created.
  EXPECT_FALSE(host::createFileAtomically(dir + "/dangling", "y", 1, stamp, taken, err));
  EXPECT_TRUE(taken);
  EXPECT_FALSE(std::filesystem::exists(dir + "/nowhere"));
  EXPECT_FALSE(host::createFileAtomically(dir + "/missing/x", "y", 1, stamp, taken, err));
  EXPECT_FALSE(taken);
  EXPECT_EQ(slurp(dir + "/new"), "x");
  // Only new and the dangling link remain; the refused attempts leave nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
  std::filesystem::remove_all(dir);
}

TEST(SharedFiles, EntriesInAnyLetterCase) {
  std::string dir = testing::TempDir() + "/qv-case-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  // Both names can exist side by side only on a file system that tells upper and lower case apart.
  std::ofstream(dir + "/USER1.DAT") << "";
  std::ofstream(dir + "/User1.dat") << "";
  // Capital S (0x53) sorts before small s (0x73), so USER1.DAT comes before User1.dat.
  EXPECT_EQ(host::entryIgnoringCase(dir, "user1.dat"), "USER1.DAT");   // the first in byte order
  EXPECT_EQ(host::entryIgnoringCase(dir, "User1.dat"), "User1.dat");   // the exact name first
  // An empty string stands for no match, also for a name with a path in it and for a folder that
  // does not exist.
  EXPECT_EQ(host::entryIgnoringCase(dir, "user2.dat"), "");
  EXPECT_EQ(host::entryIgnoringCase(dir, "../x"), "");
  EXPECT_EQ(host::entryIgnoringCase(dir + "/none", "x"), "");
  std::string err;
  EXPECT_TRUE(host::deleteFile(dir + "/USER1.DAT", err));
  // Deleting a file that is no longer there counts as success, while a folder is refused.
  EXPECT_TRUE(host::deleteFile(dir + "/USER1.DAT", err));   // already gone
  EXPECT_FALSE(host::deleteFile(dir, err));
  std::filesystem::remove_all(dir);
}

}  // namespace
