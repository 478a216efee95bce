#pragma once
// A parameter an animator controller declares, with the value an animator starts from.
#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  // also the starting state of a trigger
  int nameHash = 0;          // filled by AnimatorController::Compile
};

}  // namespace engine
