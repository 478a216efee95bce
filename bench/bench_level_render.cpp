// Every shipped level played by the bot and drawn on the offscreen driver at 540 x 960 (see
// LevelFrames.h; each frame finished by the driver before the clock stops): each level's median
// and worst run frame, and the allocations of run frames. Goals: in every level the worst frame
// at most 1.5x that level's median, no allocation in a run frame.
//
// HD_BENCH_LEVELS=a-b (or one number) plays only those levels; HD_BENCH_REPLAYS (1) replays: all
// 50 levels drawn take about 20 minutes on the software driver. HD_BENCH_JOBS=N plays the levels
// on N processes at once, each with its own GL context (quicker, but the processes share the
// machine: use replays so that each frame's least time is one nobody interrupted).
// Each process draws with its share of the machine's cores as the driver's threads
// (LP_NUM_THREADS, unless set). HD_BENCH_TIMES=FILE writes every run frame's time, one
// "level frame us cpu-us allocations" line each. Each level's line also gives the ratio in the
// process's CPU time (see LevelFrames.h), which interruptions do not inflate.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "LevelFrames.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"

namespace {

// A level's frames through a pipe, from the process that played it.
void Send(FILE* out, const hdbench::LevelFrames& L) {
  std::fprintf(out, "%d %zu %d\n", L.level, L.us.size(), L.replayedAlike ? 1 : 0);
  for (size_t i = 0; i < L.us.size(); ++i) std::fprintf(out, "%.3f %.3f %lld %lld\n", L.us[i], L.cpu[i], L.allocs[i], L.made[i]);
  std::fprintf(out, "%s\n", L.line.c_str());
}

bool Receive(FILE* in, hdbench::LevelFrames& L) {
  size_t n = 0;
  int alike = 0;
  if (std::fscanf(in, "%d %zu %d", &L.level, &n, &alike) != 3) return false;
  L.replayedAlike = alike != 0;
  L.us.resize(n);
  L.cpu.resize(n);
  L.allocs.resize(n);
  L.made.resize(n);
  for (size_t i = 0; i < n; ++i)
    if (std::fscanf(in, "%lf %lf %lld %lld", &L.us[i], &L.cpu[i], &L.allocs[i], &L.made[i]) != 4) return false;
  std::fgetc(in);
  char line[512] = "";
  if (!std::fgets(line, sizeof line, in)) return false;
  L.line = line;
  if (!L.line.empty() && L.line.back() == '\n') L.line.pop_back();
  return true;
}

// Plays `levels` in this process on a context of its own; false when no context could be made.
bool PlayLevels(const std::vector<int>& levels, int replays, std::vector<hdbench::LevelFrames>& out, std::string* driver) {
  engine::GraphicsOptions go;
  go.visible = false;
  go.vsync = false;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "bench_level_render: %s\n", err.c_str());
    return false;
  }
  auto prepare = [&](engine::Engine& e) {
    e.screen().width = gfx->drawableWidth();
    e.screen().height = gfx->drawableHeight();
    e.GetSystem<engine::RenderSystem>();
  };
  auto finish = [&](engine::Engine&) { gfx->Finish(); };
  for (int k : levels) out.push_back(hdbench::PlayLevel(k, replays, prepare, finish));
  *driver = "drawn at " + std::to_string(gfx->drawableWidth()) + "x" + std::to_string(gfx->drawableHeight()) + " (" + gfx->description() + ")";
  return true;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log::SetEnabled(false);
  int first = 1, last = 50;
  if (const char* s = std::getenv("HD_BENCH_LEVELS")) {
    std::string v = s;
    auto dash = v.find('-');
    first = std::clamp(std::atoi(v.substr(0, dash).c_str()), 1, 50);
    last = dash == std::string::npos ? first : std::clamp(std::atoi(v.substr(dash + 1).c_str()), first, 50);
  }
  const char* rp = std::getenv("HD_BENCH_REPLAYS");
  const int replays = std::max(rp ? std::atoi(rp) : 1, 1);
  const char* jb = std::getenv("HD_BENCH_JOBS");
  const int jobs = std::clamp(jb ? std::atoi(jb) : 1, 1, last - first + 1);

  std::vector<hdbench::LevelFrames> levels;
  std::string driver;
  if (jobs == 1) {
    std::vector<int> all;
    for (int k = first; k <= last; ++k) all.push_back(k);
    if (!PlayLevels(all, replays, levels, &driver)) return 1;
  } else {
    // Levels dealt round the processes (neighbouring levels are alike in length); each sends
    // its frames back through a pipe, and the report is made here as for one process.
    std::vector<FILE*> pipes;
    std::vector<pid_t> children;
    std::fflush(nullptr);
    for (int j = 0; j < jobs; ++j) {
      int fd[2];
      if (pipe(fd) != 0) return 1;
      const pid_t pid = fork();
      if (pid == 0) {
        close(fd[0]);
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        setenv("LP_NUM_THREADS", std::to_string(std::max(1L, cores / jobs)).c_str(), 0);
        std::vector<int> mine;
        for (int k = first + j; k <= last; k += jobs) mine.push_back(k);
        std::vector<hdbench::LevelFrames> played;
        std::string d;
        const bool ok = PlayLevels(mine, replays, played, &d);
        FILE* out = fdopen(fd[1], "w");
        std::fprintf(out, "%s\n", d.c_str());
        for (const auto& L : played) Send(out, L);
        std::fclose(out);
        std::_Exit(ok ? 0 : 1);
      }
      close(fd[1]);
      children.push_back(pid);
      pipes.push_back(fdopen(fd[0], "r"));
    }
    for (FILE* in : pipes) {
      char line[512] = "";
      if (std::fgets(line, sizeof line, in) && driver.empty()) {
        driver = line;
        if (!driver.empty() && driver.back() == '\n') driver.pop_back();
      }
      hdbench::LevelFrames L;
      while (Receive(in, L)) levels.push_back(std::move(L)), L = {};
      std::fclose(in);
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    // A level a process could not send reads as not run.
    for (int k = first; k <= last; ++k)
      if (std::none_of(levels.begin(), levels.end(), [&](const auto& L) { return L.level == k; })) {
        hdbench::LevelFrames missing;
        missing.level = k;
        levels.push_back(missing);
      }
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
  }
  if (const char* path = std::getenv("HD_BENCH_TIMES"))
    if (FILE* f = std::fopen(path, "w")) {
      for (const auto& L : levels)
        for (size_t i = 0; i < L.us.size(); ++i) std::fprintf(f, "%d %zu %.1f %.1f %lld\n", L.level, i, L.us[i], L.cpu[i], L.allocs[i]);
      std::fclose(f);
    }
  std::printf("%s\n", driver.c_str());
  return hdbench::ReportLevels("rendered run", levels, 1.5, /*cpu=*/true);
}
