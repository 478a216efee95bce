#include "game/crowd/CharacterManager.h"
#include "game/rules/GateRule.h"
#include "game/vocab/Saturating.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/SpawnPop.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

namespace {
bool InGame() {
  GameContext* gm = GameContext::Current();
  return gm && gm->CurrentGameState() == GameState::IN_GAME;
}
}  // namespace

// Built once, on the first call. The rings hold 4, 8, 16 and 20 slots, 48 in all, which fills the
// array exactly; widening a ring's bounds would write past its end.
const std::array<std::pair<int, int>, 48>& CharacterManager::RingOrder() {
  static const auto order = [] {
    std::array<std::pair<int, int>, 48> out{};
    size_t n = 0;
    for (int r = 1; r <= 4; ++r)
      for (int k = -r; k <= r; ++k)
        for (int l = -r; l <= r; ++l) {
          // The squared distance decides the ring. The lower bound is exclusive and the upper
          // inclusive, so no slot falls into two rings: (1, 1) has d = 2 and goes to ring 2, (2,
          // 0) has d = 4 and also stays in ring 2.
          int d = k * k + l * l;
          if ((r - 1) * (r - 1) < d && d <= r * r) out[n++] = {k, l};
        }
    return out;
  }();
  return order;
}

int CharacterManager::CheckPower(int power) {
  static constexpr int kBelow[] = {10, 30, 50, 80, 110, 140, 180, 220, 250, 280, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850};
  for (int k = 0; k < 22; ++k)
    if (power < kBelow[k]) return k;
  return 22;
}

engine::Vector3 CharacterManager::SlotPosition(int i, int j) const {
  // At a spacing of 0.1 the centre lies at z = 0.05 and slot (1, 0) at z = 0. The remainder of a
  // negative odd column is -1, not 0, so columns -1 and 1 are treated alike.
  float z = dis2Mon * static_cast<float>(j) + (i % 2 == 0 ? dis2Mon / 2 : 0.0f);
  return {dis2Mon * static_cast<float>(i), 0.0f, z};
}

MonsterManager* CharacterManager::CreateMonster(int model) {
  PlayerController* pc = owner.Get();
  if (!pc) return nullptr;
  const auto& table = pc->characterConfig.monsters;
  if (table.empty()) return nullptr;
  const engine::Prefab* prefab = table[static_cast<size_t>(std::clamp(model, 0, static_cast<int>(table.size()) - 1))];
  if (!prefab || !*prefab) return nullptr;
  engine::Transform* parent = pc->characterMovement ? pc->characterMovement->monsterParent.Get() : nullptr;
  engine::GameObject* go = engine().Instantiate(*prefab, parent ? parent : transform());
  MonsterManager* m = go ? go->GetComponent<MonsterManager>() : nullptr;
  if (go && !m) engine().Destroy(go);
  // Its pop finds its parts now, not in the frame of its first pop (PlayFxSpawn keeps the muzzle).
  if (m)
    if (auto* pop = m->GetComponent<SpawnPop>()) pop->Prepare(m->v3Begin.Get());
  return m;
}

void CharacterManager::FillReserve() {
  std::erase_if(reserve_, [](const engine::Ref<MonsterManager>& r) { return !r.IsAlive(); });
  reserve_.reserve(2 * kMaxCount);
  // Enough to fill the crowd, and to fill it again once after it lost every monster.
  const size_t fill = _monstersManagers.size() < kMaxCount ? kMaxCount - _monstersManagers.size() : 0;
  const size_t want = fill + kMaxCount;
  const size_t from = reserve_.size();
  while (reserve_.size() < want) {
    MonsterManager* m = CreateMonster(numMonsterNow);
    if (!m) break;
    // Its animator binds its parts now (a step of no time), not in the frame it is taken.
    if (auto* a = m->aniMonster.Get()) a->Advance(0.0f);
    reserve_.emplace_back(m);
  }
  // Hidden once all are made: the lists of the systems a monster joins (bodies, animators,
  // colliders) grow now to what the crowd and its whole reserve need at once.
  for (size_t k = from; k < reserve_.size(); ++k)
    if (MonsterManager* m = reserve_[k].Get()) m->gameObject()->SetActive(false);
}

MonsterManager* CharacterManager::TakeMonster(int model) {
  while (!reserve_.empty()) {
    MonsterManager* m = reserve_.back().Get();
    reserve_.pop_back();
    if (!m) continue;
    if (CheckPower(m->powerLimitDown) != model && !MonsterModels::ChangeModel(*m, model)) {
      engine().Destroy(m->gameObject());
      continue;
    }
    // Its contacts ordered after everything made before, as a new monster's would be.
    if (auto* box = m->GetComponent<engine::BoxCollider>()) box->RenewInstanceID();
    m->gameObject()->SetActive(true);
    return m;
  }
  return CreateMonster(model);
}

void CharacterManager::Init() {
  if (GameContext* gm = GameContext::Current()) playerDataManager = engine::Ref<PlayerDataManager>(gm->GetPlayerDataManager());
  _monstersManagers.clear();
  joinsOwed_ = 0;
  // Room for a full crowd: growing and choosing a target in play make nothing.
  _monstersManagers.reserve(kMaxCount + 1);
  targetScratch_.reserve(kMaxCount + 1);
  for (size_t k = fxNext_; k < fxQueue_.size(); ++k)
    if (MonsterManager* m = fxQueue_[k].Get()) m->fxQueued = false;
  fxQueue_.clear();
  fxQueue_.reserve(kFxQueue);
  fxNext_ = 0;
  // Looks left over from the last level are those of bodies it took with it.
  deadLooks_.clear();
  deadLooks_.reserve(kFxQueue);
  deadNext_ = 0;
  if (auto* data = playerDataManager.Get()) {
    powerNow = data->GetPowerNow();
    countNow = std::clamp(data->GetCountNow(), 1, kMaxCount);
  }
  dis2Mon = 0.1f;
  speedMonster = 0.1f;
  numDamageNow = 10;
  numKill = 0;
  lastLoss = Loss::None;
  speedAttackAnim = 0.0f;
  numMonsterNow = CheckPower(powerNow);
  SpawnCircle();
  FillReserve();
  if (!_monstersManagers.empty())
    if (MonsterManager* m = _monstersManagers.front().Get()) {
      MonsterModels::PrebuildShots(*m);
      // The whole crowd and its reserve, and an arena's enemies, may lie fallen at once.
      if (RagdollManager* rag = m->ragdollMonster.Get()) rag->PrepareCleanUps(4 * kMaxCount);
    }
  if (PlayerController* pc = owner.Get())
    if (auto* label = pc->characterUI.Get()) label->Init();
}

void CharacterManager::LobbyFootprint(engine::Vector3& centre, float& radius) const {
  PlayerController* pc = owner.Get();
  CharacterMovement* mv = pc ? pc->characterMovement.Get() : nullptr;
  engine::Transform* container = mv ? mv->monsterParent.Get() : nullptr;
  const engine::Transform* holder = container ? container->parent() : nullptr;
  // The container glides to its place for the crowd's size; frame where it is going.
  auto world = [&](const engine::Vector3& slot) {
    if (!container) return transform()->TransformPoint(slot);
    const engine::Vector3 local = mv->v3monsterParent + container->localRotation() * (container->localScale() * slot);
    return holder ? holder->TransformPoint(local) : local;
  };
  struct Spot {
    engine::Vector3 at;
    float reach;
  };
  std::vector<Spot> spots;
  spots.reserve(_monstersManagers.size());
  engine::Vector3 lo{1e9f}, hi{-1e9f};
  std::vector<engine::Renderer*> parts;
  for (const auto& r : _monstersManagers) {
    MonsterManager* m = r.Get();
    if (!m || !m->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 at = world(SlotPosition(m->i, m->j));
    // How far its body (held item included) reaches from where it stands: across the ground,
    // and up, so that a tall model frames as a wide one.
    const engine::Vector3 pivot = m->transform()->position();
    float reach = 0.0f;
    parts.clear();
    m->gameObject()->GetComponentsInChildren(parts);
    for (engine::Renderer* part : parts) {
      if (!part->isActiveAndEnabled()) continue;
      const engine::Bounds b = part->bounds();
      const engine::Vector3 off = glm::abs(b.center - pivot) + b.extents;
      reach = std::max({reach, std::hypot(off.x, off.z), off.y});
    }
    spots.push_back({at, reach});
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  }
  if (spots.empty()) {
    centre = transform()->position();
    radius = 0.0f;
    return;
  }
  centre = (lo + hi) * 0.5f;
  centre.y = lo.y;
  radius = 0.0f;
  for (const Spot& s : spots) radius = std::max(radius, std::hypot(s.at.x - centre.x, s.at.z - centre.z) + s.reach);
}

void CharacterManager::FrameLobbyCamera(bool animated) const {
  GameContext* gm = GameContext::Current();
  CameraController* cam = gm ? gm->MainCamera() : nullptr;
  if (!cam) return;
  engine::Vector3 centre;
  float radius = 0.0f;
  LobbyFootprint(centre, radius);
  cam->FrameLobbyCrowd(centre, radius, LiveCount(), animated);
}

void CharacterManager::SpawnCircle() {
  if (MonsterManager* m = CreateMonster(numMonsterNow)) {
    // The same point as SlotPosition(0, 0), so the centre monster has no distance to walk while
    // the spacing stays unchanged.
    m->transform()->SetLocalPosition({0, 0, dis2Mon * 0.5f});
    m->transform()->SetLocalEulerAngles({0, 180, 0});
    m->i = m->j = 0;
    m->powerNow = powerNow;
    _monstersManagers.emplace_back(m);
  }
  // Starts at 1 for the centre monster: a size of 5 fills four ring slots, exactly the first ring.
  int counter = 1;
  for (auto [i, j] : RingOrder()) {
    if (counter >= countNow) break;
    MonsterManager* m = CreateMonster(numMonsterNow);
    if (!m) break;
    m->powerNow = powerNow;
    m->transform()->SetLocalEulerAngles({0, 180, 0});
    m->transform()->SetLocalPosition(SlotPosition(i, j));
    m->i = i;
    m->j = j;
    _monstersManagers.emplace_back(m);
    ++counter;
  }
  if (PlayerController* pc = owner.Get())
    if (auto* ev = pc->characterEvent.Get()) ev->CheckItemOnMonster();
}

void CharacterManager::CheckChangeTarget() {
  if (countNow <= 5)
    dis2Mon = 0.08f;
  else if (countNow <= 13)
    dis2Mon = 0.064f;
  else if (countNow <= 29)
    dis2Mon = 0.056f;
  else
    dis2Mon = 0.048f;
  const auto& order = RingOrder();
  for (size_t n = 1; n < _monstersManagers.size() && n - 1 < order.size(); ++n)
    if (MonsterManager* m = _monstersManagers[n].Get()) {
      m->i = order[n - 1].first;
      m->j = order[n - 1].second;
    }
}

void CharacterManager::CheckChangeCount() {
  // Survivors keep their relative order but may move to lower indices. countNow is left as it is.
  std::erase_if(_monstersManagers, [](const engine::Ref<MonsterManager>& r) { return !r.IsAlive(); });
}

void CharacterManager::UpdateIngame() {
  CheckChangeCount();
  JoinOwed();
  RemodelOwed();
  float step = speedMonster * engine().time().deltaTime();
  for (auto& r : _monstersManagers) {
    MonsterManager* m = r.Get();
    if (!m) continue;
    engine::Vector3 target = SlotPosition(m->i, m->j);
    engine::Vector3 at = m->transform()->localPosition();
    if (at == target) continue;
    m->transform()->SetLocalPosition(engine::math::MoveTowards(at, target, step));
    m->SetBool(MonsterManager::kIsRun, true);
  }
}

void CharacterManager::UpdateInEndGame() {
  for (auto& r : _monstersManagers)
    if (MonsterManager* m = r.Get()) m->UpdateInEndGame();
}

void CharacterManager::RotateEnterGame() {
  for (auto& r : _monstersManagers) {
    MonsterManager* m = r.Get();
    if (!m) continue;
    // Both end angles face the same way; the coin toss only decides whether the half turn runs
    // from 180 down to 0 or up to 360. FastBeyond360 keeps the second from being shortened to the
    // first.
    bool down = engine().random().value() <= 0.5f;
    m->transform()->SetLocalEulerAngles({0, 180, 0});
    engine::DOLocalRotate(m->transform(), {0, down ? 0.0f : 360.0f, 0}, 0.5f, engine::RotateMode::FastBeyond360);
  }
}

void CharacterManager::PlaySound(bool up) {
  if (SoundManager* s = SoundManager::Instance(engine())) {
    if (up)
      s->PlaySoundDoorUp();
    else
      s->PlaySoundDoorDown();
  }
}

void CharacterManager::AddPowerNow(int) {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundFxUpgrade();
  int old = CheckPower(powerNow);
  powerNow = Saturating::Add(powerNow, 5);
  if (auto* data = playerDataManager.Get()) data->SetPowerNow(powerNow);
  PlayerController* pc = owner.Get();
  if (pc)
    if (auto* label = pc->characterUI.Get()) label->SetTextCoin(powerNow, true);
  numMonsterNow = CheckPower(powerNow);
  if (numMonsterNow == old) {
    for (auto& r : _monstersManagers)
      if (MonsterManager* m = r.Get()) {
        m->powerNow = Saturating::Add(m->powerNow, 5);
        QueueFxSpawn(m);
      }
    return;
  }
  bool replaced = false;
  for (auto& r : _monstersManagers) {
    MonsterManager* old_m = r.Get();
    if (!old_m) continue;
    if (Remodel(*old_m, numMonsterNow)) {
      old_m->SetFloat(MonsterManager::kSpeedAttack, speedAttackAnim);
      old_m->powerNow = powerNow;
      old_m->transform()->SetEulerAngles({0, 180, 0});
      QueueFxSpawn(old_m);
      continue;
    }
    MonsterManager* m = CreateMonster(numMonsterNow);
    if (!m) continue;
    m->SetFloat(MonsterManager::kSpeedAttack, speedAttackAnim);
    m->powerNow = powerNow;
    m->i = old_m->i;
    m->j = old_m->j;
    m->transform()->SetLocalPosition(old_m->transform()->localPosition());
    m->transform()->SetEulerAngles({0, 180, 0});
    engine().Destroy(old_m->gameObject());
    r = engine::Ref<MonsterManager>(m);
    QueueFxSpawn(m);
    replaced = true;
  }
  if (pc && replaced)
    if (auto* ev = pc->characterEvent.Get()) ev->CheckItemOnMonster();
  // Another model may stand wider.
  if (!InGame()) FrameLobbyCamera(true);
}

void CharacterManager::Fall(MonsterManager* m, bool playSound) {
  m->TurnOnRagdoll();
  QueueDeadLook(m);
  PlayerController* pc = owner.Get();
  if (pc && pc->mapManager) m->transform()->SetParent(pc->mapManager->transform(), true);
  // Out of the crowd: its body must not join bystanders or die again on a wall, which would
  // count it a second time.
  if (auto* ev = m->GetComponent<MonsterEvent>()) engine().DestroyImmediate(ev);
  if (playSound)
    if (SoundManager* s = SoundManager::Instance(engine())) s->PlayFxSoundIf(m->soundDead);
}

void CharacterManager::AddCountMonster(int countMonster, bool isInLobby) {
  PlayerController* pc = owner.Get();
  // Dead entries first: shrinking pops from the end, and a dead entry popped there would leave
  // a live monster the count no longer knows of.
  CheckChangeCount();
  int target = Saturating::Add(countNow, countMonster);
  if (target >= kMaxCount + 1) {
    countNow = kMaxCount;
  } else {
    countNow = target;
    if (target <= 0) {
      lastLoss = Loss::Gate;
      if (pc)
        if (auto* ev = pc->characterEvent.Get()) ev->GameLose();
      joinsOwed_ = 0;
      for (auto& r : _monstersManagers)
        if (MonsterManager* m = r.Get()) Fall(m, false);
      // The bodies are the map's now; the crowd must not walk them to slots.
      _monstersManagers.clear();
      return;
    }
  }
  if (InGame()) CheckChangeTarget();
  if (pc)
    if (auto* mv = pc->characterMovement.Get()) {
      mv->CheckV3Parent();
      mv->CheckLimitLeftRight();
    }
  if (!_monstersManagers.empty())
    if (MonsterManager* first = _monstersManagers[0].Get()) first->i = first->j = 0;
  const size_t n = _monstersManagers.size();
  joinsOwed_ = 0;
  int c = 0;
  for (auto [i, j] : RingOrder()) {
    ++c;
    if (c >= countNow) {
      if (static_cast<size_t>(c) >= n) break;
      // One entry falls per slot beyond the new size: the list ends with countNow entries.
      if (_monstersManagers.size() > static_cast<size_t>(countNow)) {
        engine::Ref<MonsterManager> last = _monstersManagers.back();
        _monstersManagers.pop_back();
        if (MonsterManager* m = last.Get()) Fall(m, true);
      }
      continue;
    }
    if (static_cast<size_t>(c) < _monstersManagers.size()) continue;
    // On the road the newcomers stream in, a few a frame (UpdateIngame takes the rest).
    if (InGame() && !JoinTurn()) {
      joinsOwed_ = countNow - static_cast<int>(_monstersManagers.size());
      break;
    }
    if (!Join(i, j, isInLobby)) break;
  }
  if (isInLobby) FrameLobbyCamera(true);
}

bool CharacterManager::JoinTurn() { return joins_.Take(engine().time().frameCount()); }

bool CharacterManager::Join(int i, int j, bool isInLobby) {
  MonsterManager* m = TakeMonster(numMonsterNow);
  if (!m) return false;
  QueueFxSpawn(m);
  m->SetFloat(MonsterManager::kSpeedAttack, speedAttackAnim);
  _monstersManagers.emplace_back(m);
  // The others hold it already.
  m->TurnOnItemSkin(EquippedItem(), false);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlayFxSoundIf(m->soundHappy);
  if (isInLobby) m->transform()->SetLocalEulerAngles({0, 180, 0});
  m->transform()->SetLocalPosition(SlotPosition(i, j));
  m->i = i;
  m->j = j;
  if (InGame()) {
    m->SetBool(MonsterManager::kIsRun, true);
    m->numLayerTarget = 1.0f;
    m->powerNow = m->powerLimitDown;
  } else {
    m->powerNow = powerNow;
  }
  return true;
}

void CharacterManager::JoinOwed() {
  if (joinsOwed_ <= 0) return;
  const auto& order = RingOrder();
  while (joinsOwed_ > 0) {
    const size_t c = _monstersManagers.size();  // the list index the next one takes
    if (c == 0 || c - 1 >= order.size() || !JoinTurn()) return;
    if (!Join(order[c - 1].first, order[c - 1].second, false)) {
      joinsOwed_ = 0;
      return;
    }
    --joinsOwed_;
  }
}

void CharacterManager::ChangeCountDoor(int a, char16_t b) {
  CheckChangeCount();
  AddCountMonster(GateRule::CountChange(b, a, static_cast<int>(_monstersManagers.size()) + joinsOwed_), false);
  PlaySound(GateRule::IsGood(b));
}

void CharacterManager::ChangePowerDoor(int a) {
  powerNow = Saturating::Add(powerNow, a);
  PlayerController* pc = owner.Get();
  if (pc)
    if (auto* label = pc->characterUI.Get()) label->SetTextCoin(powerNow, a > 0);
  // Going by index works because CheckChangeMonster replaces an entry in place and never alters
  // the list's length.
  for (size_t k = 0; k < _monstersManagers.size(); ++k) CheckChangeMonster(k, a);
}

void CharacterManager::CheckChangeMonster(size_t index, int numAddPower) {
  MonsterManager* old_m = _monstersManagers[index].Get();
  if (!old_m) return;
  old_m->powerNow = std::max(Saturating::Add(old_m->powerNow, numAddPower), 0);
  if (old_m->powerNow >= old_m->powerLimitDown && old_m->powerNow < old_m->powerLimitUp) return;
  if (InGame() && !RemodelTurn()) return;  // RemodelOwed takes it up in a later frame
  ApplyModel(index);
}

bool CharacterManager::RemodelTurn() { return remodels_.Take(engine().time().frameCount()); }

void CharacterManager::RemodelOwed() {
  for (size_t k = 0; k < _monstersManagers.size(); ++k) {
    MonsterManager* m = _monstersManagers[k].Get();
    if (!m || (m->powerNow >= m->powerLimitDown && m->powerNow < m->powerLimitUp)) continue;
    if (!RemodelTurn()) return;
    ApplyModel(k);
  }
}

void CharacterManager::ApplyModel(size_t index) {
  MonsterManager* old_m = _monstersManagers[index].Get();
  const int model = CheckPower(old_m->powerNow);
  // In play a whole crowd may cross a threshold at once: its look turns over in a short wave.
  if (Remodel(*old_m, model, /*spreadParts=*/true)) {
    if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundFxUpgrade();
    old_m->SetBool(MonsterManager::kIsRun, true);
    old_m->SetFloat(MonsterManager::kSpeedAttack, speedAttackAnim);
    old_m->numLayerTarget = 1.0f;
    QueueFxSpawn(old_m);
    return;
  }
  MonsterManager* m = CreateMonster(model);
  if (!m) return;
  m->powerNow = old_m->powerNow;
  m->i = old_m->i;
  m->j = old_m->j;
  m->transform()->SetLocalPosition(old_m->transform()->localPosition());
  m->transform()->SetLocalRotation(old_m->transform()->localRotation());
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundFxUpgrade();
  m->SetBool(MonsterManager::kIsRun, true);
  m->SetFloat(MonsterManager::kSpeedAttack, speedAttackAnim);
  m->numLayerTarget = 1.0f;
  // Off at once: a deferred destroy would leave the old body meeting enemies in this very step,
  // and a death there would take one off the count of a crowd whose new monster lives on.
  old_m->gameObject()->SetActive(false);
  engine().Destroy(old_m->gameObject());
  _monstersManagers[index] = engine::Ref<MonsterManager>(m);
  QueueFxSpawn(m);
  m->TurnOnItemSkin(EquippedItem(), false);
}

bool CharacterManager::Remodel(MonsterManager& m, int model, bool spreadParts) {
  // A new body would have ended what was turning the old one.
  engine::DOKill(m.transform());
  if (!MonsterModels::ChangeModel(m, model, spreadParts)) return false;
  m.numLayerAttack = m.numLayerTarget = 0.0f;
  // Enemies chasing it choose again, as they did when a new body took its place.
  ++m.remodels;
  // Its contacts end and begin again, ordered after everything made before, as a new body's.
  if (auto* box = m.GetComponent<engine::BoxCollider>(); box && box->enabled()) {
    box->SetEnabled(false);
    box->RenewInstanceID();
    box->SetEnabled(true);
  }
  return true;
}

int CharacterManager::EquippedItem() const {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  return data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
}

void CharacterManager::AddX2SpeedAttack(int speedAttack) {
  // Bonuses add up and the sum is kept, so monsters created later receive it through SetFloat.
  speedAttackAnim += static_cast<float>(speedAttack);
  SetSpeedAttackAnim();
}

void CharacterManager::SetSpeedAttackAnim() {
  for (auto& r : _monstersManagers)
    if (MonsterManager* m = r.Get()) m->SetFloat(MonsterManager::kSpeedAttack, speedAttackAnim);
}

void CharacterManager::AddPeople(MonsterManager* monster) {
  CheckChangeCount();
  if (!monster || _monstersManagers.size() + static_cast<size_t>(joinsOwed_) > 48) return;
  // Two crowd monsters may touch the same bystander in one physics step.
  for (const auto& r : _monstersManagers)
    if (r.Get() == monster) return;
  engine::GameObject* go = monster->gameObject();
  if (auto* ev = go->GetComponent<MonsterEvent>())
    ev->SetEnabled(true);
  else
    go->AddComponent<MonsterEvent>();
  go->SetTag("Monster");
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlayFxSound(monster->soundHappy);
  PlayerController* pc = owner.Get();
  engine::Transform* parent = pc && pc->characterMovement ? pc->characterMovement->monsterParent.Get() : nullptr;
  go->transform()->SetParent(parent ? parent : transform(), true);
  _monstersManagers.emplace_back(monster);
  monster->powerNow = monster->powerLimitDown;
  monster->SetBool(MonsterManager::kIsRun, true);
  engine::Ref<MonsterManager> ref(monster);
  engine::DOLocalRotate(monster->transform(), {0, 0, 0}, 0.2f).OnComplete([ref] {
    if (MonsterManager* m = ref.Get()) m->numLayerAttack = m->numLayerTarget = 1.0f;
  });
  countNow = Saturating::Add(countNow, 1);
  CheckChangeTarget();
}

void CharacterManager::CheckGameLose() {
  Invoke(
      [this] {
        // The list is read when the callback runs, so a monster that joined or replaced another in
        // the meantime prevents the loss.
        for (const auto& r : _monstersManagers)
          if (r.IsAlive()) return;
        if (PlayerController* pc = owner.Get())
          if (auto* ev = pc->characterEvent.Get()) ev->GameLose();
      },
      0.01f);
}

engine::Transform* CharacterManager::GetTargetMonster() {
  // Enemies ask every physics step once their target died: no allocation once warmed up.
  std::vector<MonsterManager*>& live = targetScratch_;
  live.clear();
  for (const auto& r : _monstersManagers)
    if (MonsterManager* m = r.Get()) live.push_back(m);
  if (live.empty()) return nullptr;
  int k = engine().random().Range(0, static_cast<int>(live.size()));
  // The clamp holds the index inside the list even if the random call were to return its upper
  // bound.
  return live[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(live.size()) - 1))]->transform();
}

void CharacterManager::ChangeTeamEndgame() {
  static constexpr int kBoss[] = {0, 1, -1, 2, -2};
  static constexpr int kWide[] = {0, 1, -1, 2, -2, 3, -3, 4, -4};
  PlayerController* pc = owner.Get();
  bool boss = pc && pc->endgameManager && pc->endgameManager->isLevelBoss;
  const int width = boss ? 5 : 9;
  for (size_t k = 0; k < _monstersManagers.size(); ++k)
    if (MonsterManager* m = _monstersManagers[k].Get()) {
      // Rows fill from the middle outwards and then step back. Entry 11 gets column -1 in row 6
      // with nine columns, but column 1 in row 5 with the boss's five.
      int n = static_cast<int>(k);
      m->i = boss ? kBoss[n % width] : kWide[n % width];
      m->j = 7 - n / width;
    }
  dis2Mon = 0.06f;
  speedMonster = 0.42f;
}

void CharacterManager::DestroyAllMonster() {
  // The list itself is not cleared: its references go dead and stay until the next
  // CheckChangeCount.
  for (auto& r : _monstersManagers)
    if (MonsterManager* m = r.Get()) engine().Destroy(m->gameObject());
}

void CharacterManager::QueueFxSpawn(MonsterManager* m) {
  if (m->fxQueued) return;  // changed again before its turn: one pop shows both
  // Full: close up behind those already shown before giving up on the wave.
  if (fxQueue_.size() == fxQueue_.capacity() && fxNext_ > 0) {
    fxQueue_.erase(fxQueue_.begin(), fxQueue_.begin() + static_cast<std::ptrdiff_t>(fxNext_));
    fxNext_ = 0;
  }
  if (fxQueue_.size() == fxQueue_.capacity()) {
    m->PlayFxSpawn();
    return;
  }
  m->fxQueued = true;
  fxQueue_.emplace_back(m);
}

void CharacterManager::QueueDeadLook(MonsterManager* m) {
  SkinManager* skin = m->skinMonster.Get();
  if (!skin) return;
  if (deadLooks_.size() == deadLooks_.capacity()) {
    skin->ChangeSkinDead();
    return;
  }
  deadLooks_.emplace_back(skin);
}

void CharacterManager::LateUpdate() {
  // The grey look of bodies a gate dropped, a few each frame: a look only, as the pops below.
  for (int n = 0; n < kDeadLooksPerFrame && deadNext_ < deadLooks_.size(); ++n)
    if (SkinManager* skin = deadLooks_[deadNext_++].Get()) skin->ChangeSkinDead();
  if (deadNext_ == deadLooks_.size()) {
    deadLooks_.clear();
    deadNext_ = 0;
  }
  // A few each frame, in the order they came: a whole crowd changing model at once does not
  // also burst and pop all in that one frame. A look only: nothing of play reads them.
  for (int n = 0; n < kFxPerFrame && fxNext_ < fxQueue_.size(); ++n)
    if (MonsterManager* m = fxQueue_[fxNext_++].Get()) {
      m->fxQueued = false;
      m->PlayFxSpawn();
    }
  if (fxNext_ == fxQueue_.size()) {
    fxQueue_.clear();
    fxNext_ = 0;
  }
}

// Counts rather than taking the list's size, because dead entries may still be in it.
int CharacterManager::LiveCount() const {
  int n = 0;
  for (const auto& r : _monstersManagers)
    if (r.IsAlive()) ++n;
  return n;
}
