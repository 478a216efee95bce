/*
 * Computes world poses lazily over a tree of transforms. A local setter only marks caches stale
 * from its transform downwards; the next read rebuilds what it needs, asking the parent first, so
 * stale ancestors are refreshed on the way. World-space setters convert into the parent's space
 * and end in the local setters, which do the marking. Reparenting must mark poses and ancestry
 * itself, and each change to a child list must keep the sibling hints and the parent's removal
 * count in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Stale, and turned, scaled or below a parent (the header does the rest).
const Matrix4& Transform::RecomputeWorld() const {
  if (linearStale_) {
    Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    linearStale_ = false;
    ++linearVersion_;
  } else {
    // The last column of parent * TRS, summed in the order the full product sums it.
    const Matrix4& up = parent_->localToWorldMatrix();
    // A parent exists here: the header handles a root whose linear columns are fresh. Columns 0 to
    // 2 of world_ stay valid, since any move above would have set linearStale_.
    world_[3] = up[0] * localPosition_.x + up[1] * localPosition_.y + up[2] * localPosition_.z + up[3] * 1.0f;
  }
  worldStale_ = false;
  // The inverse is only flagged, so a transform whose inverse nobody reads never pays for
  // inverting.
  inverseStale_ = true;
  return world_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
  const Matrix4& world = localToWorldMatrix();
  if (inverseStale_) {
    inverse_ = glm::inverse(world);
    inverseStale_ = false;
  }
  return inverse_;
}

Quaternion Transform::rotation() const {
  // Has its own stale flag because rotation can be read without building the matrix, and the other
  // way round. MarkMoved therefore stops only where both are stale.
  if (rotationStale_) {
    rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationStale_ = false;
  }
  return rotation_;
}

void Transform::MarkChildrenMoved() {
  for (Transform* c : children_) {
    // Must be set even when MarkMoved returns at once for a child that is already stale; otherwise
    // a child that had only been translated would keep its old turning and scaling columns.
    c->MarkLinearChanged();
    c->MarkMoved();
  }
}

// Unlike MarkMoved this has no early stop: the whole subtree is visited, so its cost grows with
// the number of descendants.
void Transform::MarkAncestryChanged() {
  ++ancestryVersion_;
  for (Transform* c : children_) c->MarkAncestryChanged();
}

Vector3 Transform::position() const { return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_; }

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p); }

// Solves parent * local = q for local: under a parent turned 90 degrees about Y, a world turn of
// 120 about Y becomes a local 30. Normalizing keeps rounding from building up.
void Transform::SetRotation(const Quaternion& q) { SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q); }

// Multiplies scales per axis and ignores rotations between the levels, so it is only approximate
// when a turned child sits below an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// A w of 1 applies the translation to points; TransformVector uses 0, so it turns and scales but
// does not move.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

// In Self space the delta is turned by the world rotation but not scaled, so its length stays in
// world units.
void Transform::Translate(const Vector3& d, Space space) {
  if (space == Space::Self)
    SetPosition(position() + TransformDirection(d));
  else
    SetPosition(position() + d);
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion r = math::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(glm::normalize(localRotation_ * r));
  else
    SetRotation(glm::normalize(r * rotation()));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  // Closer than 1e-6 units there is no usable direction, so the rotation is left alone.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, up));
}

// A transform counts as a child of itself, which SetParent relies on to refuse being its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp(0.0f);
  Quaternion wr(1, 0, 0, 0);
  Vector3 ws(1.0f);
  // The world pose has to be read before parent_ changes, as these getters go through the parent.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  // Needs the old parent_ still in place, to find the list to leave.
  if (parent_) LeaveParentList();
  parent_ = parent;
  MarkLinearChanged();
  MarkMoved();
  MarkAncestryChanged();
  if (parent_) {
    // A parent mostly has a few children (a limb's parts): room for them in one go.
    if (parent_->children_.capacity() == 0) parent_->children_.reserve(4);
    parent_->children_.push_back(this);
    PlaceHint(parent_->children_.size() - 1);
    gameObject()->SetSceneRecursive(parent_->gameObject()->scene());
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a local
    // 3. On an axis where the parent's scale is 0, the world value is stored as it is.
    SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  gameObject()->PropagateActive();
}

void Transform::ReserveChildren(size_t count) {
  // With a capacity of 4, asking for 5 reserves 8 and asking for 20 reserves 20.
  if (count > children_.capacity()) children_.reserve(std::max(count, 2 * children_.capacity()));
}

// Direct children are tried before anything deeper. In "a/b", "a" must be a direct child, but "b"
// may stand anywhere below it, as the last name is searched without a slash. If one "a" has no
// "b", the next child of that name is tried.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name() == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  if (slash == std::string_view::npos) {
    for (Transform* c : children_)
      if (Transform* t = c->Find(path)) return t;
  }
  return nullptr;
}

void Transform::LeaveParentList() {
  auto& sib = parent_->children_;
  const size_t at = IndexInParent();
  // Leaving from the back shifts no sibling, so it is not counted as a removal.
  if (at + 1 == sib.size()) {
    sib.pop_back();
  } else if (at < sib.size()) {
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(at));
    ++parent_->childRemovals_;
  }
}

size_t Transform::IndexInParent() const {
  const auto& sib = parent_->children_;
  const size_t n = sib.size();
  const size_t hi = siblingHint_;
  // With a hint of 5 and two removals since, the child stands between 3 and 5: both ends are tried
  // first, then the range. Unsigned subtraction stays right when the counter wraps.
  const size_t shift = static_cast<uint32_t>(parent_->childRemovals_ - siblingRemovals_);
  const size_t lo = hi > shift ? hi - shift : 0;
  if (hi < n && sib[hi] == this) return hi;  // none left before it
  if (lo < n && sib[lo] == this) return lo;  // all that left were before it
  if (lo < n) {
    const auto end = sib.begin() + static_cast<std::ptrdiff_t>(std::min(hi + 1, n));
    if (auto it = std::find(sib.begin() + static_cast<std::ptrdiff_t>(lo), end, this); it != end) return static_cast<size_t>(it - sib.begin());
  }
  // The list was changed behind the hints' back.
  return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  return static_cast<int>(IndexInParent());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const size_t at = IndexInParent();
  if (at < sib.size()) sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(at));
  // Clamped after the erase, so the largest index means last: with three siblings, two remain and
  // 1 << 30 becomes 2. The erase needs no removal count because every hint is placed anew below.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  // Children after the insertion moved up, which the hints do not allow for: place them all again.
  for (size_t i = 0; i < sib.size(); ++i) sib[i]->PlaceHint(i);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
