#pragma once
// Broadphase: the proxies' bounds sorted along one axis (the axis along which the centres spread
// most), kept sorted from step to step by insertion sort, so coherent motion costs about O(n).
// Allocates only when the number of proxies grows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Proxy.h"

namespace engine::physics {

class SweepAndPrune {
 public:
  // A live slot to include from the next FindPairs on.
  void Add(uint32_t slot) { added_.push_back(slot); }
  // Slots whose proxy was freed are dropped at the next FindPairs; a freed slot must not be
  // handed out again before that.
  void NoteRemoval() { pruneNeeded_ = true; }
  void Reserve(size_t n) {
    if (entries_.capacity() < n) entries_.reserve(std::max(n, entries_.capacity() * 2));
    if (added_.capacity() < n) added_.reserve(std::max(n, added_.capacity() * 2));
  }
  int axis() const { return axis_; }
  // Drops freed slots and takes in added ones (FindPairs does this itself).
  size_t Sync(const std::vector<Proxy>& proxies);

  // Calls onPair(slotA, slotB) once for every qualifying pair whose bounds overlap.
  // `spread` is the variance of the proxies' centres along x, y and z.
  template <class OnPair>
  void FindPairs(const std::vector<Proxy>& proxies, const Vector3& spread, OnPair&& onPair) {
    Refresh(proxies, spread);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      const Entry& ei = entries_[i];
      for (size_t j = i + 1; j < n && entries_[j].min <= ei.max; ++j) {
        const Entry& ej = entries_[j];
        if (!Qualifies(ei.filter, ej.filter) || !AabbOverlap(ei.box, ej.box)) continue;
        onPair(ei.slot, ej.slot);
      }
    }
  }

 private:
  // A copy of what the sweep reads, so that rejected pairs never touch the proxies.
  struct Entry {
    float min;
    float max;
    uint32_t slot;
    PairFilter filter;
    Aabb box;
  };
  void Refresh(const std::vector<Proxy>& proxies, const Vector3& spread);  // Sync, then sort

  std::vector<Entry> entries_;
  std::vector<uint32_t> added_;
  bool pruneNeeded_ = false;
  int axis_ = 2;
};

}  // namespace engine::physics
