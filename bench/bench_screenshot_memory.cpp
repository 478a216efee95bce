// Memory of the screenshot run (`hordedash --screenshot`, offscreen) once the lobby stands
// (600 frames: past the 5 s splash, which builds it) and 2,000 frames later, as the peak resident
// size of the program. Goal: flat, at most 8 MB more over those 2,000 frames.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Goal.h"
#include "engine/platform/AssetFolder.h"

namespace {

// Peak resident kilobytes of one screenshot run, or -1.
long PeakKb(const std::filesystem::path& program, int frames, const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir / "save");
  std::string shot = (dir / "shot.png").string(), save = (dir / "save").string(), n = std::to_string(frames);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    freopen("/dev/null", "w", stderr);
    execl(program.c_str(), program.c_str(), "--screenshot", shot.c_str(), "--frames", n.c_str(), "--data", save.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  std::filesystem::path program = engine::AssetFolder::ExecutableDir() / "hordedash";
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hd-shotmem-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  long a = PeakKb(program, 600, dir), b = PeakKb(program, 2600, dir);
  std::filesystem::remove_all(dir);
  if (a < 0 || b < 0) {
    std::fprintf(stderr, "bench_screenshot_memory: %s did not run\n", program.c_str());
    return 1;
  }
  std::printf("screenshot run peak memory: %.1f MB after 600 frames, %.1f MB after 2600\n", a / 1024.0, b / 1024.0);
  hdbench::Goal("screenshot run memory growth 600 -> 2600 frames", (b - a) / 1024.0, true, 8, "MB");
  return 0;
}
