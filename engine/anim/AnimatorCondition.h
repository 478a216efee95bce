#pragma once
// One test of a transition. If/IfNot read bools and triggers; Greater/Less read floats and
// ints against the threshold; Equals/NotEqual read ints against the threshold (rounded).
#include <string>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
  int parameterIndex = -1;  // filled by AnimatorController::Compile; -1 never holds
};

}  // namespace engine
