#pragma once
// Animator hashes of the character actions, by the action's name ("Attack", "Victory"...),
// computed once per action.
#include <cstdint>
#include <map>

#include "game/vocab/Enums.h"

class CharacterAnimatorHashedKey {
 public:
  static int32_t ToAnimatorHashedKey(CharacterAction action);
  static inline std::map<CharacterAction, int32_t> actionHashedKeys;
};
