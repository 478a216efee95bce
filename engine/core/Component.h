#pragma once
// Base of everything attached to a GameObject.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
  // One address per concrete class (set when the component is added), so that type tests
  // need not go through the RTTI name comparison every time.
  const void* typeKey() const { return typeKey_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  const void* typeKey_ = nullptr;
  bool pendingDestroy_ = false;
};

namespace detail {

template <class T>
const void* TypeKeyOf() {
  static const char key = 0;
  return &key;
}

// What dynamic_cast to one target class answers for each concrete class: learnt once per
// class, looked up by the class's key in a small open-addressed table.
class CastTable {
 public:
  static constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;  // not a T
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;
  std::ptrdiff_t Find(const void* key) const {
    if (slots_.empty()) return kUnknown;
    for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return slots_[i].offset;
      if (!slots_[i].key) return kUnknown;
    }
  }
  void Add(const void* key, std::ptrdiff_t offset) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Hash(key) & mask_;
    while (slots_[i].key) i = (i + 1) & mask_;
    slots_[i] = {key, offset};
    ++count_;
  }

 private:
  struct Slot {
    const void* key = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static size_t Hash(const void* key) {
    auto v = reinterpret_cast<uintptr_t>(key);
    return static_cast<size_t>((v >> 3) * 0x9E3779B97F4A7C15ull >> 32);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    // Room for 32 classes from the start: a table learns one class at a time, mostly mid-play,
    // and a doubling then is an allocation in a frame that makes nothing.
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (const Slot& s : old)
      if (s.key) Add(s.key, s.offset);
  }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// dynamic_cast<T*>, with the answer for each concrete class learnt once: the same class always
// gives the same answer at the same offset (no virtual bases among components).
template <class T>
T* CastComponent(Component* c) {
  if constexpr (std::is_same_v<T, Component>) return c;
  const void* key = c->typeKey();
  if (!key) return dynamic_cast<T*>(c);
  if constexpr (std::is_base_of_v<Component, T>)
    if (key == TypeKeyOf<T>()) return static_cast<T*>(c);
  static CastTable table;
  std::ptrdiff_t offset = table.Find(key);
  if (offset == CastTable::kUnknown) {
    T* t = dynamic_cast<T*>(c);
    offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : CastTable::kNot;
    table.Add(key, offset);
  }
  return offset == CastTable::kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace detail

}  // namespace engine
