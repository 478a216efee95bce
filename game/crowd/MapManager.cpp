/*
 * Dresses a level for one theme. The Init overloads narrow a shown level number down to a TypeMap
 * and end in InitTheme, which sets up gates and scenery, draws the road and sky from lookSeed, and
 * finishes with the enemies' skins. It works on the lists of refs that CollectScene can fill, so
 * those must be filled first; entries whose object is gone are skipped.
 */
#include "game/crowd/MapManager.h"

#include "game/crowd/ZombieManager.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/art/DataTextureSkin.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/ItemCheckMap.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/OneDoorManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

TypeMap MapManager::ThemeOf(int displayLevel) {
  // The remainder of a negative number is negative in C++, hence the second step: level 0 gives
  // -1, then 2, the same theme as level 3. The cast relies on the themes having the values 0, 1
  // and 2 in that order.
  int m = ((displayLevel - 1) % 3 + 3) % 3;
  return static_cast<TypeMap>(m);
}

DataTextureSkin* MapManager::Theme() {
  if (GameContext* gm = GameContext::Current())
    if (gm->TextureSkin()) return gm->TextureSkin();
  if (!dataTextureSkin) dataTextureSkin = DataTextureSkin::Create();
  return dataTextureSkin.get();
}

void MapManager::Init() {
  GameContext* gm = GameContext::Current();
  Init(gm && gm->GetDataLevel() ? gm->GetDataLevel()->displayLevel : 1);
}

void MapManager::Init(int displayLevel) { InitTheme(ThemeOf(displayLevel)); }

void MapManager::InitTheme(TypeMap map) {
  // Stored first, because the scenery, road, sky and enemy steps below all read it.
  typeMap = map;
  for (auto& r : doubleDoorManager)
    if (auto* d = r.Get()) d->Init();
  for (auto& r : oneDoorManagers)
    if (auto* d = r.Get()) d->Init();
  for (auto& r : itemCheckMaps)
    if (auto* s = r.Get()) s->Init(typeMap);

  // The look belongs to the level, not to the run: a fixed draw from the level's own seed.
  // Ours, kept on purpose: drawn once per level, so a retry or MAP never repaints road or sky.
  engine::Random look(lookSeed * 0x9E3779B97F4A7C15ull + 1);
  // The road is drawn before the sky turn from the same sequence, so adding or swapping draws here
  // would change the look of existing levels.
  roadVariant = look.Range(0, DataTextureSkin::kRoadVariants);
  DataTextureSkin* theme = Theme();
  if (std::shared_ptr<engine::Material> road = theme->RoadMaterial(typeMap, roadVariant))
    for (auto& r : meshRenderersRoad)
      if (auto* renderer = r.Get()) renderer->SetSharedMaterial(road);

  std::shared_ptr<engine::Material> sky = theme->SkyMaterial(typeMap);
  // Assigned even when null, so that the sky of the theme shown before does not stay behind.
  engine().GetSystem<engine::RenderWorld>().settings.skybox = sky;
  skyRotation = 0.0f;
  if (sky && typeMap != TypeMap::HALLOWEEN) {
    // One of four quarter turns: 0, 90, 180 or 270 degrees. The Halloween sky is never turned, and
    // skyRotation then reads 0.
    skyRotation = 90.0f * static_cast<float>(look.Range(0, 4));
    sky->SetFloat("_Rotation", skyRotation);
  }
  ChangeSkinEnemyFull();
}

void MapManager::ChangeSkinEnemyFull() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  int id = data ? data->GetIdEquipSkin(TypeEquipment::SKIN) : -1;
  skinEnemy = id == -1 ? 0 : id;
  for (auto& r : zombieManagers)
    if (ZombieManager* z = r.Get()) z->Init(skinEnemy, typeMap);
}

// InitTheme does not call this, so whoever sets up the map must do it separately. Unlike the enemy
// skin, an id of -1 is handed on unchanged.
void MapManager::CheckItemOnMonster() {
  if (monsterManagers.empty()) return;
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  int id = data->GetIdEquipSkin(TypeEquipment::PET);
  for (auto& r : monsterManagers)
    if (MonsterManager* m = r.Get()) m->TurnOnItemSkin(id, false);
}

namespace {
// The search is not limited to one scene, so the scene test keeps out objects that belong to
// others. The list is replaced, not extended, so collecting twice leaves no duplicates.
template <class T>
void CollectOf(engine::Engine& e, engine::Scene* scene, std::vector<engine::Ref<T>>& out) {
  std::vector<T*> found;
  e.FindObjectsOfType(found, true);
  out.clear();
  for (T* t : found)
    if (t->gameObject()->scene() == scene) out.emplace_back(t);
}
}  // namespace

void MapManager::CollectScene() {
  engine::Engine& e = engine();
  engine::Scene* scene = gameObject()->scene();
  CollectOf(e, scene, doubleDoorManager);
  CollectOf(e, scene, oneDoorManagers);
  CollectOf(e, scene, itemCheckMaps);
  CollectOf(e, scene, zombieManagers);
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  CollectOf(e, scene, renderers);
  meshRenderersRoad.clear();
  for (auto& r : renderers)
    if (r->gameObject()->CompareTag("Road")) meshRenderersRoad.push_back(r);
  std::vector<engine::Ref<MonsterManager>> monsters;
  CollectOf(e, scene, monsters);
  monsterManagers.clear();
  for (auto& m : monsters)
    if (m->gameObject()->CompareTag("People")) monsterManagers.push_back(m);
  // A holder that already exists is kept, with the bodies in it, when the scene is collected
  // again.
  if (!tranDead) {
    engine::GameObject* holder = e.CreateGameObject("Dead", transform());
    tranDead = engine::Ref<engine::Transform>(holder->transform());
    // A full crowd's fall twice over before it grows: bodies leave as their ragdolls end.
    holder->transform()->ReserveChildren(2 * CharacterManager::kMaxCount);
  }
}
