#pragma once
// The models the shop shows: a copy of a game model that only looks. Made under a parent that
// is not active (so nothing of it has woken yet), it keeps its looks, its SkinManager and its
// Animator and loses what would play: colliders, bodies, the gameplay behaviours and any
// health bar.
namespace engine {
class Engine;
class GameObject;
class Transform;
struct Prefab;
}  // namespace engine

class ShopPreview {
 public:
  // The copy, or none (no template, or the parent is active and the copy would wake as a
  // player of the game).
  static engine::GameObject* Still(engine::Engine& e, const engine::Prefab* prefab, engine::Transform* parent);
  // Scales the copy so that its shown parts stand `height` tall, feet on its parent's floor.
  static void Fit(engine::GameObject* go, float height);
};
