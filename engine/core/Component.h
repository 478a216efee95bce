#pragma once
// Base of everything attached to a GameObject.
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Engine& engine() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool pendingDestroy_ = false;
};

}  // namespace engine
