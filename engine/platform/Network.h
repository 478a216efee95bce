#pragma once
// Whether the device can reach the network. The desktop form knows no more than its switch:
// reachable unless switched offline (`--offline`), which every service that goes out asks first.
namespace engine {

class Network {
 public:
  bool IsReachable() const { return !offline_; }
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }

 private:
  bool offline_ = false;
};

}  // namespace engine
