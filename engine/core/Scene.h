#pragma once
#include <string>
#include <string_view>

namespace engine {

// A loaded scene. Its objects are the GameObjects whose scene() is this one.
class Scene {
 public:
  Scene(std::string_view name, int buildIndex, int handle) : name_(name), buildIndex_(buildIndex), handle_(handle) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace engine
