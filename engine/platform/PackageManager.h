#pragma once
// Which other apps are installed. The desktop has no such thing: it answers from a configured
// list (empty by default, so every promoted game counts as not installed).
#include <set>
#include <string>
#include <vector>

namespace engine {

class PackageManager {
 public:
  PackageManager() = default;
  explicit PackageManager(const std::vector<std::string>& installed) : installed_(installed.begin(), installed.end()) {}
  bool CanLaunch(const std::string& package) const { return installed_.count(package) > 0; }
  void SetInstalled(const std::string& package, bool installed) {
    if (installed) installed_.insert(package);
    else installed_.erase(package);
  }

 private:
  std::set<std::string> installed_;
};

}  // namespace engine
