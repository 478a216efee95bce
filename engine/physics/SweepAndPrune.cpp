#include "engine/physics/SweepAndPrune.h"

#include <algorithm>

namespace engine::physics {

size_t SweepAndPrune::Sync(const std::vector<Proxy>& proxies) {
  if (pruneNeeded_) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return proxies[e.slot].collider == nullptr; }),
                   entries_.end());
    pruneNeeded_ = false;
  }
  size_t added = 0;
  for (uint32_t slot : added_)
    if (proxies[slot].collider) {
      entries_.push_back({0.0f, 0.0f, slot, {}, {}});
      ++added;
    }
  added_.clear();
  return added;
}

void SweepAndPrune::Refresh(const std::vector<Proxy>& proxies, const Vector3& spread) {
  size_t added = Sync(proxies);
  // Switch axis only for a clear gain: every switch costs a full sort.
  int best = axis_;
  for (int a = 0; a < 3; ++a)
    if (spread[a] > spread[best] * 1.5f) best = a;
  bool fullSort = best != axis_ || added > 16;
  axis_ = best;

  for (Entry& e : entries_) {
    const Proxy& p = proxies[e.slot];
    e.box = p.box;
    e.filter = p.filter;
    e.min = p.box.min[axis_];
    e.max = p.box.max[axis_];
  }
  auto less = [](const Entry& a, const Entry& b) { return a.min < b.min || (a.min == b.min && a.slot < b.slot); };
  if (fullSort) {
    std::sort(entries_.begin(), entries_.end(), less);
    return;
  }
  for (size_t i = 1; i < entries_.size(); ++i) {
    Entry e = entries_[i];
    size_t j = i;
    while (j > 0 && less(e, entries_[j - 1])) {
      entries_[j] = entries_[j - 1];
      --j;
    }
    entries_[j] = e;
  }
}

}  // namespace engine::physics
