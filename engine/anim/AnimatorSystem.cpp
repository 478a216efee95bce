/*
 * Steps each registered animator once a frame from a list of raw pointers. Every animator
 * remembers its own slot in systemIndex_, so leaving is just a null written there; Compact closes
 * the gaps later, when no pass is running.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::FrameUpdate(float deltaTime, float unscaledDeltaTime) {
  iterating_ = true;
  // The count is taken once, so an animator registered during the pass waits for the next frame.
  // Indexing also survives push_back moving the vector's storage.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
  iterating_ = false;
  if (holes_) Compact();
}

size_t AnimatorSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Register(Animator* a) {
  // Slots must not shift while FrameUpdate walks them, so during a pass this is left to its end.
  if (holes_ && !iterating_) Compact();
  a->systemIndex_ = animators_.size();
  animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
  if (a->systemIndex_ < animators_.size() && animators_[a->systemIndex_] == a) {
    animators_[a->systemIndex_] = nullptr;
    holes_ = true;
  }
  // SIZE_MAX fails the bounds test above, so unregistering twice does nothing.
  a->systemIndex_ = SIZE_MAX;
}

void AnimatorSystem::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < animators_.size(); ++r) {
    if (!animators_[r]) continue;
    animators_[w] = animators_[r];
    animators_[w]->systemIndex_ = w;
    ++w;
  }
  animators_.resize(w);
  holes_ = false;
}

}  // namespace engine
