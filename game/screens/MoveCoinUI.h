#pragma once
// A coin flying to the wallet's counter: it bursts out to a random point within 300 units,
// then chases that point while the point itself runs to the counter (2000 units a second
// each), and clinks when it lands. It goes at once when a level starts loading or the
// counter is gone.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Random;
class Transform;
}  // namespace engine

class MoveCoinUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> posDich;  // the counter's coin icon
  engine::Vector3 posCong{0, 0, 0};        // the point the coin chases, in its parent's space
  bool isMoveDich = false;
  // Where the burst point is drawn from; the game's seeded draws when unset (as the wheel's,
  // the daily gift's and the tasks' coins always did).
  engine::Random* scatter = nullptr;

  void Start() override;
  void Update() override;
};
