#pragma once
// Settings: the switches, each with its on and off look, the text size and the rate button.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UISetting;

class SettingLayout {
 public:
  static UISetting* Build(engine::Engine& e, engine::Transform* canvas);
};
