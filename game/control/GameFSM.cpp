/*
 * Creates the game's states, gives each its action and switches between them on GameManager's
 * request.
 */
#include "game/control/GameFSM.h"

#include "game/control/EndgameAction.h"
#include "game/control/InGameAction.h"
#include "game/control/LobbyAction.h"
#include "game/control/ReviveAction.h"
#include "game/kit/fsm/FSMState.h"

GameFSM::GameFSM(GameManager& gm) : FSM("Game FSM") {
  // The states come first because each action's constructor takes its state. AddAction gets bare
  // pointers, so the unique_ptr members must keep the actions alive as long as the states use
  // them.
  lobbyGameState = AddState(static_cast<int>(GameState::LOBBY));
  inGameState = AddState(static_cast<int>(GameState::IN_GAME));
  endGameState = AddState(static_cast<int>(GameState::END_GAME));
  reviveGameState = AddState(static_cast<int>(GameState::REVIVE));
  lobbyGameAction = std::make_unique<LobbyAction>(gm, lobbyGameState);
  inGameAction = std::make_unique<InGameAction>(gm, inGameState);
  endGameAction = std::make_unique<EndgameAction>(gm, endGameState);
  reviveGameAction = std::make_unique<ReviveAction>(gm, reviveGameState);
  lobbyGameState->AddAction(lobbyGameAction.get());
  inGameState->AddAction(inGameAction.get());
  endGameState->AddAction(endGameAction.get());
  reviveGameState->AddAction(reviveGameAction.get());
}

// Defined here because the header only forward-declares the action types that the unique_ptr
// members must delete.
GameFSM::~GameFSM() = default;

void GameFSM::ChangeState(GameState state) {
  switch (state) {
    case GameState::LOBBY: ChangeToState(lobbyGameState); break;
    case GameState::IN_GAME: ChangeToState(inGameState); break;
    case GameState::END_GAME: ChangeToState(endGameState); break;
    case GameState::REVIVE: return;  // only Revive() enters it, without recording it
  }
  // Code running inside an enter call therefore still reads the previous state here.
  CurrentGameState = state;
}
