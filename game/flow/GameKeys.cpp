#include "game/flow/GameKeys.h"

#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"

void GameKeys::Update() {
  const engine::Input& in = engine().input();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (in.GetKeyDown(engine::KeyCode::P)) gm->TogglePause();
}
