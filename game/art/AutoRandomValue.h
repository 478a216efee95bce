#pragma once
// On an animator state: some way into the state (state length × percentCompleteBeforeCallTrigger
// seconds of real time) the integer valueParameter takes a random value of minValue..maxValue
// and the trigger transitionParameter fires, unless the parameter already is stopValue or the
// state machine was left or the animator disabled meanwhile. The delayed call checks that the
// animator still lives and is enabled (a level unload or a preview swap may have ended it).
#include <memory>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Random.h"

class AutoRandomValue : public engine::StateMachineBehaviour {
 public:
  std::string valueParameter = "numIdle";
  int minValue = 0, maxValue = 1, stopValue = -1;
  std::string transitionParameter;
  float percentCompleteBeforeCallTrigger = 0.9f;
  bool shouldStop = false;
  // The draws' generator; none: the engine's seeded one. Scenery gives its own, so that what
  // it draws never moves the game's sequence.
  std::shared_ptr<engine::Random> random;

  void OnStateEnter(engine::Animator& animator, int layerIndex) override;
  void OnStateMachineExit(engine::Animator& animator, int layerIndex) override;
  void OnEnable() override { shouldStop = false; }
  void OnDisable() override { shouldStop = true; }
  // The delayed call itself (also for tests).
  void Draw(engine::Animator& animator);
  ~AutoRandomValue() override { *alive_ = false; }

 private:
  // Shared with the scheduled calls: a call made after this instance went finds it false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
