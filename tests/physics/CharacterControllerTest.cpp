/*
 * Checks how a character controller moves, meets the ground and takes part in trigger events.
 * SetUp hangs a fresh mover at height 3, and the tests drive it with Move, which shifts the
 * transform at once and returns the sides that were hit. Only the trigger test steps the world,
 * because enter events are delivered in a fixed step.
 */
#include "PhysicsFixture.h"

using engine::CollisionFlags;
using engine::Vector3;
using hdtest::PhysicsFixture;

namespace {

class Controller : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    mover = Make("mover", {0, 3, 0});
    cc = mover->AddComponent<engine::CharacterController>();
    cc->radius = 0.2f;
    cc->height = 1.0f;
    cc->center = {0, 0.5f, 0};  // pivot at the feet
  }
  engine::GameObject* mover = nullptr;
  engine::CharacterController* cc = nullptr;
};

// The moves ask for 30 * 0.2 = 6 units down from height 3, so the ground holds the mover for about
// the second half of them, while x and z still add up in full.
TEST_F(Controller, DownwardMotionStopsOnTheGround) {
  // The enemies' chase step: forward motion with a large downward part to stay on the road.
  for (int i = 0; i < 30; ++i) cc->Move(Vector3(0.01f, -10 * 0.02f, 0.02f));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
  EXPECT_FLOAT_EQ(mover->transform()->position().y, 0.0f);
  EXPECT_NEAR(mover->transform()->position().x, 0.3f, 1e-5f);
  EXPECT_NEAR(mover->transform()->position().z, 0.6f, 1e-5f);

  // Sliding along the ground stays grounded; stepping up leaves it.
  EXPECT_EQ(cc->Move({0.1f, 0, 0}), CollisionFlags::Below);
  EXPECT_EQ(cc->Move({0, 0.5f, 0}), CollisionFlags::None);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_FLOAT_EQ(mover->transform()->position().y, 0.5f);
}

TEST_F(Controller, RespectsTheGroundHeightAndScale) {
  physics().groundHeight = -2.0f;
  mover->transform()->SetLocalScale({1, 2, 1});  // centre 1 above the pivot, reach 1 below it
  cc->Move({0, -100, 0});
  EXPECT_FLOAT_EQ(mover->transform()->position().y, -2.0f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Controller, DisabledControllerDoesNotMove) {
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({1, -10, 0}), CollisionFlags::None);
  EXPECT_EQ(mover->transform()->position(), Vector3(0, 3, 0));
}

TEST_F(Controller, AControllerWalksIntoATrigger) {
  auto* zone = Make("zone", {0, 0.5f, 2});
  Box(zone, {2, 1, 1}, true);
  Record(zone);
  // Added after the zone's box, so the zone hears its event first. The controller serves as the
  // body that a trigger pair needs.
  Sphere(mover, 0.2f, true)->center = {0, 0.3f, 0};
  Record(mover);
  cc->Move({0, -10, 0});
  StepFixed();
  EXPECT_TRUE(Take().empty());
  // On the seventh move the sphere reaches z = 1.4 + 0.2 = 1.6, past the zone's near face at 1.5.
  // Later steps add stay events, so only the first two entries are compared.
  for (int i = 0; i < 10; ++i) {
    cc->Move({0, -0.2f, 0.2f});
    StepFixed();
  }
  auto log = Take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "zone enter mover");
  EXPECT_EQ(log[1], "mover enter zone");
}

}  // namespace
