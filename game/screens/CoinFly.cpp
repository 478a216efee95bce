/*
 * Places the shared coin holder over a widget, then instantiates coins under it and gives each its
 * destination and scatter stream; MoveCoinUI does the flying from there. Nothing is made without a
 * game context, a coin prefab and a holder, and the result counts only the coins that were set up.
 */
#include "game/screens/CoinFly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/art/JuiceTuning.h"
#include "game/kit/GameContext.h"
#include "game/screens/MoveCoinUI.h"

namespace {
engine::Random& Scatter() {
  static engine::Random stream(0xC01Fu);
  return stream;
}
}  // namespace

int CoinFly::FromWidget(engine::Engine& e, const engine::Transform* from, const engine::Transform* screen, int count) {
  GameContext* gm = GameContext::Current();
  if (!gm || !gm->CoinPrefab() || !*gm->CoinPrefab()) return 0;
  engine::Transform* holder = gm->CoinHolder();
  if (!holder) return 0;
  if (from && screen) {
    // The holder sits beside the screens: the widget's place is its own and its parents' up to them.
    engine::Vector3 at = from->localPosition();
    // Adds up local positions through the screen itself: a button at (0, -400) in a panel at (0,
    // 100) gives (0, -300) when the screen is at zero. Scale and rotation of the parents do not
    // enter the sum.
    for (const engine::Transform* t = from->parent(); t && t != screen->parent(); t = t->parent()) at += t->localPosition();
    holder->SetLocalPosition(at);
  }
  const int n = count > 0 ? count : JuiceTuning::Get().collectCoins;
  int made = 0;
  for (int i = 0; i < n; ++i)
    if (engine::GameObject* coin = e.Instantiate(*gm->CoinPrefab(), holder))
      if (auto* move = coin->GetComponent<MoveCoinUI>()) {
        move->posDich = gm->CoinTarget();
        move->scatter = &Scatter();
        ++made;
      }
  return made;
}
