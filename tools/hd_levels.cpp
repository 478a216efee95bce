// Level tool:
//   hd_levels generate --seed S --difficulty D --index N [--kind normal|tutorial|bonus] [--out FILE]
//   hd_levels check FILE...
//   hd_levels all --out DIR [--tune]
//   hd_levels play [--from K] [--to K] [--levels DIR] [--trace 1]
// `check` reads each file as the game does and plays it on paper: the best run must win; from
// difficulty 0.25 on the careless run must lose. `all` writes the tutorial, the two bonus
// levels and the 50 normal levels with rising difficulty and refuses to write roads that repeat;
// with --tune it plays every normal level in the real game to set its final battle's strength
// between what the bot beats and what a careless run loses to (a level where no strength
// parts them is drawn again).
// `play` plays normal levels K..K in the real game, headless, with the autoplay bot and with a
// careless run that never steers, and prints both results.
//
// What the generated levels hold (LEVELS.md's scale): every normal level 5, 10, 15... ends with
// a boss (one BIG enemy whose chest and head are the homing bullets' aim points); the others
// end with 3 + 12 × difficulty final-battle enemies in rows of five. Between the gate rows
// stand enemy groups (to one side early, across the road later; police from difficulty 0.2,
// shooters and chasers with their wake-up zone from 0.3, killing fences from 0.5), barrels
// among them, traps (barriers from the start, locks from 0.25, podiums from 0.4, pushers from
// 0.5) and a road pet now and then. The tutorial has one small group, bonus levels are a coin
// run. Difficulty and the enemies' health rise with the level number.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/LevelPlay.h"
#include "game/boot/GameBoot.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/flow/DataLevel.h"
#include "engine/path/PathFollower.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"

namespace {

constexpr int kNormalLevels = 50;
constexpr int kBonusLevels = 2;
constexpr uint64_t kBaseSeed = 20261223;

int Usage() {
  std::fprintf(stderr,
               "(boss levels every %d normal levels; see the head of tools/hd_levels.cpp)\n"
               "usage: hd_levels generate --seed S --difficulty D --index N [--kind normal|tutorial|bonus] [--out FILE]\n"
               "       hd_levels check FILE...\n"
               "       hd_levels all --out DIR [--tune]\n"
               "       hd_levels play [--from K] [--to K] [--levels DIR] [--trace 1]\n",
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
  return fmt::format("difficulty={:.2f} length={:.1f} turns={} rows={} walls={} people={} enemies={}/{}hp traps={} arena={}/{}hp{} "
                     "best={}/{}/{} careless={}/{}/{} seconds={:.0f}",
                     L.difficulty, L.PathLength(), L.turns.size(), L.rows.size(), L.walls.size(), L.people.size(), L.enemies.size(),
                     health, L.traps.size(), L.arena.enemies.size(), arenaHealth, L.arena.boss ? " boss" : "",
                     good.win ? "win" : "lose", good.count, good.power, careless.win ? "win" : "lose", careless.count,
                     careless.power, good.runSeconds);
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
  if (L.kind == LevelType::NormalLevel && L.difficulty >= LevelGenerator::kCarelessLosesFrom && careless.win)
    return "a careless run wins";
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
    if (kv == "tutorial") kind = LevelType::Tutorial;
    else if (kv == "bonus") kind = LevelType::Bonus;
    else if (kv != "normal") return Usage();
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
    std::printf("%s %s: %s%s%s\n", verdict.empty() ? "ok" : "FAIL", argv[i], Summary(*L).c_str(), verdict.empty() ? "" : " -- ",
                verdict.c_str());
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

// Plays normal level k from `dir` with `L` written there: whether the bot (or the careless
// run) wins.
bool Wins(const std::filesystem::path& dir, int k, const LevelFile& L, bool careless) {
  if (!Write(dir / fmt::format("level_{:03}.json", k), L)) return false;
  return LevelPlay::NormalLevel(k, careless, {}, dir).find("result=win") != std::string::npos;
}

// Sets the final battle's strength by playing the level for real: the largest health the bot
// still beats and the smallest the careless run loses to, found by halving; the level takes
// half the bot's best (or the geometric middle when the two are close). Empty when no strength parts them (the caller draws another level).
std::optional<LevelFile> Tune(const std::filesystem::path& dir, int k, const LevelFile& L, bool carelessMustLose) {
  constexpr float kLow = 0.05f, kHigh = 40.0f;
  if (!Wins(dir, k, ScaledArena(L, kLow), false)) return std::nullopt;  // lost on the road
  float lo = kLow, hi = kHigh;  // the bot wins at lo
  if (Wins(dir, k, ScaledArena(L, hi), false)) lo = hi;
  for (int i = 0; i < 9 && hi / lo > 1.08f; ++i) {
    float mid = std::sqrt(lo * hi);
    (Wins(dir, k, ScaledArena(L, mid), false) ? lo : hi) = mid;
  }
  const float botMax = lo;
  if (!carelessMustLose) return ScaledArena(L, std::min(botMax * 0.5f, 1.0f));
  float clo = kLow, chi = botMax;  // careless loses at chi?
  if (Wins(dir, k, ScaledArena(L, chi), true)) return std::nullopt;
  if (!Wins(dir, k, ScaledArena(L, clo), true)) chi = clo;
  for (int i = 0; i < 9 && chi / clo > 1.08f; ++i) {
    float mid = std::sqrt(clo * chi);
    (Wins(dir, k, ScaledArena(L, mid), true) ? clo : chi) = mid;
  }
  if (chi > botMax / 1.6f) return std::nullopt;  // too thin a margin to hold
  // Half of what the bot beats makes a real fight; never closer to either edge than the margin.
  const float m = chi * 1.4f <= botMax * 0.5f ? botMax * 0.5f : std::sqrt(chi * botMax);
  LevelFile tuned = ScaledArena(L, m);
  if (!Wins(dir, k, tuned, false) || Wins(dir, k, tuned, true)) return std::nullopt;
  return tuned;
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
  const bool tune = Arg(argc, argv, "--tune") != nullptr || (argc > 2 && std::string_view(argv[argc - 1]) == "--tune");
  if (tune) {
    engine::Log::SetEnabled(false);
    for (const auto& e : entries)
      if (!Write(dir / e.file, e.level)) return 1;
  }
  for (int k = 1; k <= kNormalLevels; ++k) {
    uint64_t seed = kBaseSeed + 1000 + static_cast<uint64_t>(k);
    float d = LevelGenerator::DifficultyOf(k, kNormalLevels);
    LevelFile L;
    for (int tries = 0; tries < 40; ++tries, seed += 7919) {
      L = LevelGenerator::Generate(seed, d, k);
      // A road like an earlier one: draw another from the next seed.
      bool repeat = false;
      for (const auto& e : entries) repeat |= SameRoad(e.level, L);
      if (repeat) continue;
      if (!tune) break;
      if (auto tuned = Tune(dir, k, L, true)) {
        L = *tuned;
        break;
      }
      std::fprintf(stderr, "level_%03d: seed %llu does not part the bot from a careless run; drawing again\n", k,
                   static_cast<unsigned long long>(seed));
    }
    entries.push_back({fmt::format("level_{:03}.json", k), L});
    if (tune && !Write(dir / entries.back().file, L)) return 1;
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
  return bad == 0 ? 0 : 1;
}

int Play(int argc, char** argv) {
  int from = 1, to = kNormalLevels;
  if (const char* f = Arg(argc, argv, "--from")) from = std::atoi(f);
  if (const char* t = Arg(argc, argv, "--to")) to = std::atoi(t);
  std::filesystem::path dir;
  if (const char* l = Arg(argc, argv, "--levels")) dir = l;
  const bool trace = Arg(argc, argv, "--trace") != nullptr;
  engine::Log::SetEnabled(false);
  int bad = 0;
  for (int k = std::max(1, from); k <= std::min(kNormalLevels, to); ++k) {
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
    std::string good = LevelPlay::NormalLevel(k, false, trace ? std::function<void(engine::Engine&)>(traceFrame) : nullptr, dir), careless = LevelPlay::NormalLevel(k, true, {}, dir);
    bool goodWins = good.find("result=win") != std::string::npos;
    bool carelessLoses = careless.find("result=lose") != std::string::npos;
    float d = LevelGenerator::DifficultyOf(k, kNormalLevels);
    bool ok = goodWins && (d < LevelGenerator::kCarelessLosesFrom || carelessLoses);
    bad += ok ? 0 : 1;
    std::printf("%s level_%03d difficulty=%.2f bot: %s | careless: %s\n", ok ? "ok" : "FAIL", k, d, good.c_str(), careless.c_str());
    std::fflush(stdout);
  }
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
