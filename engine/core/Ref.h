#pragma once
// Ref<T>: a weak reference to an engine object. It reads as none once its object is
// destroyed, and turns into a pointer only when asked (Get, or an explicit cast).
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->handle() : ObjectHandle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or null once it was destroyed (or never set).
  T* Get() const {
    Object* o = detail::Resolve(handle_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  explicit operator T*() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced a Ref whose object is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }

  ObjectHandle handle() const { return handle_; }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

 private:
  ObjectHandle handle_;
};

}  // namespace engine
