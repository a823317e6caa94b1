// Registering the resource files of a "resource.map" of 200,000 blocks,
// against only reading the map and gathering its names in a hash set.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "game/RResourcePort.h"
#include "game/ResourceMap.h"
#include "host/files.h"
#include "platform/files/VXResSource.h"

namespace {

// Compares full registration of a resource map with merely reading and parsing the same file. Both
// benchmarks get the path from mapPath, which writes the map on its first call, before either
// timed loop starts.
constexpr int kBlocks = 200000;

// A directory holding the map and the first file it lists.
const std::string& mapPath() {
  // A static initialiser runs once, so both benchmarks share one file; the process id keeps
  // simultaneous runs apart.
  static const std::string path = [] {
    std::string dir = "/tmp/qv_bench_map_" + std::to_string(getpid()) + "/";
    std::string map = std::to_string(kBlocks) + "\r\n";
    // File names are unique but resource ids repeat: block 0 lists ASEQ 1 and WAVE 1, block 30000
    // lists ASEQ 1 and WAVE 10001.
    for (int i = 0; i < kBlocks; ++i)
      map += "file" + std::to_string(i) + ".rsc\r\nASEQ " + std::to_string(1 + i % 30000) + "\r\nWAVE " +
             std::to_string(1 + i % 20000) + "\r\nENDFILE\r\n";
    ::mkdir(dir.c_str(), 0700);
    host::writeWholeFile(dir + "file0.rsc", "", 0);
    host::writeWholeFile(dir + "resource.map", map.data(), map.size());
    return dir + "resource.map";
  }();
  return path;
}

void BM_ResourceMapRegistration(benchmark::State& state) {
  const std::string& path = mapPath();
  for (auto _ : state) {
    benchmark::DoNotOptimize(RResourcePort::readResourceMap(path));
    // Registration leaves global state behind, so it is cleared with the clock stopped; otherwise
    // later iterations would start with the earlier entries present.
    state.PauseTiming();
    RResourcePort::shutdown();
    VXResSource::clearAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_ResourceMapRegistration)->Unit(benchmark::kMillisecond);

void BM_ResourceMapRegistration_Reference(benchmark::State& state) {
  const std::string& path = mapPath();
  for (auto _ : state) {
    std::vector<uint8_t> bytes;
    host::readWholeFile(path, bytes);
    std::unordered_set<std::string> names;
    for (ResourceMapBlock& b : parseResourceMap(bytes.data(), bytes.size())) names.insert(std::move(b.name));
    benchmark::DoNotOptimize(names.size());
  }
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_ResourceMapRegistration_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
