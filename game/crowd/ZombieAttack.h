#pragma once
// A shooter's gun: each OnShootFrame of its shoot animation fires one enemy bullet from the
// muzzle (v3FxBegin) towards the aim point (v3FxEnd), under the map. It holds fire once the
// level result is in (a shot after a win would cost the crowd it is paid for).
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/kit/SimplePool.h"

#include <memory>

class ZombieAttack : public engine::Behaviour {
 public:
  const engine::Prefab* fxGun = nullptr;
  std::shared_ptr<SimplePool::Pool> poolGun;  // parked bullets of fxGun, shared by the shooters
  engine::Ref<engine::Transform> v3FxBegin;
  engine::Ref<engine::Transform> v3FxEnd;

  void OnMessage(std::string_view method) override;
  void OnShootFrame();
  int shots() const { return shots_; }

 private:
  int shots_ = 0;
};
