#pragma once
// A multicast callback: subscribers are called in subscription order. A subscriber removed
// while the action is being raised is skipped from then on; one added is not called until
// the next raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class MulticastAction {
 public:
  using Id = uint64_t;

  Id Subscribe(std::function<void(Args...)> fn) {
    Id id = nextId_++;
    subs_.push_back({id, std::move(fn)});
    return id;
  }
  void Unsubscribe(Id id) {
    for (auto& s : subs_)
      if (s.id == id) s.fn = nullptr;
  }
  bool HasSubscribers() const {
    for (const auto& s : subs_)
      if (s.fn) return true;
    return false;
  }
  void Invoke(Args... args) {
    size_t n = subs_.size();
    for (size_t i = 0; i < n && i < subs_.size(); ++i) {
      auto fn = subs_[i].fn;  // a copy: the subscriber may unsubscribe itself
      if (fn) fn(args...);
    }
    std::erase_if(subs_, [](const Sub& s) { return !s.fn; });
  }

 private:
  struct Sub {
    Id id;
    std::function<void(Args...)> fn;
  };
  std::vector<Sub> subs_;
  Id nextId_ = 1;
};
