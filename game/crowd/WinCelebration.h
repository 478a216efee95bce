#pragma once
// The burst over the crowd when a level is won, in the celebration of the equipped skill
// (CelebrationStyle): one particle system per colour, made once and replayed. Particles draw
// from their own streams, so a celebration never moves play.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class ParticleSystem;
}  // namespace engine
struct CelebrationStyle;

class WinCelebration : public engine::Behaviour {
 public:
  std::array<engine::Ref<engine::ParticleSystem>, 3> bursts;
  int played = 0;  // celebrations shown
  int lastSkill = -1;

  // The celebration object, made when there is none, with room for any skill's pieces: made
  // with the level, so that the winning frame builds nothing.
  static WinCelebration* Prepare(engine::Engine& e);
  // Plays the celebration of skill `skill` at `at` (world); makes the celebration object the
  // first time.
  static WinCelebration* Play(engine::Engine& e, const engine::Vector3& at, int skill);
  // The equipped skill's celebration over the crowd.
  static void PlayForCrowd(engine::Engine& e, const engine::Vector3& at);

 private:
  void Apply(const CelebrationStyle& style);
  static inline engine::Ref<WinCelebration> made_;
};
