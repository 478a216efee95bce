#pragma once
// Gives a look to road objects that a level scene brings without one: an object named
// "Road" with no renderer of its own or below it gets a grey box (the road object's scale
// is the piece's width, thickness and length). Roads that come dressed are left alone.
// Lives in the main scene and checks again whenever the set of loaded scenes changes.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
}

class RoadDresser : public engine::Behaviour {
 public:
  void LateUpdate() override;
  // Dresses the bare roads now; returns how many it dressed.
  int DressBareRoads();

 private:
  std::vector<int> seenScenes_;
  std::shared_ptr<engine::Material> road_;
};
