#pragma once
// Marks the root of a model built from parts (ModelBuilder). The parts' renderers share one
// blob shadow, sized to the parts that cast shadows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class MeshRenderer;

class Model : public Component {
 public:
  std::vector<Ref<MeshRenderer>> parts;  // in the order they were added
};

}  // namespace engine
