#pragma once
// What the main scene contributes to every frame's picture: the render camera on the rig's
// camera object, the sun, the ambient light, a default sky and a wide floor under the level
// and the dresser of bare level roads.
// Level themes may replace the sky; the rig's CameraController keeps moving the camera.
namespace engine {
class Engine;
class GameObject;
}

class MainSceneStage {
 public:
  // Level units are small (the crowd is about 0.5 wide, the camera sits 0.4-0.8 from it),
  // so the near plane is close and the far plane covers a whole road ahead. The field of
  // view is vertical: on a portrait screen 70 degrees keeps a 0.5-wide crowd in view from
  // the run's camera pose.
  static constexpr float kFieldOfView = 70.0f;
  static constexpr float kNear = 0.02f;
  static constexpr float kFar = 60.0f;
  static constexpr float kFloorDepth = 0.03f;  // below the road's top, so pieces never fight it

  static void Build(engine::Engine& e, engine::GameObject* cameraObject);
};
