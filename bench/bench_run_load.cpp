// Level load time of the largest level file: reading and checking the file, and building its
// scene (content through the registered prefabs, the crowd root, the level manager).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLoader.h"
#include "game/prefabs/GameTemplates.h"

namespace {

// Only a strictly larger file replaces the best, so the first one met wins a tie. The path stays
// empty if no .json file has any content.
std::filesystem::path LargestLevel() {
  std::filesystem::path best;
  std::uintmax_t size = 0;
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(HD_SOURCE_DIR) / "assets/levels"))
    if (f.path().extension() == ".json" && f.file_size() > size) size = f.file_size(), best = f.path();
  return best;
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file is read once, ahead of the loop, so the timing covers parsing and checking but no disk
// access.
void BM_LevelParse(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  auto file = LargestLevel();
  std::string text = Read(file);
  for (auto _ : state) {
    std::string error;
    auto L = LevelFile::Parse(text, file.filename().string(), &error);
    if (!L) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(L);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LevelParse)->Unit(benchmark::kMicrosecond);

// Times only the load. Templates are registered once for the engine, and each pass unloads its
// scene with the clock paused so that the next one does not build on top of it.
void BM_LevelLoad(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  auto file = LargestLevel();
  engine::Engine e(1);
  GameTemplates::Register(e);
  long long allocs = 0, loads = 0;
  size_t objects = 0;
  for (auto _ : state) {
    long long before = hdbench::Allocations();
    e.scenes().SetBuildList({LevelLoader::Scene(file)});
    engine::Scene* s = e.scenes().LoadScene(0);
    if (!s) state.SkipWithError("the level was refused");
    // Taken before the unload, so its allocations stay out of the count.
    allocs += hdbench::Allocations() - before;
    ++loads;
    state.PauseTiming();
    // Must be read while the level still stands.
    objects = e.objectCount();
    e.scenes().UnloadSceneAsync(s);
    // This frame runs with the clock paused, so work the unload leaves to the next tick is not
    // timed.
    e.Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  // The lower bound of 1 avoids dividing by zero when no load was counted.
  state.counters["allocs_per_load"] = static_cast<double>(allocs) / static_cast<double>(std::max(1LL, loads));
  state.SetLabel(file.filename().string());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
