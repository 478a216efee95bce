#pragma once
// One level as the files in assets/levels/ describe it; LevelFileReader reads it, LevelChecker
// checks it and LevelFileWriter writes it.
//
// Everything on the road is placed by distance along the path (`at`, level units) plus a
// sideways offset `x` (level units, positive to the right of the direction of travel), so
// content stays on the road whatever the path's shape. The arena's own pieces (enemy slots,
// zones) are in the arena's frame: origin where the "Endgame" trigger stands on the path,
// +z along the path's direction there, +x to its right.
//
// Reading never throws: a file that is too big, too deep, not JSON, of the wrong shape or
// with values that would put things off the road is refused with one message of the form
// "<file>: <field>: <reason>", e.g. "level_007.json: rows[2].gates[1].sign: expected one
// of + - × ÷".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/rules/GateRule.h"
#include "game/vocab/Enums.h"

struct LevelGate {
  TypeDoor kind = TypeDoor::MONSTER;
  char16_t sign = GateRule::kPlus;
  int32_t number = 1;
  float x = 0.0f;           // sideways offset on the road
  float slideSpeed = 0.0f;  // single gates: 0 stands still, negative starts towards smaller x
  bool eased = false;       // single gates: eased swing instead of linear sliding
};

// A row across the road: one single gate, or a pair of which only the first touched counts.
struct LevelGateRow {
  float at = 0.0f;
  bool pair = false;
  std::vector<LevelGate> gates;  // 1 for a single gate, 2 for a pair
  float rearmAt = 0.0f;          // pairs: the "ReturnNormal" zone that clears the pair latch
};

// A bend of the road: "Rotate" where it starts, "RotateDone" where it ends.
struct LevelTurn {
  float rotateAt = 0.0f;
  float doneAt = 0.0f;
};

// A deadly wall ("TrapWall"): a block across part of the road.
struct LevelWall {
  float at = 0.0f;
  float x = 0.0f;
  float width = 0.1f;
};

// Bystander monsters ("People") standing on the road; they join the crowd when touched.
struct LevelPeople {
  float at = 0.0f;
  float x = 0.0f;
  int32_t count = 1;                     // used when `offsets` is empty: a small cluster
  std::vector<engine::Vector2> offsets;  // (sideways, along) from (x, at), one per bystander
  int32_t Count() const { return offsets.empty() ? count : static_cast<int32_t>(offsets.size()); }
  // Where each bystander stands, (sideways, along) from (x, at): the offsets, or the small
  // ring the builder makes of `count` when there are none.
  std::vector<engine::Vector2> Spots() const;
  static constexpr float kBystanderRadius = 0.025f;
};

// A floor box in the arena's frame.
struct LevelZone {
  float z = 0.0f;
  float width = 0.5f;
  float depth = 0.2f;
};

// A final-battle enemy, in the arena's frame. A boss (BIG) carries the aim points homing
// bullets fly to: offsets (sideways, up, along) in level units from its feet, inside its body.
struct LevelEnemySlot {
  float x = 0.0f;
  float z = 1.0f;
  int32_t health = 30;
  TypeEnemy type = TypeEnemy::NORMAL_END;
  std::vector<engine::Vector3> aims;
};

// An enemy standing on the road, facing the crowd. With a wake-up zone (`wake`, an index
// into `wakes`) it chases the crowd once the crowd reaches the zone; without, it stands.
struct LevelRoadEnemy {
  float at = 0.0f;
  float x = 0.0f;
  TypeEnemy type = TypeEnemy::NORMAL;
  int32_t health = 30;
  float speed = 0.2f;  // chase speed, level units per second
  int32_t wake = -1;
};

// A wake-up zone across the road ("ZombieCheckMove"): its enemies start chasing together.
struct LevelWake {
  float at = 0.0f;
};

enum class TrapKind : int32_t { Barrier, Lock, Podium, Pusher, Barrel };

// A trap on the road. Barrier, lock and podium block `width` of the road with deadly parts
// until shot down (a barrier takes 4 hits, a lock and a podium `hits`); a pusher swings a
// deadly arm across `width` when the first monster nears; a barrel blows up when shot and
// kills the enemies within `blast`.
struct LevelTrap {
  TrapKind kind = TrapKind::Barrier;
  float at = 0.0f;
  float x = 0.0f;
  float width = 0.2f;
  int32_t hits = 4;
  float blast = 0.2f;
  static constexpr int kBarrierHits = 4;
  int32_t Hits() const { return kind == TrapKind::Barrier ? kBarrierHits : hits; }
  bool Blocks() const { return kind == TrapKind::Barrier || kind == TrapKind::Lock || kind == TrapKind::Podium; }
};

// A wall that kills enemies ("WallZombie", "WallZombieFx") or stops ninjas ("WallStopZombie").
struct LevelEnemyWall {
  std::string tag = "WallZombie";
  float at = 0.0f;
  float x = 0.0f;
  float width = 0.5f;
};

// A pet waiting on the road; the first monster to touch it makes it the crowd's pet.
struct LevelRoadPet {
  float at = 0.0f;
  float x = 0.0f;
  int32_t id = 0;
};

// A key lying on the road: the first monster to touch it adds a key to the wallet, and keys
// open the chest room in the lobby.
struct LevelKey {
  float at = 0.0f;
  float x = 0.0f;
};

struct LevelArena {
  float at = 0.0f;     // the "Endgame" trigger
  int32_t layout = 0;  // TypeEndgame: 0 ahead (+z), 1 enemies march towards -x, 2 towards +x
  bool boss = false;
  std::vector<LevelEnemySlot> enemies;
  LevelZone endgame{0.0f, 0.6f, 0.1f};
  LevelZone monsterMove{0.9f, 1.2f, 0.2f};
  LevelZone monsterFind{0.35f, 0.8f, 0.5f};
  engine::Vector2 gather{0.0f, 0.45f};  // (x, z) the enemies head for first
};

// A scenery slot beside the road; the map's scenery groups show a theme's piece for `kind`.
struct LevelScenery {
  float at = 0.0f;
  float x = 0.5f;  // beyond the road's edge
  int32_t kind = 0;
  float scale = 1.0f;
};

struct LevelFile {
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxFileBytes = 256 * 1024;
  static constexpr int kMaxDepth = 8;
  static constexpr size_t kMaxWaypoints = 64;
  static constexpr size_t kMaxItems = 64;  // rows, turns, walls, people groups, enemy slots
  static constexpr size_t kMaxScenery = 256;
  static constexpr int kMaxPeoplePerGroup = 20;
  static constexpr int kSceneryKinds = 8;
  static constexpr float kMinLength = 4.0f;
  static constexpr float kMaxLength = 40.0f;
  static constexpr float kSlideReach = 0.092f;  // a sliding gate's swing either side of its x
  static constexpr float kMinRowGap = 1.0f;
  // The boss's body (its trigger) in level units from its feet: aim points must lie inside.
  static constexpr float kBossHalfWidth = 0.06f, kBossHeight = 0.22f, kBossHalfDepth = 0.05f;

  std::string name;
  LevelType kind = LevelType::NormalLevel;
  int32_t index = 1;
  uint64_t seed = 0;
  float difficulty = 0.0f;  // 0 (tutorial) .. 1 (hardest)
  float roadHalfWidth = 0.25f;
  std::vector<engine::Vector3> waypoints;
  std::vector<LevelTurn> turns;
  std::vector<LevelGateRow> rows;
  std::vector<LevelWall> walls;
  std::vector<LevelPeople> people;
  LevelArena arena;
  std::vector<LevelScenery> scenery;
  // The fight on the road (all optional in the file).
  std::vector<LevelRoadEnemy> enemies;
  std::vector<LevelWake> wakes;
  std::vector<LevelTrap> traps;
  std::vector<LevelEnemyWall> enemyWalls;
  std::vector<LevelRoadPet> pets;
  static constexpr int kPetKinds = 6;
  std::vector<LevelKey> keys;

  // Reads and checks a level. `source` names the file in messages. Nothing on failure, with
  // the message in `error`.
  static std::optional<LevelFile> Parse(std::string_view text, std::string_view source, std::string* error);
  static std::optional<LevelFile> Load(const std::string& path, std::string* error);
  // The checks Parse makes after reading, for levels built in code: the first problem as
  // "<field>: <reason>", or empty when the level is sound.
  std::string Check() const;
  // The file form; Parse reads it back to an equal level.
  std::string ToJson() const;

  float PathLength() const;
};

// Trap kind as text ("barrier", "lock", "podium", "pusher", "barrel") and back.
std::string TrapKindText(TrapKind kind);
std::optional<TrapKind> ParseTrapKind(std::string_view text);

// Sign as text ("+", "-", "×", "÷") and back.
std::string SignText(char16_t sign);
std::optional<char16_t> ParseSign(std::string_view text);
