#pragma once
// Broadphase: the proxies' bounds grouped by layer and trigger and, within a group, sorted along
// one axis (the axis along which the centres spread most), kept so from step to step by
// insertion sort, so coherent motion costs about O(n). Only groups that can form a pair are swept
// against each other: solid against solid never pairs, nor layers that do not meet. Proxies whose layer meets nothing (a living crowd's limbs, kept
// for their ragdolls) are set aside until it meets something again: they are neither copied nor sorted each step. Allocates only when the number of
// proxies grows.
#include <algorithm>
#include <array>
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
    if (merged_.capacity() < n) merged_.reserve(std::max(n, merged_.capacity() * 2));
    used_.reserve(kGroups);
    if (added_.capacity() < n) added_.reserve(std::max(n, added_.capacity() * 2));
    if (idle_.capacity() < n) idle_.reserve(std::max(n, idle_.capacity() * 2));
  }
  int axis() const { return axis_; }
  // Drops freed slots and takes in added ones (FindPairs does this itself).
  size_t Sync(const std::vector<Proxy>& proxies);

  // Calls onPair(slotA, slotB) once for every qualifying pair whose bounds overlap.
  // `spread` is the variance of the proxies' centres along x, y and z; `step` the number the
  // proxies changed in this step carry (Proxy::changedStep).
  template <class OnPair>
  void FindPairs(const std::vector<Proxy>& proxies, const Vector3& spread, uint32_t step, OnPair&& onPair) {
    Refresh(proxies, spread, step);
    for (size_t x = 0; x < used_.size(); ++x) {
      const Entry* a = entries_.data() + start_[used_[x]];
      const size_t n = start_[used_[x] + 1] - start_[used_[x]];
      for (size_t y = x; y < used_.size(); ++y) {
        const Entry* b = entries_.data() + start_[used_[y]];
        const size_t m = start_[used_[y] + 1] - start_[used_[y]];
        // Every entry of a group shares its layer (so its mask) and its trigger flag.
        if (!(a->filter.layerMask & b->filter.layerBit) || !(a->filter.trigger || b->filter.trigger)) continue;
        if (x == y)
          SweepOne(a, n, onPair);
        else
          SweepTwo(a, n, b, m, onPair);
      }
    }
  }

 private:
  // A copy of what the sweep reads, so that rejected pairs never touch the proxies.
  struct Entry {
    float min;
    float max;
    uint32_t slot;
    uint8_t group;  // the filter's, which orders the list before min does
    PairFilter filter;
    Aabb box;
  };
  static constexpr size_t kGroups = 64;  // 32 layers, trigger or solid

  template <class OnPair>
  static void Test(const Entry& a, const Entry& b, OnPair& onPair) {
    if (Qualifies(a.filter, b.filter) && AabbOverlap(a.box, b.box)) onPair(a.slot, b.slot);
  }
  template <class OnPair>
  static void SweepOne(const Entry* g, size_t n, OnPair& onPair) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n && g[j].min <= g[i].max; ++j) Test(g[i], g[j], onPair);
  }
  // Two sorted lists: each overlapping pair is found from whichever of the two starts first.
  template <class OnPair>
  static void SweepTwo(const Entry* a, size_t n, const Entry* b, size_t m, OnPair& onPair) {
    size_t i = 0, j = 0;
    while (i < n && j < m) {
      if (a[i].min <= b[j].min) {
        for (size_t k = j; k < m && b[k].min <= a[i].max; ++k) Test(a[i], b[k], onPair);
        ++i;
      } else {
        for (size_t k = i; k < n && a[k].min <= b[j].max; ++k) Test(a[k], b[j], onPair);
        ++j;
      }
    }
  }

  void Refresh(const std::vector<Proxy>& proxies, const Vector3& spread, uint32_t step);  // Sync, then sort

  std::vector<Entry> entries_;
  std::vector<Entry> merged_;  // the merge's target, swapped with entries_
  std::vector<uint32_t> added_;
  std::vector<uint32_t> idle_;                 // live slots whose layer met nothing at the last refresh
  std::array<uint32_t, kGroups + 1> start_{};  // group g is entries_[start_[g], start_[g + 1])
  std::vector<uint8_t> used_;                  // non-empty groups, ascending
  bool pruneNeeded_ = false;
  uint32_t refreshedStep_ = 0;  // the step of the last Refresh
  int axis_ = 2;
};

}  // namespace engine::physics
