// A libFuzzer stand-in for MemorySanitizer runs. Debian's libFuzzer is built against an
// uninstrumented libstdc++ and shares its template copies with the target, so under MSan it
// reports its own stores; this driver has no such code. It runs every input of the corpus
// folders it is given (those the ASan runs grew, coverage-guided), then, until
// -max_total_time, random mutations of them (no coverage feedback). The input being run when
// MSan stops the process is written to crash-msan. Takes libFuzzer's command line; prints its
// "Done N runs" line.
#include <dirent.h>
#include <sanitizer/msan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<uint8_t> current;

void SaveCurrent() {
  if (FILE* f = std::fopen("crash-msan", "wb")) {
    std::fwrite(current.data(), 1, current.size(), f);
    std::fclose(f);
  }
}

uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}
size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

void Mutate(std::vector<uint8_t>& v, const std::vector<std::vector<uint8_t>>& corpus, size_t maxLen) {
  static const uint32_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  const int rounds = 1 + static_cast<int>(Below(8));
  for (int r = 0; r < rounds; ++r) {
    switch (Below(8)) {
      case 0: if (!v.empty()) v[Below(v.size())] ^= static_cast<uint8_t>(1u << Below(8)); break;
      case 1: if (!v.empty()) v[Below(v.size())] = static_cast<uint8_t>(Next()); break;
      case 2: if (!v.empty()) v.resize(Below(v.size()));
        break;
      case 3: {  // erase a range
        if (v.empty()) break;
        size_t at = Below(v.size()), n = 1 + Below(std::min<size_t>(64, v.size() - at));
        v.erase(v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(at + n));
        break;
      }
      case 4: {  // repeat a range
        if (v.empty() || v.size() >= maxLen) break;
        size_t at = Below(v.size()), n = 1 + Below(std::min<size_t>(256, v.size() - at));
        std::vector<uint8_t> piece(v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(at + n));
        v.insert(v.begin() + static_cast<long>(Below(v.size() + 1)), piece.begin(), piece.end());
        break;
      }
      case 5: {  // a 1-, 2- or 4-byte big-endian field set to a boundary value
        if (v.size() < 4) break;
        size_t at = Below(v.size() - 3), width = size_t{1} << Below(3);
        uint32_t x = kInteresting[Below(sizeof kInteresting / sizeof *kInteresting)];
        for (size_t i = 0; i < width; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * (width - 1 - i)));
        break;
      }
      case 6: {  // splice in another input's bytes
        const auto& other = corpus[Below(corpus.size())];
        if (other.empty() || v.empty()) break;
        size_t from = Below(other.size()), n = 1 + Below(std::min<size_t>(512, other.size() - from)), at = Below(v.size());
        for (size_t i = 0; i < n && at + i < v.size(); ++i) v[at + i] = other[from + i];
        break;
      }
      default: if (!v.empty()) v[Below(v.size())] += static_cast<uint8_t>(1 + Below(3)) * (Below(2) ? 1 : 255);
    }
  }
  if (v.size() > maxLen) v.resize(maxLen);
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  long seconds = 60;
  size_t maxLen = 65536;
  std::vector<std::vector<uint8_t>> corpus;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) seconds = std::atol(argv[i] + 16);
    else if (std::strncmp(argv[i], "-max_len=", 9) == 0) maxLen = static_cast<size_t>(std::atol(argv[i] + 9));
    else if (std::strncmp(argv[i], "-seed=", 6) == 0) state = std::strtoull(argv[i] + 6, nullptr, 10) | 1;
    else if (argv[i][0] == '-') continue;
    else if (DIR* dir = opendir(argv[i])) {
      while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::string path = std::string(argv[i]) + "/" + e->d_name;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        std::vector<uint8_t> bytes;
        uint8_t buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
        if (bytes.size() <= maxLen) corpus.push_back(std::move(bytes));
      }
      closedir(dir);
    }
  }
  if (corpus.empty()) corpus.emplace_back();
  __msan_set_death_callback(SaveCurrent);
  unsigned long runs = 0;
  for (const auto& input : corpus) {
    current = input;
    LLVMFuzzerTestOneInput(current.data(), current.size());
    ++runs;
  }
  std::printf("replayed %zu corpus inputs\n", corpus.size());
  const std::time_t end = std::time(nullptr) + seconds;
  while (std::time(nullptr) < end) {
    for (int i = 0; i < 64; ++i) {
      current = corpus[Below(corpus.size())];
      Mutate(current, corpus, maxLen);
      LLVMFuzzerTestOneInput(current.data(), current.size());
      ++runs;
    }
  }
  std::printf("Done %lu runs in %ld second(s)\n", runs, seconds);
  return 0;
}
