/*
 * Times the parameter file's load and save, and the number formatting on its own. The cycle runs
 * against either an in-memory or a real file system through the same interface, so the gap between
 * the two results shows what the disk costs.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "memory_file_system.h"
#include "params/file_number.h"
#include "params/parameter_file.h"
#include "platform/real_file_system.h"

namespace norvek {
namespace {

enum class Disk { Real, Fake };

// One start and one F7: load the defaults' file, then save it again (on the
// real disk with the fsync and rename that make the save safe).
void BM_loadSaveCycle(benchmark::State& state, Disk disk) {
  LoopParameters p;
  applyDefaults(p);
  RealFileSystem real;
  MemoryFileSystem fake;
  // The two classes are different types, so one branch is cast to the shared base to give the
  // conditional a common type.
  FileSystem& fs = disk == Disk::Real ? static_cast<FileSystem&>(real) : fake;
  std::string directory;
  std::string path = std::string(kParameterFileName);
  if (disk == Disk::Real) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/norvek-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      state.SkipWithError("cannot create a temporary directory");
      return;
    }
    directory = pattern;
    path = directory + "/" + path;
  }
  // Creates the file before timing starts, so that the first load has something to read.
  saveParameters(p, fs, path);
  for (auto _ : state) {
    loadParameters(p, fs, path);
    saveParameters(p, fs, path);
    benchmark::DoNotOptimize(p);
  }
  // The name stays empty for the in-memory run, which leaves nothing on disk to remove.
  if (!directory.empty()) std::filesystem::remove_all(directory);
}
BENCHMARK_CAPTURE(BM_loadSaveCycle, fake, Disk::Fake);
BENCHMARK_CAPTURE(BM_loadSaveCycle, real, Disk::Real)->Unit(benchmark::kMicrosecond);

void BM_fileNumberText(benchmark::State& state) {
  const float kv = 11.8f;
  const float third = 2.0f / 3.0f;
  const double fv = 1234567890123456.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fileNumberText(kv));
    benchmark::DoNotOptimize(fileNumberText(third));
    benchmark::DoNotOptimize(fileNumberText(fv));
  }
  // Three numbers are formatted per iteration, so the rate is per number.
  state.SetItemsProcessed(3 * state.iterations());
}
BENCHMARK(BM_fileNumberText);

}  // namespace
}  // namespace norvek
