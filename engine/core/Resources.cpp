/*
 * Keeps prefabs by path: registering a path again replaces its prefab, and one without a name
 * takes the path.
 */
#include "engine/core/Resources.h"

namespace engine {

void Resources::Register(std::string_view path, Prefab prefab) {
  if (prefab.name.empty()) prefab.name = std::string(path);
  prefabs_[std::string(path)] = std::move(prefab);
}

const Prefab* Resources::Load(std::string_view path) const {
  auto it = prefabs_.find(path);
  return it == prefabs_.end() ? nullptr : &it->second;
}

}  // namespace engine
