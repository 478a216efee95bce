#pragma once
// Base of everything attached to a GameObject.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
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
  // A small number per concrete class (set when the component is added; 0 before), so that
  // type tests index a table instead of asking RTTI.
  uint32_t typeId() const { return typeId_; }
  // A Behaviour (set when the component is added), so that the engine's walks over an object's
  // components need no cast to find its behaviours.
  bool isBehaviour() const { return isBehaviour_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  uint32_t typeId_ = 0;
  bool isBehaviour_ = false;
  bool pendingDestroy_ = false;
};

namespace detail {

// Ids from 1 up, in the order classes are first added.
uint32_t NextTypeId();

template <class T>
uint32_t TypeIdOf() {
  static const uint32_t id = NextTypeId();
  return id;
}

// What dynamic_cast to one target class answers for each concrete class, learnt once per class
// and kept by the class's id.
class CastTable {
 public:
  static constexpr int32_t kNot = INT32_MIN;  // not a T
  static constexpr int32_t kUnknown = INT32_MIN + 1;
  int32_t Find(uint32_t id) const {
    if (id < kFixed) return fixed_[id] == 0 ? kUnknown : fixed_[id] ^ kMark;
    return id - kFixed < more_.size() ? more_[id - kFixed] : kUnknown;
  }
  void Add(uint32_t id, int32_t offset) {
    // The first classes in static memory: a table learns one class at a time, mostly mid-play,
    // and growing then would be an allocation in a frame that makes nothing.
    if (id < kFixed) {
      fixed_[id] = offset ^ kMark;
      return;
    }
    if (id - kFixed >= more_.size()) more_.resize(2 * (size_t{id} - kFixed + 1), kUnknown);
    more_[id - kFixed] = offset;
  }

 private:
  static constexpr uint32_t kFixed = 256;
  // Stored marked, so that the zeros of static memory read as not learnt (no offset is 2^30).
  static constexpr int32_t kMark = 0x40000000;
  int32_t fixed_[kFixed] = {};
  std::vector<int32_t> more_;
};

// dynamic_cast<T*>, with the answer for each concrete class learnt once: the same concrete
// class always gives the same answer at the same offset. That holds with virtual bases too
// (the ad facade has one): their place is fixed by the most-derived class, which is the key.
template <class T>
T* CastComponent(Component* c) {
  if constexpr (std::is_same_v<T, Component>) return c;
  const uint32_t id = c->typeId();
  if (!id) return dynamic_cast<T*>(c);
  if constexpr (std::is_same_v<T, Behaviour>) return c->isBehaviour() ? static_cast<T*>(c) : nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    if (id == TypeIdOf<T>()) return static_cast<T*>(c);
  static CastTable table;
  int32_t offset = table.Find(id);
  if (offset == CastTable::kUnknown) {
    T* t = dynamic_cast<T*>(c);
    offset = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : CastTable::kNot;
    table.Add(id, offset);
  }
  return offset == CastTable::kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace detail

}  // namespace engine
