#pragma once
// The look of a monster or an enemy body: its renderers, optional extra props and the
// held-item objects (indexed by the equipped accessory id).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

class SkinManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Renderer>> renderSkin;
  // Entry 0 is shown only for the worker enemy skin; entry 1 is a variant prop.
  std::vector<engine::Ref<engine::GameObject>> objTurnOn;
  std::vector<engine::Ref<engine::GameObject>> itemMonster;

  // Grey, untextured and without shadow, through each renderer's property block (the shared
  // materials are left alone).
  void ChangeSkinDead();
  // Hides every held item, then shows item numItem; -1 (or an id this body has no item for)
  // shows none. isRandom is not used.
  void TurnOnItemSkin(int numItem, bool isRandom);
  void TurnOFfItemSkin();
  // The worker prop for SKIN_WORKER only; every renderer's main texture becomes the skin's
  // texture of the game manager's theme asset (left as it is when there is none).
  void ChangeSkinEnemy(TypeSkinEnemy typeSkinEnemy);
  void ChangeSkinEnemy(TypeSkinEnemy typeSkinEnemy, const std::shared_ptr<engine::Texture>& texture);
  void TurnOnObjOff(int num);

  // The held item shown now, or -1.
  int itemShown() const { return itemShown_; }

 private:
  int itemShown_ = -1;
};
