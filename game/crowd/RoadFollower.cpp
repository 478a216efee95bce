#include "game/crowd/RoadFollower.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

float RoadFollower::Length() const {
  float len = 0.0f;
  for (size_t k = 1; k < points.size(); ++k) len += glm::length(points[k] - points[k - 1]);
  return len;
}

void RoadFollower::Update() {
  if (points.size() < 2 || speed <= 0.0f) return;
  distance_ = std::min(distance_ + speed * engine().time().deltaTime(), Length());
  float left = distance_;
  for (size_t k = 1; k < points.size(); ++k) {
    engine::Vector3 seg = points[k] - points[k - 1];
    float len = glm::length(seg);
    if (len <= 0.0f) continue;
    if (left <= len || k + 1 == points.size()) {
      transform()->SetLocalPosition(points[k - 1] + seg * (std::min(left, len) / len));
      float yaw = glm::degrees(std::atan2(seg.x, seg.z));
      transform()->SetLocalEulerAngles({0, yaw, 0});
      return;
    }
    left -= len;
  }
}
