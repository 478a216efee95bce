#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <iterator>

namespace engine::physics {

size_t SweepAndPrune::Sync(const std::vector<Proxy>& proxies) {
  if (pruneNeeded_) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return proxies[e.slot].collider == nullptr; }),
                   entries_.end());
    std::erase_if(idle_, [&](uint32_t slot) { return proxies[slot].collider == nullptr; });
    pruneNeeded_ = false;
  }
  size_t added = 0;
  for (uint32_t slot : added_)
    if (proxies[slot].collider) {
      entries_.push_back({0.0f, 0.0f, slot, 0, {}, {}});
      ++added;
    }
  added_.clear();
  return added;
}

void SweepAndPrune::Refresh(const std::vector<Proxy>& proxies, const Vector3& spread, uint32_t step) {
  size_t added = Sync(proxies);
  // Set-aside proxies whose layer meets something again come back as new entries.
  size_t stay = 0;
  for (uint32_t slot : idle_) {
    if (proxies[slot].filter.layerMask != 0) {
      entries_.push_back({0.0f, 0.0f, slot, 0, {}, {}});
      ++added;
    } else {
      idle_[stay++] = slot;
    }
  }
  idle_.resize(stay);
  // Switch axis only for a clear gain: every switch costs a full sort.
  int best = axis_;
  for (int a = 0; a < 3; ++a)
    if (spread[a] > spread[best] * 1.5f) best = a;
  const bool switched = best != axis_;
  axis_ = best;
  // Entries carry the boxes of the last refresh: only the one of the step before may be trusted
  // (after brute-force steps, or a step without one, every entry is copied again).
  const bool follows = refreshedStep_ + 1 == step;
  refreshedStep_ = step;

  // Kept entries stay in their order, new ones after them; both lose those set aside now.
  const size_t firstNew = entries_.size() - added;
  size_t out = 0, kept = 0;
  std::array<uint32_t, kGroups> count{};
  // Most proxies (road, scenery, resting parts) kept box and filter: their entry stands, and
  // its layer still meets something (a new filter marks the proxy changed).
  const bool trusted = follows && !switched;
  // The walk writes only behind itself (out <= i): the list stands until the resize.
  Entry* const entries = entries_.data();
  const size_t total = entries_.size();
  const int axis = axis_;
  auto copy = [&](uint32_t slot) {
    const Proxy& p = proxies[slot];
    if (p.filter.layerMask == 0) {
      idle_.push_back(slot);
      return;
    }
    Entry& e = entries[out++];
    e.slot = slot;
    e.box = p.box;
    e.filter = p.filter;
    e.group = p.filter.group;
    e.min = p.box.min[axis];
    e.max = p.box.max[axis];
    ++count[e.group];
  };
  for (size_t i = 0; i < firstNew; ++i) {
    const uint32_t slot = entries[i].slot;
    if (trusted && proxies[slot].changedStep != step) {
      if (out != i) entries[out] = entries[i];
      ++count[entries[out++].group];
    } else {
      copy(slot);
    }
  }
  kept = out;
  for (size_t i = firstNew; i < total; ++i) copy(entries[i].slot);
  entries_.resize(out);
  added = out - kept;
  used_.clear();
  uint32_t at = 0;
  for (size_t g = 0; g < kGroups; ++g) {
    start_[g] = at;
    at += count[g];
    if (count[g] > 0) used_.push_back(static_cast<uint8_t>(g));
  }
  start_[kGroups] = at;
  auto less = [](const Entry& a, const Entry& b) {
    return a.group != b.group ? a.group < b.group : a.min < b.min || (a.min == b.min && a.slot < b.slot);
  };
  if (switched) {
    std::sort(entries_.begin(), entries_.end(), less);
    return;
  }
  // The entries kept from the last step have barely moved: insertion sort. The new ones (a
  // volley of bullets) are sorted apart and merged in.
  for (size_t i = 1; i < kept; ++i) {
    if (!less(entries_[i], entries_[i - 1])) continue;  // mostly: still in place
    Entry e = entries_[i];
    size_t j = i;
    do {
      entries_[j] = entries_[j - 1];
      --j;
    } while (j > 0 && less(e, entries_[j - 1]));
    entries_[j] = e;
  }
  if (added == 0) return;
  const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(kept);
  std::sort(middle, entries_.end(), less);
  merged_.clear();
  std::merge(entries_.begin(), middle, middle, entries_.end(), std::back_inserter(merged_), less);
  entries_.swap(merged_);
}

}  // namespace engine::physics
