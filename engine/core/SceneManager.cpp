/*
 * Loads, unloads and tracks scenes, with one extra scene held apart from loaded_ for objects that
 * outlast scene changes. LoadScene swaps scenes on the spot, while the async calls queue a request
 * and hand back an AsyncOperation for ProcessPending to carry out. Both routes use Build, which
 * runs the scene's builder between BeginBuild and EndBuild, and Unload, which destroys the objects
 * and picks another active scene if needed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
  if (done_) fn(*this);
  else completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete(bool ok, Scene* s) {
  // The result is set before the callbacks run, so one that calls OnCompleted again has its
  // function run at once instead of joining the list.
  done_ = true;
  succeeded_ = ok;
  scene_ = s;
  auto fns = std::move(completed_);
  for (auto& fn : fns) fn(*this);
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  ddol_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextHandle_++);
  ddol_->loaded_ = true;
  // A fresh world starts with one empty scene, as a game engine opens with its first scene.
  auto first = std::make_unique<Scene>("Untitled", -1, nextHandle_++);
  first->loaded_ = true;
  active_ = first.get();
  loaded_.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return loaded_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : loaded_)
    if (s->buildIndex_ == buildIndex && !s->unloading_) return s.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!IsSceneLive(scene) || scene == ddol_.get()) return false;
  active_ = scene;
  return true;
}

// Compares addresses without reading through s, so a pointer to an erased scene is not
// dereferenced. A scene waiting to be unloaded counts as gone.
bool SceneManager::IsSceneLive(const Scene* s) const {
  if (!s) return false;
  if (s == ddol_.get()) return true;
  for (const auto& l : loaded_)
    if (l.get() == s) return !l->unloading_;
  return false;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform()->root();
  root->gameObject()->SetSceneRecursive(ddol_.get());
}

Scene* SceneManager::Build(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  const SceneDefinition& def = buildList_[static_cast<size_t>(buildIndex)];
  auto owned = std::make_unique<Scene>(def.name, buildIndex, nextHandle_++);
  Scene* s = owned.get();
  s->loaded_ = true;
  loaded_.push_back(std::move(owned));
  engine_.BeginBuild(s);
  bool ok = def.build ? def.build(engine_, *s) : true;
  if (!ok) {
    // Refused: take back what the builder made, before anything awakes.
    engine_.DestroySceneObjects(s);
    engine_.EndBuild();
    // Relies on the refused scene still being the last entry in loaded_.
    loaded_.pop_back();
    return nullptr;
  }
  engine_.EndBuild();
  return s;
}

Scene* SceneManager::LoadScene(int buildIndex) {
  // Checked before unloading, so a bad index leaves the current scenes in place; a builder's
  // refusal shows only after they are gone.
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return nullptr;
  std::vector<Scene*> old;
  // Copied because Unload erases from loaded_.
  for (auto& s : loaded_) old.push_back(s.get());
  for (Scene* s : old) Unload(s);
  Scene* s = Build(buildIndex);
  if (s) active_ = s;
  return s;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // Asked between frames, the coming frame counts as the frame of the request.
  int64_t frame = engine_.time().frameCount() + (engine_.inTick() ? 0 : 1);
  // With frameCount 10, a request inside a tick is stamped 10 and falls due in frame 11; between
  // frames it is stamped 11 and falls due in frame 12.
  loads_.push_back({buildIndex, mode, frame, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  if (!scene || scene == ddol_.get() || !IsSceneLive(scene)) {
    op->Complete(false, nullptr);
    return op;
  }
  // Hides the scene from lookup by build index and makes a second unload request fail at once,
  // though its objects are not destroyed yet.
  scene->unloading_ = true;
  unloads_.push_back({scene, op});
  return op;
}

void SceneManager::Unload(Scene* s) {
  engine_.DestroySceneObjects(s);
  s->loaded_ = false;
  if (active_ == s) active_ = nullptr;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& p) { return p.get() == s; });
  if (it != loaded_.end()) loaded_.erase(it);
  // The first remaining scene takes over; with none left, the active scene stays null until a load
  // sets it.
  if (!active_ && !loaded_.empty()) active_ = loaded_.front().get();
}

void SceneManager::ProcessPending() {
  if (!unloads_.empty()) {
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& u : unloads) {
      Unload(u.scene);
      u.op->Complete(true, nullptr);
    }
  }
  if (loads_.empty()) return;
  int64_t frame = engine_.time().frameCount();
  // Due loads are gathered before any is built, since builders and callbacks may add to loads_.
  std::vector<PendingLoad> due;
  for (size_t i = 0; i < loads_.size();) {
    if (loads_[i].requestFrame < frame) {
      due.push_back(std::move(loads_[i]));
      loads_.erase(loads_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (auto& l : due) {
    if (l.mode == LoadSceneMode::Single) {
      std::vector<Scene*> old;
      for (auto& s : loaded_) old.push_back(s.get());
      for (Scene* s : old) Unload(s);
    }
    Scene* s = Build(l.buildIndex);
    // An additive load takes over only when no scene is active.
    if (s && (l.mode == LoadSceneMode::Single || !active_)) active_ = s;
    l.op->Complete(s != nullptr, s);
  }
}

}  // namespace engine
