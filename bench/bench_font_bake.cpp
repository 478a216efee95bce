// What a font costs the first time its glyphs are drawn: opening DejaVuSans-Bold (FreeType
// checks every printable ASCII outline) and baking the 95 printable ASCII glyphs' distance
// fields into a fresh atlas, as the lobby's first frame does for most of them.
#include <benchmark/benchmark.h>

#include "engine/text/Font.h"

namespace {

const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void BM_FontOpen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Font::Load(kBold));
}
BENCHMARK(BM_FontOpen)->Unit(benchmark::kMillisecond);

void BM_FontBakeAscii(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto font = engine::Font::Load(kBold);
    state.ResumeTiming();
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) benchmark::DoNotOptimize(font->Bake(cp));
  }
}
BENCHMARK(BM_FontBakeAscii)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
