// Level tool:
//   hd_levels generate --seed S --difficulty D --index N [--kind normal|tutorial|bonus] [--out FILE]
//   hd_levels check FILE...
//   hd_levels all --out DIR [--tune [--from K] [--to K]] [--jobs J] [--curve PNG]
//   hd_levels play [--from K] [--to K] [--levels DIR] [--variants N] [--jobs J] [--curve PNG] [--each 1] [--trace 1]
// `check` reads each file as the game does (a gate worth nothing, for one, is refused by name)
// and plays it on paper: the best run must win; from difficulty 0.25 on the careless run must
// lose. `all` writes the tutorial, the two bonus levels and the 50 normal levels with rising
// difficulty and refuses to write roads that repeat.
//
// A level is balanced with margin: its verdict holds under small changes, not only in its one
// exact replay. Each level has ten seeded variants (LevelPlay::Variant: the engine's seed, the
// bot reacting 0-3 frames late and aiming up to 0.012 off, the run starting up to 3 frames
// late, the final battle ±5 %); the bot must win 9 of 10 and a careless run (never steering)
// lose 9 of 10. `all --tune` plays every normal level for real, one process a level (--jobs
// at a time): it measures every variant's window (the most final battle the bot beats, the
// least the careless run loses to), sets the final battle on the difficulty curve
// (TargetStrength: its share of the most the bot beats) inside what every variant leaves with
// headroom, prefers the strength that makes a fight of the right length (4-12 s, a boss
// 8-20 s), and keeps it only when all ten variants hold both verdicts; a level that cannot is
// drawn again (up to kOnCurveDraws roads; only then is one taken off the curve). --from/--to
// tune only those levels and keep the others' files.
// `play` plays normal levels K..K in the real game, headless: for each the window on its own
// replay (for its strength) and every variant of the bot and of the careless run, one line a
// level: the fight's length, the strength, and the margins (bot wins x/10, careless loses
// x/10); FAIL when a margin is below 9/10 (a fight of the wrong length is marked). --curve writes the
// difficulty curve (docs/difficulty.png); --each lists every variant's play; --trace 1 the
// bot's crowd changes.
//
// The game keeps process-wide instances (GameManager::Instance() and others), so plays run in
// child processes, never on threads of one.
//
// What the generated levels hold (LEVELS.md's scale): every normal level 5, 10, 15... ends with
// a boss (one BIG enemy whose chest and head are the homing bullets' aim points, standing far
// back so that its slow approach makes a long fight); the others end with 3 + 12 × difficulty
// final-battle enemies in three waves, each deeper in the arena, so that they arrive one after
// another instead of dying to the first volley. Between the gate rows
// stand enemy groups (to one side early, across the road later; police from difficulty 0.2,
// shooters and chasers with their wake-up zone from 0.3, killing fences from 0.5, stop lines
// where ninjas chase), barrels among them, traps (barriers from the start, locks from 0.25,
// podiums from 0.4, pushers from 0.5), a road pet now and then and, in two levels of three
// and every boss level, a key. The tutorial has one small group, bonus levels are a coin run.
// Difficulty and the enemies' health rise with the level number.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/Image.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/boot/LevelPlay.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/DataLevel.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"

namespace {

constexpr int kNormalLevels = 50;
constexpr int kBonusLevels = 2;
constexpr uint64_t kBaseSeed = 20261223;

int Usage() {
  std::fprintf(stderr,
               "(boss levels every %d normal levels; see the head of tools/hd_levels.cpp)\n"
               "usage: hd_levels generate --seed S --difficulty D --index N [--kind normal|tutorial|bonus] [--out FILE]\n"
               "       hd_levels check FILE...\n"
               "       hd_levels all --out DIR [--tune [--from K] [--to K]] [--jobs J] [--curve PNG]\n"
               "       hd_levels play [--from K] [--to K] [--levels DIR] [--variants N] [--jobs J] [--curve PNG] [--each 1] [--trace 1]\n",
               LevelGenerator::kBossEvery);
  return 2;
}

const char* Arg(int argc, char** argv, std::string_view name) {
  for (int i = 2; i + 1 < argc; ++i)
    if (name == argv[i]) return argv[i + 1];
  return nullptr;
}

std::string Summary(const LevelFile& L) {
  auto good = LevelGenerator::Simulate(L, LevelGenerator::Policy::Best);
  auto careless = LevelGenerator::Simulate(L, LevelGenerator::Policy::Careless);
  int health = 0;
  for (const auto& e : L.enemies) health += e.health;
  int arenaHealth = 0;
  for (const auto& e : L.arena.enemies) arenaHealth += e.health;
  return fmt::format(
      "difficulty={:.2f} length={:.1f} turns={} rows={} walls={} people={} enemies={}/{}hp traps={} arena={}/{}hp{} "
      "best={}/{}/{} careless={}/{}/{} seconds={:.0f}",
      L.difficulty, L.PathLength(), L.turns.size(), L.rows.size(), L.walls.size(), L.people.size(), L.enemies.size(), health, L.traps.size(),
      L.arena.enemies.size(), arenaHealth, L.arena.boss ? " boss" : "", good.win ? "win" : "lose", good.count, good.power,
      careless.win ? "win" : "lose", careless.count, careless.power, good.runSeconds);
}

// The paper runs a level must pass, or the reason it does not.
std::string Judge(const LevelFile& L) {
  auto good = LevelGenerator::Simulate(L, LevelGenerator::Policy::Best);
  auto careless = LevelGenerator::Simulate(L, LevelGenerator::Policy::Careless);
  if (!good.win) return "the best run loses";
  // Each monster that reaches the arena can trade itself for one hit, and shoots at most eight
  // bullets a second (two at the base rate, fire-rate gates up to four times that) from 5 s
  // before the arena until the last enemy walks up to the crowd (marching, then chasing the
  // gathering point, then the crowd, at the arena's speeds): a final battle stronger than that
  // cannot be won by the best route.
  int arena = 0;
  float seconds = 0.0f;
  const LevelArena& a = L.arena;
  const float march = a.boss ? 0.15f : 0.35f, chase = (a.boss ? 0.0015f : 0.004f) / 0.02f, near = 0.002f / 0.02f;
  const float findTop = a.monsterFind.z + a.monsterFind.depth * 0.5f;
  for (const auto& e : a.enemies) {
    arena += e.health;
    seconds = std::max(seconds, std::max(0.0f, e.z - a.monsterMove.z) / march + std::max(0.0f, a.monsterMove.z - findTop) / chase + findTop / near);
  }
  const int reach = static_cast<int>(static_cast<float>(good.count) * (10.0f + 8.0f * 10.0f * (seconds + 5.0f)));
  if (arena > reach) return fmt::format("the final battle's {} health is beyond what the best route's {} monsters can deal", arena, good.count);
  if (L.kind == LevelType::NormalLevel && L.difficulty >= LevelGenerator::kCarelessLosesFrom && careless.win) return "a careless run wins";
  return {};
}

bool SameRoad(const LevelFile& a, const LevelFile& b) {
  if (a.waypoints.size() != b.waypoints.size()) return false;
  for (size_t i = 0; i < a.waypoints.size(); ++i)
    if (glm::length(a.waypoints[i] - b.waypoints[i]) > 0.05f) return false;
  return true;
}

bool Write(const std::filesystem::path& file, const LevelFile& L) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << L.ToJson();
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", file.string().c_str());
    return false;
  }
  // Read back exactly as the game will.
  std::string error;
  if (!LevelFile::Load(file.string(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

int Generate(int argc, char** argv) {
  const char* seed = Arg(argc, argv, "--seed");
  const char* diff = Arg(argc, argv, "--difficulty");
  const char* index = Arg(argc, argv, "--index");
  if (!seed || !diff || !index) return Usage();
  char* end = nullptr;
  uint64_t s = std::strtoull(seed, &end, 10);
  if (*end) return Usage();
  float d = std::strtof(diff, &end);
  if (*end || !std::isfinite(d) || d < 0.0f || d > 1.0f) {
    std::fprintf(stderr, "--difficulty: expected 0..1\n");
    return 2;
  }
  long n = std::strtol(index, &end, 10);
  if (*end || n < 1 || n > 1000) {
    std::fprintf(stderr, "--index: expected 1..1000\n");
    return 2;
  }
  LevelType kind = LevelType::NormalLevel;
  if (const char* k = Arg(argc, argv, "--kind")) {
    std::string_view kv = k;
    if (kv == "tutorial")
      kind = LevelType::Tutorial;
    else if (kv == "bonus")
      kind = LevelType::Bonus;
    else if (kv != "normal")
      return Usage();
  }
  LevelFile L = LevelGenerator::Generate(s, d, static_cast<int32_t>(n), kind);
  if (const char* out = Arg(argc, argv, "--out")) {
    if (!Write(out, L)) return 1;
    std::printf("%s: %s\n", out, Summary(L).c_str());
  } else {
    std::fputs(L.ToJson().c_str(), stdout);
  }
  return 0;
}

int Check(int argc, char** argv) {
  if (argc < 3) return Usage();
  int bad = 0;
  for (int i = 2; i < argc; ++i) {
    std::string error;
    auto L = LevelFile::Load(argv[i], &error);
    if (!L) {
      std::printf("FAIL %s\n", error.c_str());
      ++bad;
      continue;
    }
    std::string verdict = Judge(*L);
    std::printf("%s %s: %s%s%s\n", verdict.empty() ? "ok" : "FAIL", argv[i], Summary(*L).c_str(), verdict.empty() ? "" : " -- ", verdict.c_str());
    if (!verdict.empty()) ++bad;
  }
  return bad == 0 ? 0 : 1;
}

// A copy of `L` whose final-battle enemies have `m` times their health.
LevelFile ScaledArena(const LevelFile& L, float m) {
  LevelFile out = L;
  for (auto& e : out.arena.enemies) e.health = std::clamp(static_cast<int>(std::lround(static_cast<float>(e.health) * m)), 1, 100000);
  return out;
}

int ArenaHealth(const LevelFile& L) {
  int h = 0;
  for (const auto& e : L.arena.enemies) h += e.health;
  return h;
}

// Runs tasks in child processes, `jobs` at a time, and gives back what each wrote. The game
// keeps process-wide instances (GameManager::Instance(), the crowd's PlayerController::Ins()
// and others), so two games cannot share a process, nor run on threads of one.
std::vector<std::string> InProcesses(int jobs, size_t n, const std::function<std::string(size_t)>& task) {
  std::vector<std::string> out(n);
  if (jobs <= 1) {
    for (size_t i = 0; i < n; ++i) out[i] = task(i);
    return out;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  struct Child {
    pid_t pid;
    int fd;
    size_t index;
  };
  std::vector<Child> running;
  size_t next = 0;
  while (next < n || !running.empty()) {
    while (next < n && static_cast<int>(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) {
        out[next] = task(next);  // no pipe: do it here
        ++next;
        continue;
      }
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        std::string r = task(next);
        for (size_t done = 0; done < r.size();) {
          ssize_t w = write(fds[1], r.data() + done, r.size() - done);
          if (w <= 0) break;
          done += static_cast<size_t>(w);
        }
        close(fds[1]);
        std::fflush(stdout);
        _exit(0);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        out[next] = task(next);
      } else {
        running.push_back({pid, fds[0], next});
      }
      ++next;
    }
    if (running.empty()) continue;
    std::vector<pollfd> polls;
    for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) continue;
    for (size_t i = polls.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t r = read(running[i].fd, buf, sizeof buf);
      if (r > 0) {
        out[running[i].index].append(buf, static_cast<size_t>(r));
        continue;
      }
      close(running[i].fd);
      int status = 0;
      waitpid(running[i].pid, &status, 0);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return out;
}

int Jobs(int argc, char** argv) {
  if (const char* j = Arg(argc, argv, "--jobs")) return std::clamp(std::atoi(j), 1, 64);
  return 4;
}

// One play as a line a parent process reads back: "<win> <fight> <count> <health> <line>".
std::string Encode(const LevelPlay::Outcome& o) {
  return fmt::format("{} {:.3f} {} {} {}", o.finished ? (o.win ? 1 : 0) : -1, o.fightSeconds, o.arenaCount, o.arenaHealth, o.line);
}
LevelPlay::Outcome Decode(const std::string& s) {
  LevelPlay::Outcome o;
  int win = -1, used = 0;
  if (std::sscanf(s.c_str(), "%d %f %d %d %n", &win, &o.fightSeconds, &o.arenaCount, &o.arenaHealth, &used) < 4) return o;
  o.finished = win >= 0;
  o.win = win == 1;
  o.line = s.substr(static_cast<size_t>(used));
  return o;
}

// A level's verdict under its seeded variants (LevelPlay::Variant): how many the bot wins and
// how many the careless run loses, with the level's own replay (variant 0) of each.
struct Margin {
  int variants = 0, botWins = 0, carelessLoses = 0;
  LevelPlay::Outcome bot, careless;                // variant 0
  float slowestFight = 0.0f, fastestFight = 1e9f;  // over the bot's won variants
  bool Holds() const { return botWins * 10 >= variants * 9 && carelessLoses * 10 >= variants * 9; }
};

Margin Measure(const std::filesystem::path& dir, int k, int variants, int jobs, float scale = 1.0f) {
  auto plays = InProcesses(jobs, static_cast<size_t>(2 * variants), [&](size_t i) {
    LevelPlay::Variant v = LevelPlay::Variant::Of(k, static_cast<int>(i / 2));
    v.arenaScale *= scale;
    return Encode(LevelPlay::Play(k, i % 2 == 1, v, {}, dir));
  });
  Margin m;
  m.variants = variants;
  for (size_t i = 0; i < plays.size(); ++i) {
    LevelPlay::Outcome o = Decode(plays[i]);
    const bool careless = i % 2 == 1;
    if (i < 2) (careless ? m.careless : m.bot) = o;
    if (careless)
      m.carelessLoses += o.finished && !o.win ? 1 : 0;
    else if (o.finished && o.win) {
      ++m.botWins;
      m.slowestFight = std::max(m.slowestFight, o.fightSeconds);
      m.fastestFight = std::min(m.fastestFight, o.fightSeconds);
    }
  }
  return m;
}

bool WinsAt(const std::filesystem::path& dir, int k, LevelPlay::Variant v, float scale, bool careless) {
  v.arenaScale = scale;
  return LevelPlay::Play(k, careless, v, {}, dir).win;
}

// The final battle's window in one variant, as multiples of its health now: the most the
// bot beats and the least the careless run loses to (found by halving), or nothing when the
// bot loses on the road. The variant's own strength change is left out: the window is what
// it measures.
struct Window {
  float botMax = 0.0f, carelessMin = 0.0f;
};
constexpr float kLowest = 0.02f, kHighest = 60.0f;
std::optional<Window> FindWindow(const std::filesystem::path& dir, int k, const LevelPlay::Variant& v = {}) {
  if (!WinsAt(dir, k, v, kLowest, false)) return std::nullopt;
  Window w;
  float lo = kLowest, hi = kHighest;  // the bot wins at lo
  if (WinsAt(dir, k, v, hi, false)) lo = hi;
  for (int i = 0; i < 12 && hi / lo > 1.05f; ++i) {
    float mid = std::sqrt(lo * hi);
    (WinsAt(dir, k, v, mid, false) ? lo : hi) = mid;
  }
  w.botMax = lo;
  float clo = kLowest, chi = w.botMax;  // the careless run loses at chi
  if (WinsAt(dir, k, v, chi, true)) {
    w.carelessMin = chi * 2.0f;  // it beats whatever the bot beats: no window
    return w;
  }
  if (!WinsAt(dir, k, v, clo, true)) chi = clo;
  for (int i = 0; i < 12 && chi / clo > 1.05f; ++i) {
    float mid = std::sqrt(clo * chi);
    (WinsAt(dir, k, v, mid, true) ? clo : chi) = mid;
  }
  w.carelessMin = chi;
  return w;
}

// The strength a normal level's final battle asks, as a share of the most the bot beats:
// rising through the fifty levels, a step up at each boss and a breather after it.
float TargetStrength(int k) {
  // High enough that a fight lasts beyond the first volley, low enough to leave the margins.
  float s = 0.46f + 0.32f * static_cast<float>(std::clamp(k, 1, kNormalLevels) - 1) / static_cast<float>(kNormalLevels - 1);
  if (k % LevelGenerator::kBossEvery == 0)
    s += 0.05f;
  else if (k % LevelGenerator::kBossEvery == 1 && k > 1)
    s -= 0.06f;
  return s;
}
// The margins every tuned level keeps, beyond the variants' own spread of strength: the bot
// is asked at most this share of the least it beats in any variant, and the careless run meets
// at least this much more than the most it loses to in any.
constexpr float kBotHeadroom = 0.85f, kCarelessHeadroom = 1.2f;
// How far the margins may pull a level's strength off the curve before it is drawn again.
constexpr float kCurveSlack = 1.2f;
// How many roads a level may draw before one is taken off the curve. Near the top of the
// curve most roads cost the bot the level in some variant, or leave one variant so weak a crowd
// that the battle must sit far below the curve for it: thirty draws were not always enough.
constexpr int kOnCurveDraws = 120;

// What a final battle the bot wins should last: a boss is a longer fight.
bool FightLengthGood(const LevelFile& L, float seconds) {
  return L.arena.boss ? seconds >= 8.0f && seconds <= 20.0f : seconds >= 4.0f && seconds <= 12.0f;
}

// A level tuned by real play, and what the tuning found.
struct Tuned {
  LevelFile level;
  Margin margin;
  float strength = 0.0f;       // its final battle's health over the most the bot beats
  float carelessShare = 0.0f;  // the least the careless run loses to, the same way
};

// Sets the final battle's strength by playing the level for real. Every variant's window is
// measured; the strength is the level's target share of what the bot beats on the level's own
// replay, moved inside what every variant leaves with the margins above and towards a fight
// of the right length, then checked on every variant. Empty when no strength keeps every
// verdict (the caller draws another level).
std::optional<Tuned> Tune(const std::filesystem::path& dir, int k, const LevelFile& L, float curveSlack = kCurveSlack) {
  const std::filesystem::path file = dir / fmt::format("level_{:03}.json", k);
  if (!Write(file, L)) return std::nullopt;
  float botFloor = 1e9f, carelessCeiling = 0.0f, botOwn = 0.0f, carelessOwn = 0.0f;
  for (int i = 0; i < LevelPlay::kVariants; ++i) {
    auto w = FindWindow(dir, k, LevelPlay::Variant::Of(k, i));
    if (!w) {
      std::fprintf(stderr, "level_%03d: in variant %d the bot loses on the road\n", k, i);
      return std::nullopt;
    }
    if (i == 0) botOwn = w->botMax, carelessOwn = w->carelessMin;
    botFloor = std::min(botFloor, w->botMax);
    carelessCeiling = std::max(carelessCeiling, w->carelessMin);
    const float spread = 1.0f + LevelPlay::kArenaSpread;
    if (carelessCeiling * spread * kCarelessHeadroom > botFloor / spread * kBotHeadroom) {
      std::fprintf(stderr, "level_%03d: by variant %d the window is too thin: the careless run beats up to x%.2f, the bot only x%.2f\n", k, i,
                   carelessCeiling, botFloor);
      return std::nullopt;
    }
  }
  const float spread = 1.0f + LevelPlay::kArenaSpread;
  const float lowest = carelessCeiling * spread * kCarelessHeadroom, highest = botFloor / spread * kBotHeadroom;
  // The curve first: a level whose margins leave its target far behind is drawn again rather
  // than bent off the curve. Within reach of the target, the strength that gives a fight of
  // the right length is preferred.
  const float target = TargetStrength(k) * botOwn;
  if (target < lowest / curveSlack || target > highest * curveSlack) {
    std::fprintf(stderr, "level_%03d: its margins leave x%.2f..x%.2f, too far from the curve's x%.2f\n", k, lowest, highest, target);
    return std::nullopt;
  }
  std::optional<Tuned> best;
  std::vector<float> tried;
  for (float step : {1.0f, 1.15f, 0.87f, 1.3f}) {
    const float m = std::clamp(target * step, lowest, highest);
    if (std::any_of(tried.begin(), tried.end(), [m](float t) { return std::fabs(m / t - 1.0f) < 0.01f; })) continue;
    tried.push_back(m);
    Tuned t;
    t.level = ScaledArena(L, m);
    if (!Write(file, t.level)) return std::nullopt;
    t.margin = Measure(dir, k, LevelPlay::kVariants, 1);
    t.strength = static_cast<float>(ArenaHealth(t.level)) / (static_cast<float>(ArenaHealth(L)) * botOwn);
    t.carelessShare = carelessOwn / botOwn;
    const bool full = t.margin.botWins == t.margin.variants && t.margin.carelessLoses == t.margin.variants;
    // A final battle must be fought: not over before the crowd gets there.
    const float fight = t.margin.bot.fightSeconds;
    if (!full || fight < 1.0f) continue;
    const bool timely = FightLengthGood(L, fight);
    if (!best || (timely && !FightLengthGood(L, best->margin.bot.fightSeconds))) best = t;
    if (timely) break;
  }
  if (best) Write(file, best->level);
  return best;
}

// One level's figures for the table and the curve.
struct Row {
  int k = 0;
  bool boss = false, ok = false;
  float strength = 0.0f, carelessShare = 0.0f;
  Margin margin;
};

// "ok" or "FAIL" by the margins; a fight of the wrong length is marked, not failed: its length
// is the arena's doing more than the strength's (a battle is mostly over in the first volley or
// drawn out by an enemy wandering through the crowd).
std::string RowText(const Row& r) {
  const float fight = r.margin.bot.fightSeconds;
  const bool shortFight = r.boss ? fight < 8.0f : fight < 4.0f, longFight = r.boss ? fight > 20.0f : fight > 12.0f;
  return fmt::format("{} level_{:03}{} fight={:.1f}s{} strength={:.2f} carelessLosesFrom={:.2f} bot={}/{} careless={}/{} | bot: {} | careless: {}",
                     r.ok ? "ok" : "FAIL", r.k, r.boss ? " boss" : "", fight,
                     shortFight  ? "(short)"
                     : longFight ? "(long)"
                                 : "",
                     r.strength, r.carelessShare, r.margin.botWins, r.margin.variants, r.margin.carelessLoses, r.margin.variants, r.margin.bot.line,
                     r.margin.careless.line);
}

// A row as text a parent process reads back, and back.
std::string EncodeRow(const Row& r) {
  return fmt::format("{} {} {} {:.4f} {:.4f} {} {} {} {:.3f} {:.3f}\n{}\n{}\n", r.k, r.boss ? 1 : 0, r.ok ? 1 : 0, r.strength, r.carelessShare,
                     r.margin.variants, r.margin.botWins, r.margin.carelessLoses, r.margin.slowestFight, r.margin.fastestFight, Encode(r.margin.bot),
                     Encode(r.margin.careless));
}
std::optional<Row> DecodeRow(const std::string& s, std::string* rest = nullptr) {
  Row r;
  int boss = 0, ok = 0;
  size_t a = s.find('\n'), b = a == std::string::npos ? a : s.find('\n', a + 1), c = b == std::string::npos ? b : s.find('\n', b + 1);
  if (c == std::string::npos) return std::nullopt;
  if (std::sscanf(s.c_str(), "%d %d %d %f %f %d %d %d %f %f", &r.k, &boss, &ok, &r.strength, &r.carelessShare, &r.margin.variants, &r.margin.botWins,
                  &r.margin.carelessLoses, &r.margin.slowestFight, &r.margin.fastestFight) != 10)
    return std::nullopt;
  r.boss = boss != 0;
  r.ok = ok != 0;
  r.margin.bot = Decode(s.substr(a + 1, b - a - 1));
  r.margin.careless = Decode(s.substr(b + 1, c - b - 1));
  if (rest) *rest = s.substr(c + 1);
  return r;
}

// The difficulty curve as a picture: level number across, the final battle's strength (its
// health over the most the bot beats) up, from 0 at the bottom to 1 at the top. Blue: the
// strength of each level, boss levels marked with a red square; grey: the least the careless
// run loses to (the window's floor); the dashed line is the bot's headroom (kBotHeadroom).
bool WriteCurve(const std::filesystem::path& file, const std::vector<Row>& rows) {
  constexpr int W = 900, H = 420, left = 50, right = 20, top = 20, bottom = 40;
  engine::Image img(W, H, {255, 255, 255, 255});
  auto px = [&](float k) { return left + static_cast<int>(std::lround((k - 1.0f) / static_cast<float>(kNormalLevels - 1) * (W - left - right))); };
  auto py = [&](float v) { return bottom + static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * (H - top - bottom))); };
  auto dot = [&](int x, int y, int r, engine::Rgba8 c) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) img.Set(x + dx, y + dy, c);
  };
  auto line = [&](int x0, int y0, int x1, int y1, engine::Rgba8 c, int width = 1, int dash = 0) {
    const int n = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= n; ++i) {
      if (dash > 0 && (i / dash) % 2 == 1) continue;
      const int x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
      dot(x, y, width / 2, c);
    }
  };
  const engine::Rgba8 axis{40, 40, 40, 255}, grid{225, 225, 225, 255}, blue{30, 90, 200, 255}, red{210, 30, 30, 255}, grey{150, 150, 150, 255};
  for (int g = 1; g <= 4; ++g) line(left, py(0.25f * static_cast<float>(g)), W - right, py(0.25f * static_cast<float>(g)), grid);
  for (int k = 5; k <= kNormalLevels; k += 5) line(px(static_cast<float>(k)), bottom, px(static_cast<float>(k)), H - top, grid);
  line(left, bottom, W - right, bottom, axis, 2);
  line(left, bottom, left, H - top, axis, 2);
  for (int k = 1; k <= kNormalLevels; ++k) line(px(static_cast<float>(k)), bottom - (k % 5 == 0 ? 8 : 4), px(static_cast<float>(k)), bottom, axis);
  for (int g = 0; g <= 4; ++g) line(left - 8, py(0.25f * static_cast<float>(g)), left, py(0.25f * static_cast<float>(g)), axis);
  line(left, py(kBotHeadroom), W - right, py(kBotHeadroom), grey, 1, 6);
  const Row* prev = nullptr;
  for (const Row& r : rows) {
    if (prev && prev->k + 1 == r.k) {
      line(px(static_cast<float>(prev->k)), py(prev->carelessShare), px(static_cast<float>(r.k)), py(r.carelessShare), grey, 2);
      line(px(static_cast<float>(prev->k)), py(prev->strength), px(static_cast<float>(r.k)), py(r.strength), blue, 3);
    }
    prev = &r;
  }
  for (const Row& r : rows) {
    if (r.boss)
      dot(px(static_cast<float>(r.k)), py(r.strength), 5, red);
    else
      dot(px(static_cast<float>(r.k)), py(r.strength), 3, r.ok ? blue : red);
  }
  std::string error;
  if (!img.SavePng(file, &error)) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
    return false;
  }
  return true;
}

// A fresh folder for one process's tries, holding a copy of `from`'s level files.
std::filesystem::path Scratch(const std::filesystem::path& from, int k) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("hd_levels_{}_{}", static_cast<long>(getpid()), k);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  for (const auto& entry : std::filesystem::directory_iterator(from, ec))
    if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), dir / entry.path().filename(), ec);
  return dir;
}

// Normal level k drawn and tuned: the first seed from `seed` on whose road repeats none of
// `roads` and whose final battle the tuner can set. The row, a line, then the level's file.
std::string DrawAndTune(const std::filesystem::path& base, int k, uint64_t seed, const std::vector<LevelFile>& roads) {
  const std::filesystem::path dir = Scratch(base, k);
  const float d = LevelGenerator::DifficultyOf(k, kNormalLevels);
  std::string out;
  // kOnCurveDraws draws on the curve; when none fits, the same draws again, off the curve
  // rather than no level at all.
  const uint64_t first = seed;
  for (int tries = 0; tries < 2 * kOnCurveDraws && out.empty(); ++tries) {
    seed = first + 7919ull * static_cast<uint64_t>(tries % kOnCurveDraws);
    LevelFile L = LevelGenerator::Generate(seed, d, k);
    bool repeat = false;
    for (const auto& other : roads) repeat |= SameRoad(other, L);
    if (repeat) continue;
    if (tries == kOnCurveDraws) std::fprintf(stderr, "level_%03d: no draw fits the curve; trying them off it\n", k);
    if (auto t = Tune(dir, k, L, tries < kOnCurveDraws ? kCurveSlack : 1e6f); t && Judge(t->level).empty()) {
      Row r{k, L.arena.boss, true, t->strength, t->carelessShare, t->margin};
      out = EncodeRow(r) + fmt::format("{}\n", seed) + t->level.ToJson();
      break;
    }
    std::fprintf(stderr, "level_%03d: seed %llu has no strength that keeps both verdicts; drawing again\n", k, static_cast<unsigned long long>(seed));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return out;
}

int All(int argc, char** argv) {
  const char* outDir = Arg(argc, argv, "--out");
  if (!outDir) return Usage();
  std::filesystem::path dir(outDir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "%s: %s\n", outDir, ec.message().c_str());
    return 1;
  }
  struct Entry {
    std::string file;
    LevelFile level;
  };
  std::vector<Entry> entries;
  entries.push_back({"tutorial_1.json", LevelGenerator::Generate(kBaseSeed, 0.0f, 1, LevelType::Tutorial)});
  for (int b = 1; b <= kBonusLevels; ++b)
    entries.push_back({fmt::format("bonus_{}.json", b), LevelGenerator::Generate(kBaseSeed + 100 + b, 0.15f, b, LevelType::Bonus)});
  const size_t fixed = entries.size();
  const bool tune = Arg(argc, argv, "--tune") != nullptr || (argc > 2 && std::string_view(argv[argc - 1]) == "--tune");
  // Untuned: the first draw of each seed whose road repeats no earlier one.
  std::vector<uint64_t> seeds;
  for (int k = 1; k <= kNormalLevels; ++k) {
    uint64_t seed = kBaseSeed + 1000 + static_cast<uint64_t>(k);
    const float d = LevelGenerator::DifficultyOf(k, kNormalLevels);
    LevelFile L;
    for (int tries = 0; tries < 40; ++tries, seed += 7919) {
      L = LevelGenerator::Generate(seed, d, k);
      bool repeat = false;
      for (const auto& e : entries) repeat |= SameRoad(e.level, L);
      if (!repeat) break;
    }
    entries.push_back({fmt::format("level_{:03}.json", k), L});
    seeds.push_back(seed);
  }
  std::vector<Row> rows;
  if (tune) {
    engine::Log::SetEnabled(false);
    // Each level is tuned in a process of its own, against every other level's first road;
    // a level whose tuned road still repeats one is drawn again once all are done.
    auto tuneLevel = [&](int k, uint64_t seed) {
      std::vector<LevelFile> roads;
      for (size_t i = 0; i < entries.size(); ++i)
        if (i != fixed + static_cast<size_t>(k - 1)) roads.push_back(entries[i].level);
      return DrawAndTune(dir, k, seed, roads);
    };
    // --from/--to: tune only those levels; the others keep the files in DIR when they are
    // sound levels of the same number, else their first draw untuned.
    int from = 1, to = kNormalLevels;
    if (const char* f = Arg(argc, argv, "--from")) from = std::clamp(std::atoi(f), 1, kNormalLevels);
    if (const char* t = Arg(argc, argv, "--to")) to = std::clamp(std::atoi(t), from, kNormalLevels);
    for (int k = 1; k <= kNormalLevels; ++k) {
      if (k >= from && k <= to) continue;
      std::string error;
      if (auto kept = LevelFile::Load((dir / entries[fixed + static_cast<size_t>(k - 1)].file).string(), &error); kept && kept->index == k)
        entries[fixed + static_cast<size_t>(k - 1)].level = *kept;
    }
    for (const auto& e : entries)
      if (!Write(dir / e.file, e.level)) return 1;
    std::vector<std::string> results(kNormalLevels);
    // The hardest (slowest) levels first, so that no long one is left running alone at the end.
    const size_t count = static_cast<size_t>(to - from + 1);
    auto tuned = InProcesses(Jobs(argc, argv), count, [&](size_t i) {
      const int k = to - static_cast<int>(i);
      return tuneLevel(k, seeds[static_cast<size_t>(k - 1)]);
    });
    for (size_t i = 0; i < count; ++i) results[static_cast<size_t>(to - 1) - i] = tuned[i];
    for (int pass = 0; pass < 2; ++pass) {
      rows.clear();
      for (int k = from; k <= to; ++k) {
        std::string& res = results[static_cast<size_t>(k - 1)];
        std::string rest, error;
        auto row = DecodeRow(res, &rest);
        const size_t nl = rest.find('\n');
        std::optional<LevelFile> L;
        if (row && nl != std::string::npos) L = LevelFile::Parse(rest.substr(nl + 1), fmt::format("level_{:03}.json", k), &error);
        if (!row || !L) {
          // Reported, and the level keeps its untuned first draw: the others are still worth writing.
          std::fprintf(stderr, "level_%03d: no seed could be tuned%s%s\n", k, error.empty() ? "" : ": ", error.c_str());
          Row failed;
          failed.k = k;
          failed.boss = entries[fixed + static_cast<size_t>(k - 1)].level.arena.boss;
          rows.push_back(failed);
          results[static_cast<size_t>(k - 1)] = "untuned";
          continue;
        }
        seeds[static_cast<size_t>(k - 1)] = std::strtoull(rest.c_str(), nullptr, 10);
        entries[fixed + static_cast<size_t>(k - 1)].level = *L;
        rows.push_back(*row);
      }
      bool redrawn = false;
      for (int k = from; k <= to; ++k) {
        const size_t i = fixed + static_cast<size_t>(k - 1);
        bool repeat = false;
        for (size_t j = 0; j < i; ++j) repeat |= SameRoad(entries[i].level, entries[j].level);
        if (!repeat) continue;
        for (const auto& e : entries)
          if (!Write(dir / e.file, e.level)) return 1;
        std::vector<LevelFile> roads;
        for (size_t j = 0; j < entries.size(); ++j)
          if (j != i) roads.push_back(entries[j].level);
        results[static_cast<size_t>(k - 1)] = DrawAndTune(dir, k, seeds[static_cast<size_t>(k - 1)] + 7919, roads);
        redrawn = true;
      }
      if (!redrawn) break;
    }
  }
  int bad = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t j = 0; j < i; ++j)
      if (SameRoad(entries[i].level, entries[j].level)) {
        std::fprintf(stderr, "%s repeats the road of %s\n", entries[i].file.c_str(), entries[j].file.c_str());
        ++bad;
      }
    std::string verdict = Judge(entries[i].level);
    if (!verdict.empty()) {
      std::fprintf(stderr, "%s: %s\n", entries[i].file.c_str(), verdict.c_str());
      ++bad;
    }
    if (!Write(dir / entries[i].file, entries[i].level)) ++bad;
    std::printf("%s: %s\n", entries[i].file.c_str(), Summary(entries[i].level).c_str());
  }
  for (const Row& r : rows) {
    std::printf("%s\n", RowText(r).c_str());
    if (!r.ok || !r.margin.Holds()) ++bad;
  }
  if (const char* curve = Arg(argc, argv, "--curve"); curve && !rows.empty() && !WriteCurve(curve, rows)) ++bad;
  return bad == 0 ? 0 : 1;
}

// `play`: each level's window (for its strength), then its variants, one process a level.
int Play(int argc, char** argv) {
  int from = 1, to = kNormalLevels;
  if (const char* f = Arg(argc, argv, "--from")) from = std::atoi(f);
  if (const char* t = Arg(argc, argv, "--to")) to = std::atoi(t);
  from = std::max(1, from);
  to = std::min(kNormalLevels, to);
  std::filesystem::path dir = GameBoot::DefaultLevelsDir();
  if (const char* l = Arg(argc, argv, "--levels")) dir = l;
  int variants = LevelPlay::kVariants;
  if (const char* v = Arg(argc, argv, "--variants")) variants = std::clamp(std::atoi(v), 1, 100);
  const bool trace = Arg(argc, argv, "--trace") != nullptr;
  engine::Log::SetEnabled(false);
  if (to < from) return Usage();
  if (Arg(argc, argv, "--each")) {
    // --each 1: every variant's play, one line each.
    for (int k = from; k <= to; ++k)
      for (int i = 0; i < variants; ++i)
        for (bool careless : {false, true}) {
          const LevelPlay::Variant v = LevelPlay::Variant::Of(k, i);
          const LevelPlay::Outcome o = LevelPlay::Play(k, careless, v, {}, dir);
          std::printf("level_%03d variant %d (reaction %d, aim %.3f, start +%d, arena x%.3f) %s: fight=%.1fs arenaCrowd=%d %s\n", k, i,
                      v.reactionFrames, v.steerNoise, v.startDelayFrames, v.arenaScale, careless ? "careless" : "bot", o.fightSeconds, o.arenaCount,
                      o.line.c_str());
        }
    return 0;
  }
  if (trace) {
    for (int k = from; k <= to; ++k) {
      // --trace 1: every change of the bot's crowd size, with the time and the distance run.
      int lastCount = -1;
      auto traceFrame = [&lastCount](engine::Engine& e) {
        PlayerController* pc = PlayerController::Ins();
        CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
        if (!cm || cm->countNow == lastCount) return;
        lastCount = cm->countNow;
        float at = pc->pathFollower ? pc->pathFollower->distanceTravelled : 0.0f;
        std::printf("  t=%.2f at=%.2f count=%d power=%d kills=%d arena=%d\n", e.time().time(), at, cm->countNow, cm->powerNow, cm->numKill,
                    cm->isGoDoneEndgame ? 1 : 0);
      };
      std::printf("level_%03d bot: %s\n", k, LevelPlay::Play(k, false, LevelPlay::Variant{}, traceFrame, dir).line.c_str());
    }
    return 0;
  }
  auto results = InProcesses(Jobs(argc, argv), static_cast<size_t>(to - from + 1), [&](size_t i) {
    const int k = from + static_cast<int>(i);
    Row r;
    r.k = k;
    std::string error;
    auto L = LevelFile::Load((dir / fmt::format("level_{:03}.json", k)).string(), &error);
    r.boss = L && L->arena.boss;
    if (auto w = FindWindow(dir, k, LevelPlay::Variant{})) {
      r.strength = 1.0f / std::max(w->botMax, 1e-6f);
      r.carelessShare = w->carelessMin / std::max(w->botMax, 1e-6f);
    }
    r.margin = Measure(dir, k, variants, 1);
    r.ok = r.margin.Holds() && L;
    return EncodeRow(r);
  });
  std::vector<Row> rows;
  int bad = 0;
  for (const std::string& s : results) {
    auto r = DecodeRow(s);
    if (!r) {
      ++bad;
      continue;
    }
    std::printf("%s\n", RowText(*r).c_str());
    bad += r->ok ? 0 : 1;
    rows.push_back(*r);
  }
  if (const char* curve = Arg(argc, argv, "--curve"); curve && !WriteCurve(curve, rows)) ++bad;
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string_view cmd = argv[1];
  if (cmd == "generate") return Generate(argc, argv);
  if (cmd == "check") return Check(argc, argv);
  if (cmd == "all") return All(argc, argv);
  if (cmd == "play") return Play(argc, argv);
  return Usage();
}
