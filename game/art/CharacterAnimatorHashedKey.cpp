/*
 * A miss in the shared map hashes the action's name and stores it; later calls return the stored
 * value.
 */
#include "game/art/CharacterAnimatorHashedKey.h"

#include "engine/anim/AnimatorHash.h"
#include "game/vocab/EnumText.h"

int32_t CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction action) {
  auto it = actionHashedKeys.find(action);
  if (it == actionHashedKeys.end()) it = actionHashedKeys.emplace(action, engine::AnimatorStringToHash(EnumName(action))).first;
  return it->second;
}
