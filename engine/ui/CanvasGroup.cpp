/*
 * Resolves the effective group state by walking from an object up through its parents, starting
 * with the object itself.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
  State s;
  std::vector<CanvasGroup*> groups;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    groups.clear();
    t->gameObject()->GetComponents<CanvasGroup>(groups);
    bool stop = false;
    for (CanvasGroup* g : groups) {
      if (!g->enabled()) continue;
      s.alpha *= math::Clamp01(g->alpha);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The walk stops only after this object's other groups have counted too; a disabled group
      // was skipped above and can't stop it.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine::ui
