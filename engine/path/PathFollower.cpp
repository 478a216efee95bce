/*
 * Advances a distance by speed and game time, then places the object at that distance on the path.
 * Update, Start and both ways of setting a path share Snap for the placing, which does nothing
 * without a valid path.
 */
#include "engine/path/PathFollower.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void PathFollower::SetPath(SplinePath path, bool resetDistance) {
  SetPath(std::make_shared<const SplinePath>(std::move(path)), resetDistance);
}

void PathFollower::SetPath(std::shared_ptr<const SplinePath> path, bool resetDistance) {
  path_ = std::move(path);
  if (resetDistance) {
    distanceTravelled = 0.0f;
    reachedEnd_ = false;
  }
  Snap();
}

void PathFollower::ResetToStart() {
  distanceTravelled = 0.0f;
  reachedEnd_ = false;
  Snap();
}

void PathFollower::Start() { Snap(); }

void PathFollower::Snap() {
  if (!path_ || !path_->valid()) return;
  distanceTravelled = std::clamp(distanceTravelled, 0.0f, path_->length());
  Vector3 p = path_->PointAt(distanceTravelled);
  Vector3 forward = path_->TangentAt(distanceTravelled);
  Vector3 upWorld = up;
  if (Transform* space = pathSpace.Get()) {
    p = space->TransformPoint(p);
    // Turned and scaled like the points, so the direction still follows the curve under uneven
    // scale.
    forward = space->TransformVector(forward);
    upWorld = space->TransformDirection(up);
  }
  transform()->SetPosition(p);
  if (orientToPath) transform()->SetRotation(math::LookRotation(forward, upWorld) * rotationOffset);
}

void PathFollower::Update() {
  if (!path_ || !path_->valid()) return;
  const float length = path_->length();
  distanceTravelled += speed * engine().time().deltaTime();
  Snap();
  // Snap has clamped the distance by now: on a length of 10, a step from 9.8 to 10.1 reads as 10
  // and counts as the end.
  if (distanceTravelled < length) {
    reachedEnd_ = false;
  } else if (!reachedEnd_ && speed > 0.0f) {
    // Set before the callback, so a ResetToStart made inside it is not overwritten.
    reachedEnd_ = true;
    if (onReachedEnd) onReachedEnd();
  }
}

}  // namespace engine
