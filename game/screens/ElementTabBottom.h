#pragma once
// A tab's icon (the shop's page dots): the first sprite when its tab is the active one, the
// second otherwise.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

class ElementTabBottom : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> imgIcon;
  std::vector<engine::ui::SpriteRef> listSprTab;  // [0] active, [1] inactive

  void Setup(bool isActiveTab);
};
