// Reading a 4 MiB file in 4096-byte windows through a file stream, against
// plain read(2) calls over the same windows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/files.h"
#include "platform/files/VXIStreamFile.h"

namespace {

constexpr int32_t kFileBytes = 4 << 20;
constexpr int32_t kWindow = 4096;

const std::string& benchFile() {
  static const std::string path = [] {
    std::string p = "/tmp/qv_bench_stream_" + std::to_string(getpid()) + ".bin";
    std::vector<uint8_t> bytes(kFileBytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    host::writeWholeFile(p, bytes.data(), bytes.size());
    return p;
  }();
  return path;
}

void BM_StreamRead(benchmark::State& state) {
  const std::string& path = benchFile();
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
  const std::string& path = benchFile();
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

}  // namespace
