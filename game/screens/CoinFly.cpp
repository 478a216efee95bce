#include "game/screens/CoinFly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/art/JuiceTuning.h"
#include "game/control/GameManager.h"
#include "game/screens/MoveCoinUI.h"

namespace {
engine::Random& Scatter() {
  static engine::Random stream(0xC01Fu);
  return stream;
}
}  // namespace

int CoinFly::FromWidget(engine::Engine& e, const engine::Transform* from, const engine::Transform* screen, int count) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->coinUI || !*gm->coinUI) return 0;
  engine::Transform* holder = gm->parentCoin.Get();
  if (!holder) return 0;
  if (from && screen) {
    // The holder sits beside the screens: the widget's place is its own and its parents' up to them.
    engine::Vector3 at = from->localPosition();
    for (const engine::Transform* t = from->parent(); t && t != screen->parent(); t = t->parent()) at += t->localPosition();
    holder->SetLocalPosition(at);
  }
  const int n = count > 0 ? count : JuiceTuning::Get().collectCoins;
  int made = 0;
  for (int i = 0; i < n; ++i)
    if (engine::GameObject* coin = e.Instantiate(*gm->coinUI, holder))
      if (auto* move = coin->GetComponent<MoveCoinUI>()) {
        move->posDich = gm->imgCoin;
        move->scatter = &Scatter();
        ++made;
      }
  return made;
}
