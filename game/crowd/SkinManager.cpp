/*
 * Changes how a body looks: colour and texture go through each renderer's property block, while
 * props and held items are objects switched on and off. The one-argument ChangeSkinEnemy finds the
 * texture through the current game context and passes it to the two-argument one, which does the
 * work.
 */
#include "game/crowd/SkinManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/art/DataTextureSkin.h"
#include "game/kit/GameContext.h"
#include "game/kit/PrefabStorage.h"

void SkinManager::ChangeSkinDead() {
  std::shared_ptr<engine::Texture> blank;
  if (PrefabStorage* storage = PrefabStorage::Instance(engine())) blank = std::const_pointer_cast<engine::Texture>(storage->TextureNull);
  // A crowd falling at a gate greys hundreds of parts in one frame: a part without a block of
  // its own takes the dead look made once, a single copy instead of two and the lookups.
  engine::MaterialPropertyBlock dead;
  dead.SetColor("_Color", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  dead.SetTexture("_MainTex", blank);
  engine::MaterialPropertyBlock block;
  for (auto& r : renderSkin) {
    engine::Renderer* rend = r.Get();
    if (!rend) continue;
    rend->castShadows = false;
    if (!rend->HasPropertyBlock()) {
      rend->SetPropertyBlock(dead);
      continue;
    }
    // This renderer already has overrides, so they are read first and only colour and texture are
    // replaced; writing the shared dead block would lose the rest.
    rend->GetPropertyBlock(block);
    block.SetColor("_Color", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    block.SetTexture("_MainTex", blank);
    rend->SetPropertyBlock(block);
  }
}

void SkinManager::TurnOFfItemSkin() {
  for (auto& g : itemMonster)
    if (auto* go = g.Get()) go->SetActive(false);
  itemShown_ = -1;
}

void SkinManager::TurnOnItemSkin(int numItem, bool) {
  // Clearing first means both early returns below leave itemShown_ at -1, in step with what is
  // visible.
  TurnOFfItemSkin();
  if (numItem == -1) return;
  // With three items, ids 0 to 2 pass; 3 or -2 is logged, and so is a valid index whose object is
  // gone.
  if (numItem < 0 || numItem >= static_cast<int>(itemMonster.size()) || !itemMonster[static_cast<size_t>(numItem)]) {
    engine::Log::Warning(fmt::format("SkinManager: no held item {} on {}", numItem, gameObject()->name()));
    return;
  }
  itemMonster[static_cast<size_t>(numItem)]->SetActive(true);
  itemShown_ = numItem;
}

void SkinManager::ChangeSkinEnemy(TypeSkinEnemy typeSkinEnemy) {
  std::shared_ptr<engine::Texture> texture;
  if (GameContext* gm = GameContext::Current())
    if (gm->TextureSkin()) texture = gm->TextureSkin()->SkinTexture(typeSkinEnemy);
  ChangeSkinEnemy(typeSkinEnemy, texture);
}

void SkinManager::ChangeSkinEnemy(TypeSkinEnemy typeSkinEnemy, const std::shared_ptr<engine::Texture>& texture) {
  if (typeSkinEnemy == TypeSkinEnemy::SKIN_WORKER)
    TurnOnObjOff(0);
  else if (!objTurnOn.empty())
    if (auto* go = objTurnOn[0].Get()) go->SetActive(false);
  // The worker prop has been switched by now, so a missing texture leaves only the renderers
  // unchanged.
  if (!texture) return;
  for (auto& r : renderSkin) {
    engine::Renderer* rend = r.Get();
    if (!rend) continue;
    engine::MaterialPropertyBlock block;
    // Starting from the present block keeps earlier overrides, such as a _Color, and swaps the
    // texture alone.
    rend->GetPropertyBlock(block);
    block.SetTexture("_MainTex", texture);
    rend->SetPropertyBlock(block);
  }
}

void SkinManager::TurnOnObjOff(int num) {
  // ChangeSkinEnemy asks for entry 0 without checking the list, so a body with no props relies on
  // this test.
  if (num < 0 || num >= static_cast<int>(objTurnOn.size())) return;
  if (auto* go = objTurnOn[static_cast<size_t>(num)].Get()) go->SetActive(true);
}
