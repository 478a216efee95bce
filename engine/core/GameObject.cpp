#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Shared by every engine (the tools run several at once), so a stamp is never seen twice.
std::atomic<uint64_t> nextComponentsStamp{1};

}  // namespace

GameObject::GameObject(Engine& engine, std::string_view name, Scene* scene) : engine_(engine), scene_(scene) {
  SetName(name);
  auto t = std::unique_ptr<Transform>(new Transform());
  t->typeId_ = detail::TypeIdOf<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  // Most objects carry a renderer, a collider or a body beside their transform: one list for
  // all, not a reallocation for each.
  components_.reserve(4);
  components_.push_back(std::move(t));
  NoteComponentsChanged();
}

GameObject::~GameObject() {
  // Components go in reverse order of addition, the Transform last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void GameObject::NoteComponentsChanged() { componentsStamp_ = nextComponentsStamp.fetch_add(1, std::memory_order_relaxed); }

void GameObject::SetPhases(Behaviour* b, uint8_t phases) { b->phases_ = phases; }

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  NoteComponentsChanged();
  if (raw->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(raw);
    behaviourPhases_ |= b->phases_;
    hasBehaviours_ = true;
    engine_.RegisterBehaviour(b);
    b->Refresh();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive();
}

void GameObject::PropagateActive() {
  Transform* p = transform_->parent();
  PropagateActive(!p || p->gameObject()->activeInHierarchy_);
}

void GameObject::PropagateActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children (or switch this object again, which
  // the children then follow).
  if (hasBehaviours_) {
    const bool was = switchingOn_;
    switchingOn_ = now;
    for (size_t i = 0; i < components_.size(); ++i)
      if (Component* c = components_[i].get(); c->isBehaviour_) static_cast<Behaviour*>(c)->Refresh();
    switchingOn_ = was;
  }
  for (size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->gameObject()->PropagateActive(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (Transform* c : transform_->children_) c->gameObject()->SetSceneRecursive(s);
}

void GameObject::RemoveComponent(Component* c) { engine_.Destroy(c); }

void GameObject::SendMessage(std::string_view method) {
  Ref<GameObject> self(this);  // a receiver may destroy this object at once
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = detail::CastComponent<Behaviour>(components_[i].get()))
      if (b->enabled() && !b->pendingDestroy_) {
        b->OnMessage(method);
        if (!self) return;
      }
}

}  // namespace engine
