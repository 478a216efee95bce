#pragma once
// Position, rotation and scale in a parent-child hierarchy. Children are kept in sibling order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkMoved();
  }
  void SetLocalRotation(const Quaternion& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkLinearChanged();
    MarkMoved();
  }
  void SetLocalScale(const Vector3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkLinearChanged();
    MarkMoved();
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(math::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  // Cached like the world matrix.
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& deg) { SetRotation(math::Euler(deg)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  // Cached: recomputed only after this transform or one above it moved. Inline for the two
  // commonest cases: nothing moved, or a root (a bullet, a runner) was only translated.
  const Matrix4& localToWorldMatrix() const {
    if (!worldStale_) return world_;
    if (!linearStale_ && !parent_) {
      world_[3] = Vector4(localPosition_, 1.0f);  // TRS's last column
      worldStale_ = false;
      inverseStale_ = true;
      return world_;
    }
    return RecomputeWorld();
  }
  // Grows whenever the world pose may have changed (this transform or one above it moved):
  // a caller that keeps something derived from the pose compares it to decide to redo it.
  uint64_t poseVersion() const { return poseVersion_; }
  // Grows whenever localToWorldMatrix redoes the turning and scaling columns (after a rotation,
  // scale or parent here, or any move above); a move of this transform alone leaves it. Read it
  // after the matrix, which is when changes still pending count.
  uint64_t linearVersion() const { return linearVersion_; }
  // Grows whenever what stands above this transform changed: a new parent here or above, or a
  // MarkAncestryChanged on it or above. A system that keeps something found by walking up (the
  // body a collider belongs to) compares it, so a change elsewhere costs it nothing.
  uint64_t ancestryVersion() const { return ancestryVersion_; }
  // For a system whose per-object state the walk up reads (a body added or removed here).
  void MarkAncestryChanged();
  // Cached with the world matrix it inverts.
  const Matrix4& worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // With worldPositionStays the world pose is kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for at least `count` children, so that a parent objects keep moving in and out of (a
  // pool's storage, a bullet container) grows in a frame chosen for it, not mid-play. Grows at
  // least twofold, so that asking for one more each time stays cheap.
  void ReserveChildren(size_t count);
  // A descendant by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* root();

 private:
  friend class GameObject;
  friend class Engine;
  // Marks this pose and every pose below it stale. A transform whose matrix and rotation are
  // both stale has only such transforms below it (each is computed only after the same one
  // above it), so the walk stops at one. Inline: most moves are of leaves (a bullet, a bone's
  // end) whose caches were fresh.
  void MarkMoved() {
    if (worldStale_ && rotationStale_) return;
    worldStale_ = true;
    rotationStale_ = true;
    ++poseVersion_;
    if (!children_.empty()) MarkChildrenMoved();
  }
  void MarkChildrenMoved();
  const Matrix4& RecomputeWorld() const;
  void MarkLinearChanged() { linearStale_ = true; }
  // Where this stands in its parent's children (a parent is required), found from the hint.
  size_t IndexInParent() const;
  // Out of its parent's children (a parent is required), keeping the others' order and hints.
  void LeaveParentList();
  void PlaceHint(size_t index) {
    siblingHint_ = static_cast<uint32_t>(index);
    siblingRemovals_ = parent_->childRemovals_;
  }

  // What a move and a read of a root's moved matrix touch comes first, in as few cache lines
  // as may be: crowds and bullets move hundreds of transforms a step.
  Vector3 localPosition_{0, 0, 0};
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  mutable bool rotationStale_ = true;
  // The world matrix's turning and scaling columns need redoing too, not only its translation:
  // a new rotation, scale or parent here, or any move above. Most moves only translate a leaf.
  mutable bool linearStale_ = true;
  Transform* parent_ = nullptr;
  uint64_t poseVersion_ = 1;
  mutable uint64_t linearVersion_ = 1;
  uint64_t ancestryVersion_ = 1;
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  // A bullet container or a pool's storage holds hundreds of children that leave from anywhere,
  // mostly near where they were put or in the order they came: the hint keeps the search short.
  // A child only moves down, by the children that left before it, so it stands between its
  // hint less the removals since and its hint. Only a hint: the list is always checked.
  uint32_t siblingHint_ = 0;      // its index when last placed
  uint32_t siblingRemovals_ = 0;  // the parent's childRemovals_ then
  uint32_t childRemovals_ = 0;    // children that left from anywhere but the back
  mutable Matrix4 world_{1.0f};
  std::vector<Transform*> children_;
  mutable Matrix4 inverse_{1.0f};  // of world_, when inverseStale_ is false
  mutable Quaternion rotation_{1, 0, 0, 0};
};

}  // namespace engine
