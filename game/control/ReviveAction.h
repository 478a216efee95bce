#pragma once
// One state of the game machine; see the .cpp for the order of its calls.
#include "game/kit/fsm/FSMAction.h"

class GameManager;

class ReviveAction : public Common::FSM::FSMAction {
 public:
  ReviveAction(GameManager& gameManager, Common::FSM::FSMState* owner) : FSMAction(owner), gameManager(gameManager) {}

  void OnEnter() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;
  void OnExit() override;
  std::string ToString() const override { return "ReviveAction"; }

  static constexpr float timeCountDown = 3.0f;
  float timeCountDownLeft = 0.0f;

 protected:
  GameManager& gameManager;
};
