#pragma once
// The game-state machine: lobby 0, in game 2, end game 3, revive 1, with one action each.
// No transitions are registered; every change goes through ChangeToState.
#include <memory>

#include "game/kit/fsm/FSM.h"
#include "game/vocab/Enums.h"

class GameManager;
class LobbyAction;
class InGameAction;
class EndgameAction;
class ReviveAction;

class GameFSM : public Common::FSM::FSM {
 public:
  explicit GameFSM(GameManager& gameManager);
  ~GameFSM() override;

  // Changes to the state for `state` (LOBBY, IN_GAME or END_GAME) and then records it in
  // CurrentGameState, after the new state's enter calls.
  void ChangeState(GameState state);

  GameState CurrentGameState = GameState::LOBBY;

  Common::FSM::FSMState* lobbyGameState = nullptr;
  Common::FSM::FSMState* inGameState = nullptr;
  Common::FSM::FSMState* endGameState = nullptr;
  Common::FSM::FSMState* reviveGameState = nullptr;
  std::unique_ptr<LobbyAction> lobbyGameAction;
  std::unique_ptr<InGameAction> inGameAction;
  std::unique_ptr<EndgameAction> endGameAction;
  std::unique_ptr<ReviveAction> reviveGameAction;
};
