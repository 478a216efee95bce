#pragma once
// Prefabs found by path ("Popup/WaitingCanvas"), as the game's templates are loaded.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"

namespace engine {

class Resources {
 public:
  void Register(std::string_view path, Prefab prefab);
  // The prefab at `path`, or null when none is registered there.
  const Prefab* Load(std::string_view path) const;
  bool Has(std::string_view path) const { return Load(path) != nullptr; }

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace engine
