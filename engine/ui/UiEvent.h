#pragma once
// A list of listeners that a control calls (a button's onClick, a scroll view's page change).
// Listeners may add or remove listeners while being called; changes apply from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  uint64_t AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    uint64_t id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace engine::ui
