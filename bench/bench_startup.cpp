// Whole processes on an X server of the benchmark's own (Xvfb, started once,
// taking a free display number itself): the game against a bare SDL program
// (startup_reference) that opens the same display mode and presents one
// frame. Everything they write goes to one temporary folder (a private
// XDG_RUNTIME_DIR, the data and cache folders); the sound device is SDL's
// dummy driver. Each program is run once untimed first, so both find the
// caches warm. On a busy machine run it with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and compare the medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 30000;  // a run that takes longer counts as hung

std::string envOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// The X server, the temporary folder and the two content sets: the demo, and
// the demo's resources under a first script that quits at once.
class Setup {
 public:
  Setup() {
    std::string pattern = envOr("TMPDIR", "/tmp") + "/qv-bench-startup-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
      fail("no temporary folder");
      return;
    }
    root_ = buf.data();
    runtime_ = root_ + "/runtime";
    mkdir(runtime_.c_str(), 0700);
    std::error_code ec;
    fs::copy(QV_BENCH_DEMO_DIR, root_ + "/demo", fs::copy_options::recursive, ec);
    fs::copy(QV_BENCH_DEMO_DIR, root_ + "/quit", fs::copy_options::recursive, ec);
    if (ec) {
      fail("cannot copy the demo content from " QV_BENCH_DEMO_DIR);
      return;
    }
    std::ofstream(root_ + "/quit/scripts/Startup.mps", std::ios::binary | std::ios::trunc) << "quit\r";
    startServer();
  }
  ~Setup() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  const std::string& error() const { return error_; }
  const std::string& root() const { return root_; }

  // The environment of a run: this one's, on our display, with the program's
  // own folders, dummy sound, and the given additions.
  std::vector<std::string> environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      static const char* const replaced[] = {"DISPLAY=",         "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                             "SDL_AUDIODRIVER=", "XDG_RUNTIME_DIR=", "XDG_DATA_HOME=",
                                             "XDG_CACHE_HOME=",  "QV_MESSAGEBOX=",   "QV_QUIT_AFTER_FRAMES="};
      bool drop = false;
      for (const char* r : replaced) drop = drop || v.rfind(r, 0) == 0;
      if (!drop) env.push_back(v);
    }
    env.push_back("DISPLAY=" + display_);
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("QV_MESSAGEBOX=stderr");
    env.push_back("XDG_RUNTIME_DIR=" + runtime_);
    env.push_back("XDG_DATA_HOME=" + root_ + "/data");
    env.push_back("XDG_CACHE_HOME=" + root_ + "/cache");  // the GL driver's shader cache
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

 private:
  void fail(const std::string& why) { error_ = why; }

  // -displayfd: the server takes a free display number and writes it.
  void startServer() {
    int fds[2];
    if (pipe(fds) != 0) return fail("no pipe");
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the benchmark, however it ends
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 1);
      dup2(devnull, 2);
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (number.empty()) return fail("Xvfb did not start (it must be installed)");
    display_ = ":" + number;
  }

  std::string error_, root_, runtime_, display_;
  pid_t server_ = -1;
};

Setup& setup() {
  static Setup s;
  return s;
}

struct Run {
  bool ok = false;
  std::string error;
  double toLine = 0, toExit = 0;  // seconds from just before the start
  std::string line;               // the first stderr line that holds `mark`
};

// Starts program in folder, times it to the first stderr line holding mark
// (when given) and to its end, and checks that it ended with status 0.
Run runOnce(const std::string& program, const std::string& folder, const std::vector<std::string>& extraEnv,
            const char* mark) {
  Run r;
  std::vector<std::string> env = setup().environment(extraEnv);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int err[2];
  if (pipe(err) != 0) return r.error = "no pipe", r;
  const Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(folder.c_str()) != 0) _exit(126);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(err[1], 2);
    close(err[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  close(err[1]);
  std::string text;
  bool seen = mark == nullptr;
  char buf[4096];
  for (;;) {
    pollfd p{err[0], POLLIN, 0};
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (waited > kTimeoutMs || poll(&p, 1, kTimeoutMs) <= 0) {
      kill(pid, SIGKILL);
      r.error = "no end within 30 s: " + text;
      break;
    }
    ssize_t n = read(err[0], buf, sizeof buf);
    if (n <= 0) break;  // the program (and all it started) closed stderr
    text.append(buf, static_cast<size_t>(n));
    if (!seen) {
      const size_t at = text.find(mark);
      const size_t end = at == std::string::npos ? at : text.find('\n', at);
      if (end != std::string::npos) {
        r.toLine = std::chrono::duration<double>(Clock::now() - start).count();
        const size_t from = text.rfind('\n', at);
        const size_t begin = from == std::string::npos ? 0 : from + 1;
        r.line = text.substr(begin, end - begin);
        seen = true;
      }
    }
  }
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.toExit = std::chrono::duration<double>(Clock::now() - start).count();
  if (!r.error.empty()) return r;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return r.error = "ended with status " + std::to_string(status) + ": " + text, r;
  if (!seen) return r.error = std::string("never said \"") + mark + "\": " + text, r;
  r.ok = true;
  return r;
}

// The game's frame-limit line gives the colours of the frame: a first frame
// of one colour is the black of a buffer nothing was drawn into.
bool showsContent(const std::string& line) {
  size_t at = line.find(" (");
  return at != std::string::npos && std::atoi(line.c_str() + at + 2) > 1;
}

enum class Measure { FirstContentFrame, FirstFrame, Exit };

void runProcesses(benchmark::State& state, const std::string& program, const std::string& folder,
                  const std::vector<std::string>& env, const char* mark, Measure what) {
  if (!setup().error().empty()) return state.SkipWithError(setup().error().c_str());
  Run warm = runOnce(program, folder, env, mark);
  if (!warm.ok) return state.SkipWithError(warm.error.c_str());
  for (auto _ : state) {
    Run r = runOnce(program, folder, env, mark);
    if (!r.ok) return state.SkipWithError(r.error.c_str());
    if (what == Measure::FirstContentFrame && !showsContent(r.line))
      return state.SkipWithError(("the first frame has nothing drawn in it: " + r.line).c_str());
    state.SetIterationTime(what == Measure::Exit ? r.toExit : r.toLine);
  }
}

// Ours: exec of kestrl32 on the demo to its first presented frame, which must
// show the title screen (the frame limit ends it there, untimed).
void BM_Startup(benchmark::State& state) {
  runProcesses(state, QV_BENCH_KESTRL32, setup().root() + "/demo", {"QV_QUIT_AFTER_FRAMES=1"},
               "presented frame 1 (", Measure::FirstContentFrame);
}
BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Reference: exec of the bare SDL program to its one presented frame.
void BM_Startup_Reference(benchmark::State& state) {
  runProcesses(state, QV_BENCH_REFERENCE, setup().root(), {}, "presented frame 1", Measure::FirstFrame);
}
BENCHMARK(BM_Startup_Reference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Ours: exec of kestrl32 to its exit, on a first script that quits at once
// (the whole start-up, the quit, the exit movie's turn and the shutdown).
void BM_Quit(benchmark::State& state) {
  runProcesses(state, QV_BENCH_KESTRL32, setup().root() + "/quit", {}, nullptr, Measure::Exit);
}
BENCHMARK(BM_Quit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Reference: exec of the bare SDL program to its exit after SDL_Quit.
void BM_Quit_Reference(benchmark::State& state) {
  runProcesses(state, QV_BENCH_REFERENCE, setup().root(), {}, nullptr, Measure::Exit);
}
BENCHMARK(BM_Quit_Reference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
