// The entry: module passes in table order around the game, the single
// instance lock, and the frame class name.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/instance.h"
#include "platform/core/VXEntry.h"

namespace {

std::vector<std::string> g_trace;

template <int N>
void stopHook() { g_trace.push_back("stop" + std::to_string(N)); }

TEST(VXEntry, ModulePassesRunInTableOrderAroundTheGame) {
  std::string dir = testing::TempDir() + "/qv-entry-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  host::setRuntimeDirForTesting(dir);
  vxSetModuleHooks(VXModuleId::Application, nullptr, stopHook<1>);
  vxSetModuleHooks(VXModuleId::WaveSound, nullptr, stopHook<3>);
  vxSetModuleHooks(VXModuleId::SearchPath, nullptr, stopHook<6>);
  vxSetModuleHooks(VXModuleId::Menus, [] { g_trace.push_back("start8"); }, stopHook<8>);
  char arg0[] = "kestrl32";
  char* argv[] = {arg0};
  VXGameMain game = [] {
    g_trace.push_back("game");
    return 3;
  };
  EXPECT_EQ(vxMain(1, argv, host::BackendKind::Headless, game), 3);  // a failed start-up is not success
  EXPECT_EQ(g_trace, (std::vector<std::string>{"start8", "game", "stop1", "stop3", "stop6", "stop8"}));
  for (int i = 0; i < static_cast<int>(VXModuleId::Count); ++i)
    vxSetModuleHooks(static_cast<VXModuleId>(i), nullptr, nullptr);
}

TEST(VXEntry, SecondCopyIsRefusedAndRaisesTheFirst) {
  std::string dir = testing::TempDir() + "/qv-inst-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  host::setRuntimeDirForTesting(dir);
  ASSERT_FALSE(isAnotherInstanceRunning());
  EXPECT_EQ(frameClassName().rfind("KVR: ", 0), 0u);
  // A second copy (its own lock file description) sees the first.
  // vxMain would release our lock, so check the host lock directly. The
  // second copy's exit status: 0 refused and answered, 2 refused without an
  // answer, 1 not refused.
  EXPECT_FALSE(host::takeRaiseRequest());
  auto secondCopy = [] {
    pid_t pid = fork();
    if (pid == 0) {
      host::forgetInstanceForTesting();
      bool raised = true;
      bool refused = !host::acquireInstance(frameClassName(), &raised);
      _exit(!refused ? 1 : raised ? 0 : 2);
    }
    return pid;
  };
  // The first copy's loop takes the request while the second waits.
  pid_t pid = secondCopy();
  int status = 0, takes = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (host::takeRaiseRequest()) ++takes;
    usleep(1000);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(takes, 1);
  // A first copy that takes nothing (busy, stopped): the second stops waiting.
  pid = secondCopy();
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_TRUE(host::takeRaiseRequest());  // the late request is still taken
  host::releaseInstance();
  EXPECT_TRUE(host::acquireInstance(frameClassName()));  // free again after release
  host::releaseInstance();
}

TEST(VXEntry, ASilentCallerOnTheRaiseSocketDoesNotHoldUpTheCheck) {
  std::string dir = testing::TempDir() + "/qv-silent-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  host::setRuntimeDirForTesting(dir);
  ASSERT_TRUE(host::acquireInstance("qvsilent"));
  auto connectTo = [&](const char* send) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::string path = dir + "/qvsilent.sock";
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    if (send) {
      EXPECT_GT(write(fd, send, std::strlen(send)), 0);
    }
    return fd;
  };
  int silent = connectTo(nullptr);
  alarm(10);  // a check that waits for the silent caller ends the test here
  EXPECT_FALSE(host::takeRaiseRequest());
  int asking = connectTo("raise\n");
  EXPECT_TRUE(host::takeRaiseRequest());
  alarm(0);
  close(silent);
  close(asking);
  host::releaseInstance();
}

}  // namespace
