/*
 * Walks the object tree depth first, renumbering each object and its components before its
 * children.
 */
#include "game/kit/ObjectOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ObjectOrder::AsIfMadeNow(engine::GameObject& go) {
  go.RenewInstanceID();
  for (const auto& c : go.components())
    if (c) c->RenewInstanceID();
  for (engine::Transform* child : go.transform()->children()) AsIfMadeNow(*child->gameObject());
}
