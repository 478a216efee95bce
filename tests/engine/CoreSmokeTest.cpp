/*
 * Destroys one object and checks that its Ref stays alive until the next step.
 */
#include "support/EngineFixture.h"

using hdtest::EngineFixture;
using CoreSmoke = EngineFixture;

TEST_F(CoreSmoke, CreatesAndDestroys) {
  auto* go = world->CreateGameObject("a");
  engine::Ref<engine::GameObject> r(go);
  world->Destroy(go);
  EXPECT_TRUE(r.IsAlive());
  Step();
  EXPECT_FALSE(r.IsAlive());
}
