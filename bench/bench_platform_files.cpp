// File reading: a 4 MiB file through a file stream, an 8 MiB file through the
// background loader, and random resources out of a 14 MB resource-library
// file, each against the plain system calls doing the same reads. Files live
// in a private temporary folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/bench_temp_dir.h"
#include "host/files.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXFileLoader.h"
#include "platform/files/VXIStreamDLL16.h"
#include "platform/files/VXIStreamFile.h"
#include "platform/files/VXSearchPath.h"
#include "tools/fixtures/RscWriter.h"

namespace {

constexpr int32_t kFileBytes = 4 << 20;
constexpr int32_t kWindow = 4096;
constexpr int32_t kPreloadBytes = 8 << 20;

std::string writeBytes(const std::string& name, size_t n) {
  std::string p = BenchTempDir::get() / name;
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  host::writeWholeFile(p, bytes.data(), bytes.size());
  return p;
}

const std::string& streamFile() {
  static const std::string path = writeBytes("stream.bin", kFileBytes);
  return path;
}

// Ours: a file stream filling 4096-byte windows; the reference: read(2) into
// a 4096-byte buffer until the end.
void BM_StreamRead(benchmark::State& state) {
  const std::string& path = streamFile();
  for (auto _ : state) {
    VXIStreamFile s(path.c_str(), kWindow);
    uint32_t sum = 0;
    s.seek(0);
    for (int32_t n; (n = s.fillBuffer()) > 0;) sum += s.cursor[n - 1];
    benchmark::DoNotOptimize(sum);
    VXIStreamFile::closeLocated();
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_StreamRead);

void BM_StreamRead_Reference(benchmark::State& state) {
  const std::string& path = streamFile();
  std::vector<uint8_t> buf(kWindow);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY);
    uint32_t sum = 0;
    for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) sum += buf[static_cast<size_t>(n - 1)];
    benchmark::DoNotOptimize(sum);
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_StreamRead_Reference);

const std::string& preloadFile() {
  static const std::string path = writeBytes("preload.bin", kPreloadBytes);
  return path;
}

// The main loop, resting 1 ms a pass as the program's loop does when idle.
struct Loop {
  Loop() {
    host::init(host::BackendKind::Headless);
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    app->runPass();
  }
  ~Loop() {
    delete app;
    host::shutdown();
  }
  void pass() {
    app->runPass();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  VXApp* app;
};

struct PreloadEnd {
  bool ended = false;
  int64_t bytes = 0;
  int32_t done(VXWord w) {
    auto* l = reinterpret_cast<VXFileLoader*>(w);
    std::unique_ptr<uint8_t[]> data = l->takeData();
    bytes += data && l->done() ? l->length() : 0;
    ended = true;
    return 0;
  }
};

// Ours: the whole file through the background loader, the main loop passing
// until the load's completion runs; the reference: a thread reading the file
// with one read(2) into a buffer of its size while the loop passes, an idle
// task polling its flag each pass.
void BM_LoaderPreload(benchmark::State& state) {
  const std::string& path = preloadFile();
  Loop loop;
  PreloadEnd end;
  double passes = 0;
  for (auto _ : state) {
    end.ended = false;
    VXMemberFunctor<PreloadEnd> f(&end, &PreloadEnd::done, 0);
    if (!VXFileLoader::loadFile(path.c_str(), &f, 0)) {
      state.SkipWithError("cannot load");
      break;
    }
    for (; !end.ended; ++passes) loop.pass();
  }
  if (end.bytes != state.iterations() * kPreloadBytes) state.SkipWithError("short load");
  state.counters["passes"] = passes / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * kPreloadBytes);
}
BENCHMARK(BM_LoaderPreload)->Unit(benchmark::kMillisecond);

// The reference's flag, looked at by an idle task of the loop like the loader's pump.
struct ReadyFlag {
  std::atomic<bool> set{false};
  bool seen = false;
  int32_t poll() {
    seen = seen || set.load(std::memory_order_acquire);
    return 0;
  }
};

void BM_LoaderPreload_Reference(benchmark::State& state) {
  const std::string& path = preloadFile();
  Loop loop;
  ReadyFlag flag;
  VXMemberFunctor<ReadyFlag> f(&flag, &ReadyFlag::poll);
  VXIdleTask task(&f, 0);
  loop.app->addIdleTask(&task);
  int64_t bytes = 0;
  double passes = 0;
  for (auto _ : state) {
    flag.set.store(false);
    flag.seen = false;
    std::unique_ptr<uint8_t[]> data;
    ssize_t got = 0;
    std::thread reader([&] {
      int fd = ::open(path.c_str(), O_RDONLY);
      data.reset(new uint8_t[kPreloadBytes]);
      got = fd < 0 ? -1 : ::read(fd, data.get(), kPreloadBytes);
      if (fd >= 0) ::close(fd);
      flag.set.store(true, std::memory_order_release);
    });
    for (; !flag.seen; ++passes) loop.pass();
    reader.join();
    bytes += got;
  }
  loop.app->removeIdleTask(&task);
  if (bytes != state.iterations() * kPreloadBytes) state.SkipWithError("short read");
  state.counters["passes"] = passes / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * kPreloadBytes);
}
BENCHMARK(BM_LoaderPreload_Reference)->Unit(benchmark::kMillisecond);

// 1600 resources of 1 to 16 KiB under four types, about 14 MB in all.
struct Library {
  struct Item {
    const char* type;
    uint16_t id;
    int32_t offset, size;
  };
  std::string name = "library.rsc";
  std::vector<Item> items;
  Library() {
    static const char* const kTypes[] = {"WAVE", "ASEQ", "BITMAP", "TEXT"};
    qvtools::RscWriter w;
    w.setShift(8);
    std::mt19937 rng(7);
    for (int i = 0; i < 1600; ++i) {
      const char* type = kTypes[i % 4];
      uint16_t id = static_cast<uint16_t>(1000 + i / 4 * 3);
      std::vector<uint8_t> data(1024 + rng() % (16 * 1024 - 1024) / 256 * 256, static_cast<uint8_t>(i));
      w.add(type, id, data);
      items.push_back({type, id, 0, static_cast<int32_t>(data.size())});
    }
    w.write(BenchTempDir::get() / name);
    // Where each resource landed, for the reference's own index.
    VXSearchPath::add(BenchTempDir::get().path().c_str(), true);
    for (Item& it : items) {
      VXNETable::Found f = VXIStreamDLL16::lookup(it.id, it.type, name.c_str());
      it.offset = f.found && f.size == it.size ? f.offset : -1;
    }
    VXIStreamDLL16::closeOpenFile();
  }
  // The same random order of look-ups for both sides.
  std::vector<size_t> order() const {
    std::mt19937 rng(11);
    std::vector<size_t> o(4096);
    for (size_t& k : o) k = rng() % items.size();
    return o;
  }
};

const Library& library() {
  static const Library lib;
  return lib;
}

// Ours: a whole-resource stream by type and id from the library (the file
// stays open for look-ups) and its one fill; the reference: a hash map from
// type and id to the place, and one pread(2) into a new buffer of the size.
void BM_ResourceLookup(benchmark::State& state) {
  const Library& lib = library();
  const std::vector<size_t> order = lib.order();
  size_t k = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const Library::Item& it = lib.items[order[k++ % order.size()]];
    VXIStreamDLL16 s(it.id, it.type, lib.name.c_str(), -1);
    int32_t n = s.fillBuffer();
    if (n != it.size || s.cursor[n - 1] != s.cursor[0]) {
      state.SkipWithError("wrong resource");
      break;
    }
    bytes += n;
  }
  VXIStreamDLL16::closeOpenFile();
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ResourceLookup);

void BM_ResourceLookup_Reference(benchmark::State& state) {
  const Library& lib = library();
  const std::vector<size_t> order = lib.order();
  struct Place {
    int32_t offset, size;
  };
  std::unordered_map<std::string, std::unordered_map<uint16_t, Place>> index;  // type name, then id
  for (const Library::Item& it : lib.items) index[it.type][it.id] = {it.offset, it.size};
  int fd = ::open((BenchTempDir::get() / lib.name).c_str(), O_RDONLY);
  size_t k = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const Library::Item& it = lib.items[order[k++ % order.size()]];
    auto type = index.find(it.type);
    auto found = type == index.end() ? std::unordered_map<uint16_t, Place>::iterator() : type->second.find(it.id);
    if (type == index.end() || found == type->second.end() || found->second.offset < 0) {
      state.SkipWithError("not in the library");
      break;
    }
    const Place p = found->second;
    std::unique_ptr<uint8_t[]> data(new uint8_t[static_cast<size_t>(p.size)]);
    ssize_t n = ::pread(fd, data.get(), static_cast<size_t>(p.size), p.offset);
    if (n != it.size) {
      state.SkipWithError("wrong resource");
      break;
    }
    benchmark::DoNotOptimize(data.get());
    bytes += n;
  }
  ::close(fd);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ResourceLookup_Reference);

}  // namespace
