#pragma once
// One line per stated goal, "GOAL <name>: met|missed (<figure>, goal <op> <target>)", which
// `make bench` gathers at the end of its run. Also: min/median/max of repeated measures.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace hdbench {

// Records a goal that wants `figure` at most (`atMost`) or at least the target.
inline bool Goal(const std::string& name, double figure, bool atMost, double target, const char* unit) {
  bool met = atMost ? figure <= target : figure >= target;
  std::printf("GOAL %s: %s (%.4g %s, goal %s %.4g %s)\n", name.c_str(), met ? "met" : "missed", figure, unit, atMost ? "<=" : ">=", target, unit);
  std::fflush(stdout);
  return met;
}

struct Spread {
  double min = 0, median = 0, max = 0;
};
inline Spread SpreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v.front(), v[v.size() / 2], v.back()};
}

}  // namespace hdbench
