// Snapshots in a temporary game folder: one 640x480 layer converted to its surface file beside
// a plain copy of the same bytes (the least a conversion can cost), written and read as a file,
// and the whole snapshot with all twelve layer files written and restored.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/layer_surfaces.h"
#include "platform/files.h"
#include "save/snapshot.h"
#include "save/surface_file.h"
#include "state/engine_state.h"

namespace tsumugi {
namespace {

// A game folder for the run, removed at exit.
struct Folder {
  std::string path;
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tsumugi_bench_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) std::abort();
    path = buffer.data();
    if (!platform::SetGameFolder(path)) std::abort();
  }
  ~Folder() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The folder is made and set as the game folder on the first call only, so a run of just the
// encode and copy benchmarks creates none.
Folder& TheFolder() {
  static Folder folder;
  return folder;
}

// Neighbouring pixels differ, and the cast wraps large sums: the last pixel of a 640x480 layer is
// 67,222, stored as 1,686.
void FillLayer(platform::Surface& s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = static_cast<uint16_t>(x * 7 + y * 131);
  }
}

// The reset comes before the flags, so that both snapshot benchmarks start from the same state
// whatever ran earlier.
void AllLayersShown() {
  ResetEngineState();
  g.hyo_hai = g.hyo_zen = g.hyo_moji = g.hyo_para = g.hyo_gamenBun = 1;
  g.sentaku_wakuF = g.ura_e_f = g.ura_jin_f = g.ura_zen_f = g.ura_Saizen_f = 1;
}

void BM_EncodeLayer(benchmark::State& state) {
  platform::Surface layer(640, 480);
  FillLayer(layer);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSurfaceFile(layer));
  // Three bytes per pixel, 921,600 a layer; the header is left out here and in the reference, so
  // the two rates compare directly.
  state.SetBytesProcessed(state.iterations() * int64_t{640 * 480 * 3});
}
BENCHMARK(BM_EncodeLayer);

void BM_CopyLayerBytesReference(benchmark::State& state) {
  const std::string source(kSurfaceHeaderBytes + 640 * 480 * 3, 'x');
  for (auto _ : state) {
    // The allocation and zero fill of the new string are timed along with the memcpy.
    std::string copy(source.size(), '\0');
    std::memcpy(copy.data(), source.data(), source.size());
    benchmark::DoNotOptimize(copy);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{640 * 480 * 3});
}
BENCHMARK(BM_CopyLayerBytesReference);

void BM_WriteLayerFile(benchmark::State& state) {
  // Called for its effect: the game folder must be set before the file is written.
  TheFolder();
  platform::Surface layer(640, 480);
  FillLayer(layer);
  for (auto _ : state) benchmark::DoNotOptimize(WriteSurfaceFile(layer, "pLayer"));
}
BENCHMARK(BM_WriteLayerFile);

void BM_ReadLayerFile(benchmark::State& state) {
  TheFolder();
  platform::Surface layer(640, 480);
  FillLayer(layer);
  // Written once outside the timing, so that each read finds a file of the layer's own size.
  WriteSurfaceFile(layer, "pLayer");
  for (auto _ : state) benchmark::DoNotOptimize(ReadSurfaceFile(layer, "pLayer"));
}
BENCHMARK(BM_ReadLayerFile);

void BM_WriteSnapshotAllLayers(benchmark::State& state) {
  TheFolder();
  AllLayersShown();
  for (auto _ : state) benchmark::DoNotOptimize(WriteSnapshot(kWorkingSnapshot));
}
BENCHMARK(BM_WriteSnapshotAllLayers)->Unit(benchmark::kMillisecond);

void BM_RestoreSnapshotAllLayers(benchmark::State& state) {
  TheFolder();
  AllLayersShown();
  // The loop restores this one snapshot again and again, so it must exist before the timing
  // starts.
  WriteSnapshot(kWorkingSnapshot);
  for (auto _ : state) benchmark::DoNotOptimize(RestoreSnapshot(kWorkingSnapshot));
}
BENCHMARK(BM_RestoreSnapshotAllLayers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
