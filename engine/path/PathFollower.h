#pragma once
// PathFollower: moves its object along a SplinePath at `speed` units of path length per second
// of game time, facing along the path, and stops at the end.
//
// While enabled and given a path it owns its object's position (and rotation, when
// orientToPath) every Update, also at speed 0. Reaching the end sets reachedEnd() and calls
// onReachedEnd once; moving back from the end, or ResetToStart, arms it again.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/path/SplinePath.h"

namespace engine {

class PathFollower : public Behaviour {
 public:
  float speed = 0.0f;              // path units per second; 0 stops, negative runs back
  float distanceTravelled = 0.0f;  // along the path; kept within [0, length]
  bool orientToPath = true;
  Vector3 up{0.0f, 1.0f, 0.0f};                // the object's up while facing along the path
  Quaternion rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};  // then applied in the object's own frame
  // None: waypoints are world positions. Otherwise they are local to this transform (and so are
  // `up` and distances).
  Ref<Transform> pathSpace;
  std::function<void()> onReachedEnd;

  void SetPath(SplinePath path, bool resetDistance = true);
  // Followers may share one path.
  void SetPath(std::shared_ptr<const SplinePath> path, bool resetDistance = true);
  const SplinePath* path() const { return path_.get(); }
  bool reachedEnd() const { return reachedEnd_; }
  // Back to distance 0, placed there now, end report armed again.
  void ResetToStart();
  // Places the object at distanceTravelled now.
  void Snap();

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<const SplinePath> path_;
  bool reachedEnd_ = false;
};

}  // namespace engine
