#pragma once
// A named, tagged node of a scene: its Transform plus components. Created through
// Engine::CreateGameObject or a Prefab; destroyed through Engine::Destroy.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Rigidbody;
class Scene;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string_view name, Scene* scene);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view t) { tag_ = t; }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Queued by Engine::Destroy; still alive until the end of the frame.
  bool pendingDestroy() const { return pendingDestroy_; }

  // Kept by physics: the Rigidbody of this object registered with it, and how many of its
  // character controllers are, so that finding a collider's body needs no search.
  Rigidbody* physicsBody = nullptr;
  int physicsMovers = 0;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->typeId_ = detail::TypeIdOf<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      SetPhases(raw, Behaviour::PhasesOf<T>());
      raw->isBehaviour_ = true;
    }
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = detail::CastComponent<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
  }
  // GetComponents without a list: calls f(T*) for each, allocating nothing.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = detail::CastComponent<T>(c.get())) f(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children()) child->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
  }
  // GetComponentsInChildren without a list, in the same order; f must not change the tree.
  template <class T, class F>
  void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    ForEachComponent<T>(f);
    for (Transform* child : transform_->children()) child->gameObject()->template ForEachComponentInChildren<T>(f, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
  }
  // Queues the component for destruction at the end of the frame.
  void RemoveComponent(Component* c);

  // Calls OnMessage(method) on every enabled behaviour of this object.
  void SendMessage(std::string_view method);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The union of the phases and hooks of every behaviour ever added here (Behaviour::Phase
  // bits): when a bit is clear, no behaviour of this object has that code, and a caller may skip
  // the search.
  uint8_t behaviourPhases() const { return behaviourPhases_; }
  // Changes whenever a component is added here or leaves, and no two objects share one: a
  // caller that remembers what it found on an object knows when to look again.
  uint64_t componentsStamp() const { return componentsStamp_; }
  // True while this object's own components hear that it came on (their OnEnable in
  // PropagateActive): everything below it was off until now and comes on after them.
  bool switchingOn() const { return switchingOn_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  friend class SceneManager;
  void Attach(std::unique_ptr<Component> c);
  static void SetPhases(Behaviour* b, uint8_t phases);
  // Recomputes activeInHierarchy below this object and sends the enable/disable hooks.
  void PropagateActive();
  void PropagateActive(bool parentActive);
  void SetSceneRecursive(Scene* s);
  void NoteComponentsChanged();

  Engine& engine_;
  Scene* scene_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  uint8_t behaviourPhases_ = 0;
  bool switchingOn_ = false;
  bool hasBehaviours_ = false;  // ever: their OnEnable and OnDisable follow activeInHierarchy
  size_t objectIndex_ = SIZE_MAX;
  uint64_t componentsStamp_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
