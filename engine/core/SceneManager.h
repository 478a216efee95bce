#pragma once
// The build list of scenes by index and the scenes loaded now, in load order (the first
// loaded scene at position 0). Objects marked DontDestroyOnLoad live in a scene of their own
// that is never unloaded and is not counted among the loaded scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;
class GameObject;

struct SceneDefinition {
  std::string name;
  // Creates the scene's objects. False refuses the load (the builder logs why);
  // whatever it created by then is removed again.
  std::function<bool(Engine&, Scene&)> build;
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  bool succeeded() const { return succeeded_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Runs when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> fn);
  Scene* scene() const { return scene_; }

 private:
  friend class SceneManager;
  void Complete(bool ok, Scene* s);
  bool done_ = false;
  bool succeeded_ = false;
  Scene* scene_ = nullptr;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuildList(std::vector<SceneDefinition> list) { buildList_ = std::move(list); }
  void AddToBuildList(SceneDefinition def) { buildList_.push_back(std::move(def)); }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  // The build list's name for the index, or "#<index>" when it is not in the list.
  std::string SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "#" + std::to_string(buildIndex);
    return buildList_[static_cast<size_t>(buildIndex)].name;
  }

  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* dontDestroyOnLoadScene() const { return ddol_.get(); }
  void DontDestroyOnLoad(GameObject* go);

  // Builds the scene now, replacing every loaded scene. Null when the index is not in
  // the build list or the builder refused.
  Scene* LoadScene(int buildIndex);
  // Completes at the end of a later frame, never the frame it was asked for.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  // The scene's objects are destroyed at the end of this frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  // Frame phase 8: finish unloads, then loads whose frame has come.
  void ProcessPending();
  bool IsSceneLive(const Scene* s) const;

 private:
  Scene* Build(int buildIndex);
  void Unload(Scene* s);

  Engine& engine_;
  std::vector<SceneDefinition> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> ddol_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
  struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    int64_t requestFrame;
    std::shared_ptr<AsyncOperation> op;
  };
  struct PendingUnload {
    Scene* scene;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<PendingLoad> loads_;
  std::vector<PendingUnload> unloads_;
};

}  // namespace engine
