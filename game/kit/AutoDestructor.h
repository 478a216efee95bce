#pragma once
// Acts on its object `timeDestroy` seconds of game time after being enabled: despawns it
// (isPutToPool or PutToPool), deactivates it (Disable) or destroys it (Destroy). Disabling
// cancels the countdown; enabling again starts a fresh one.
#include "engine/core/Behaviour.h"
#include "game/vocab/EnumText.h"

class AutoDestructor : public engine::Behaviour {
 public:
  enum class TypeDestroy : int32_t { Disable = 0, PutToPool = 1, Destroy = 2 };

  float timeDestroy = 1.5f;
  bool isPutToPool = true;
  TypeDestroy typeDestroy = TypeDestroy::Disable;

  void OnEnable() override;
  void OnDisable() override;
  void AutoDestroy();
};

template <>
struct EnumMembers<AutoDestructor::TypeDestroy> {
  static constexpr EnumMember<AutoDestructor::TypeDestroy> list[] = {
      {AutoDestructor::TypeDestroy::Disable, "Disable"},
      {AutoDestructor::TypeDestroy::PutToPool, "PutToPool"},
      {AutoDestructor::TypeDestroy::Destroy, "Destroy"},
  };
};
