// The program killed (SIGKILL) at random moments while the bot plays and spends, then started
// again on the same save: every start finds a save it can read, nothing owned is ever lost,
// the wallet never goes below zero and the keys stay within the chest's three.
// HD_SOAK_KILLS=N sets the number of kills (a few by default).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <fcntl.h>
#include <map>
#include <unistd.h>

extern char** environ;

namespace hdtest {
namespace {

namespace fs = std::filesystem;

pid_t Spawn(const std::vector<std::string>& args, const fs::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

TEST(KillSoak, AKilledGameAlwaysRestartsOnItsProgress) {
  const char* env = std::getenv("HD_SOAK_KILLS");
  const int kills = env ? std::atoi(env) : 2;
  const fs::path dir = fs::temp_directory_path() / ("hd-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string program = std::string(HD_BINARY_DIR) + "/hordedash";
  std::mt19937 rng(12345);
  std::map<std::string, std::set<int>> owned;
  int levels = 0;
  for (int round = 0; round <= kills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // What the save says now, read by a start that plays no frame.
    const pid_t look = Spawn({program, "--headless", "--frames", "0", "--status", "--data", (dir / "save").string()}, dir / "status.txt");
    ASSERT_GT(look, 0);
    int status = 0;
    waitpid(look, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save could not be opened after a kill";
    std::ifstream in(dir / "status.txt");
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty() && line[0] == '{') last = line;
    const nlohmann::json s = nlohmann::json::parse(last, nullptr, false);
    ASSERT_FALSE(s.is_discarded()) << last;
    EXPECT_GE(s["coins"].get<int>(), 0);
    EXPECT_GE(s["keys"].get<int>(), 0);
    EXPECT_LE(s["keys"].get<int>(), 3);
    EXPECT_EQ(s["saveProblem"], "");
    for (auto& [kind, ids] : owned)
      for (int id : ids) {
        const auto& now = s["owned"][kind];
        EXPECT_NE(std::find(now.begin(), now.end(), id), now.end()) << kind << " " << id << " was lost";
      }
    for (auto it = s["owned"].begin(); it != s["owned"].end(); ++it)
      for (int id : it.value()) owned[it.key()].insert(id);
    if (round == kills) break;
    // A run of the bot that is killed between half a second and two and a half seconds in.
    const pid_t run = Spawn({program, "--headless", "--autoplay", "50", "--seed", std::to_string(round + 1), "--data", (dir / "save").string()},
                            dir / "run.txt");
    ASSERT_GT(run, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(500, 2500)(rng)));
    kill(run, SIGKILL);
    waitpid(run, &status, 0);
    std::ifstream played(dir / "run.txt");
    while (std::getline(played, line)) levels += line.rfind("level=", 0) == 0;
  }
  RecordProperty("levels", levels);
  std::printf("%d kills, %d levels played between them\n", kills, levels);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hdtest
