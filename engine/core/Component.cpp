/*
 * Forwards a component's lookups to its GameObject, so gameObject_ must be set first, and hands
 * out type ids from 1, since 0 marks a component without one.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

namespace detail {
uint32_t NextTypeId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace detail

}  // namespace engine
