/*
 * Checks the form of a package name and asks the engine's package manager about it only when the
 * name passes.
 */
#include "game/services/PackageUtils.h"

#include "engine/core/Engine.h"
#include "engine/platform/PackageManager.h"

bool PackageUtils::ValidName(const std::string& package) {
  if (package.empty() || package.size() > kMaxName) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  int parts = 0;
  bool start = true;
  for (char c : package) {
    if (start) {
      if (!letter(c)) return false;
      start = false;
      ++parts;
    } else if (c == '.') {
      start = true;
    } else if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  // A trailing dot leaves start set, so "a.b." fails; "a..b" already failed at its second dot, and
  // "game" has only one part.
  return !start && parts >= 2;
}

bool PackageUtils::CheckInstalled(engine::Engine& engine, const std::string& package) {
  if (!ValidName(package)) return false;
  const engine::PackageManager* pm = engine.Service<engine::PackageManager>();
  return pm && pm->CanLaunch(package);
}
