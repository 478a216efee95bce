#pragma once
// A prefab is a named builder: it creates a GameObject hierarchy and wires its references.
#include <functional>
#include <string>

namespace engine {

class Engine;
class GameObject;

struct Prefab {
  std::string name;
  // Builds the object (at the root of the active scene); Instantiate parents it afterwards.
  std::function<GameObject*(Engine&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
