#pragma once
// In-place list shuffle. Every position swaps with a position drawn from the whole list
// (not Fisher–Yates: the draw is not limited to the positions not yet visited), using the
// engine's seeded generator so a seed replays the same order.
#include <utility>

#include "engine/core/Random.h"

class ListUlti {
 public:
  template <class List>
  static void Shuffle(List& list, engine::Random& random) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      const int j = random.Range(0, count);
      // Element i takes element j and element j the remembered element i: a swap.
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
};
