#pragma once
// Despawns its object when the particle effect on it finishes playing. The effect reports
// that with the message "OnParticleSystemStopped" (GameObject::SendMessage).
#include <string_view>

#include "engine/core/Behaviour.h"

class AutoDestructorFX : public engine::Behaviour {
 public:
  static constexpr std::string_view kStoppedMessage = "OnParticleSystemStopped";

  void OnMessage(std::string_view method) override;
  void OnParticleSystemStopped();
};
