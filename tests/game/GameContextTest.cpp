/*
 * Boots the real game and compares the context that lower folders use with the GameManager behind
 * it, before and during a run. The manager's object is then destroyed to show that both global
 * pointers go together.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/kit/GameContext.h"
#include "game/kit/RunPause.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

// The folders below the controller see the game only through its context: it must be the
// running game, answer as the controller does, and be gone with it.
class GameContextTest : public GameFixture {};

TEST_F(GameContextTest, IsTheRunningGameAndAnswersAsItsController) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  GameContext* ctx = GameContext::Current();
  ASSERT_NE(ctx, nullptr);
  // Equality here means one object, not two that agree: the manager is itself the context.
  EXPECT_EQ(ctx, static_cast<GameContext*>(gm()));
  EXPECT_EQ(ctx->GetPlayerDataManager(), gm()->GetPlayerDataManager());
  EXPECT_EQ(ctx->GetProfile(), gm()->GetProfile());
  EXPECT_EQ(ctx->GetDataLevel(), gm()->GetDataLevel());
  EXPECT_EQ(ctx->CurrentGameState(), GameState::LOBBY);
  EXPECT_FALSE(ctx->InRun());
  EXPECT_TRUE(ctx->HasLevel());
  EXPECT_EQ(ctx->LevelRoot(), gm()->CurrentLevelManager()->transform());
  EXPECT_EQ(ctx->SteerHint(), gm()->GetUiController()->UITut.Get());
  EXPECT_EQ(ctx->CoinHolder(), gm()->parentCoin.Get());
  EXPECT_EQ(&ctx->runPause(), &gm()->runPause());

  // Writing through the context and reading the manager's own field shows that the setting is held
  // once.
  ctx->SetVibration(false);
  EXPECT_FALSE(gm()->isVibration);
  ctx->SetVibration(true);
  EXPECT_TRUE(ctx->VibrationOn());

  gm()->StartCurrentLevel();
  Step();
  EXPECT_EQ(ctx->CurrentGameState(), GameState::IN_GAME);
  EXPECT_TRUE(ctx->InRun());
}

TEST_F(GameContextTest, GoesWithTheGame) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ASSERT_NE(GameContext::Current(), nullptr);
  world->Destroy(gm()->gameObject());
  // The pointers are checked after a full frame, so nothing demands that they clear inside Destroy
  // itself.
  Step();
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameContext::Current(), nullptr) << "a lower folder must not reach a destroyed game";
}

}  // namespace
}  // namespace hdtest
