/*
 * Drops, slides, pushes and spins box-shaped bodies and checks where they end up after a known
 * number of steps. Each step lasts 0.02 s, so 50 steps make one second and the expected values
 * follow from simple formulas. Most tests use the flat ground; those about pure motion switch it
 * off first so that contact cannot disturb the numbers.
 */
#include "PhysicsFixture.h"

using engine::ForceMode;
using engine::Vector3;
using hdtest::PhysicsFixture;

namespace {

class Bodies : public PhysicsFixture {
 protected:
  engine::Rigidbody* Crate(Vector3 pos, Vector3 size = {0.4f, 0.2f, 0.4f}) {
    auto* go = Make("crate", pos);
    Box(go, size, false);
    return go->AddComponent<engine::Rigidbody>();
  }
  // Taken from the world bounds, so it is the lowest point of the box however it is turned.
  float Bottom(engine::Rigidbody* rb) { return rb->GetComponent<engine::BoxCollider>()->bounds().min.y; }
};

TEST_F(Bodies, AFallingBodyBouncesALittleThenRestsOnTheGround) {
  auto* rb = Crate({0, 2, 0});
  float lowest = 10, peakAfterBounce = 0;
  bool touched = false, bounced = false;
  for (int i = 0; i < 150; ++i) {
    StepFixed();
    lowest = std::min(lowest, Bottom(rb));
    if (rb->isGrounded()) touched = true;
    if (touched && rb->velocity.y > 0) bounced = true;
    // Counted only from the first contact on; otherwise the starting height of 1.9 would be taken
    // for the bounce.
    if (touched) peakAfterBounce = std::max(peakAfterBounce, Bottom(rb));
  }
  EXPECT_TRUE(bounced);
  EXPECT_GT(peakAfterBounce, 0.02f) << "a visible bounce";
  EXPECT_LT(peakAfterBounce, 0.5f) << "a little one, from a 2-unit fall";
  EXPECT_GE(lowest, -1e-4f) << "never sinks into the road";
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity, Vector3(0.0f));
  EXPECT_NEAR(Bottom(rb), 0.0f, 1e-4f);
  Vector3 rest = rb->position();
  StepFixed(50);
  // Compared exactly, with no tolerance: a sleeping body must not creep.
  EXPECT_EQ(rb->position(), rest) << "resting bodies stay exactly where they are";
}

TEST_F(Bodies, FrictionStopsASlidingBodyAndAForceWakesIt) {
  // The crate is 0.2 high, so a centre at 0.1 sets it right on the ground and it slides from the
  // first step.
  auto* rb = Crate({0, 0.1f, 0});
  rb->velocity = {3, 0, 0};
  StepFixed(100);
  EXPECT_TRUE(rb->IsSleeping());
  // Coulomb friction on flat ground stops it after about v^2 / (2 mu g).
  float expected = 9.0f / (2.0f * 0.6f * 9.81f);
  // The formula gives 9 / 11.77, about 0.76 units.
  EXPECT_NEAR(rb->position().x, expected, 0.15f);
  rb->AddForce(0, 5, 0, ForceMode::Impulse);
  StepFixed();
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(Bottom(rb), 0.05f);
}

TEST_F(Bodies, ForceModesScaleByMassAndStep) {
  physics().gravity = Vector3(0.0f);
  physics().groundEnabled = false;
  struct Case {
    ForceMode mode;
    float expectedDv;  // for 4 units along x on a 2-unit mass over one 0.02 s step
  };
  // The speeds are 4 / 2 x 0.02 = 0.04 for Force, 4 x 0.02 = 0.08 for Acceleration, 4 / 2 = 2 for
  // Impulse and 4 for VelocityChange. Mass counts in the first and third, the step in the first
  // two.
  for (Case c : {Case{ForceMode::Force, 4.0f / 2.0f * kStep}, Case{ForceMode::Acceleration, 4.0f * kStep},
                 Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
    auto* rb = Crate({0, 5, 0});
    rb->mass = 2.0f;
    rb->AddForce({4, 0, 0}, c.mode);
    StepFixed();
    EXPECT_NEAR(rb->velocity.x, c.expectedDv, 1e-5f) << static_cast<int>(c.mode);
    StepFixed();
    EXPECT_NEAR(rb->velocity.x, c.expectedDv, 1e-5f) << "forces last one step only";
    // The next crate starts in the same place, so this one has to be gone by then.
    world->DestroyImmediate(rb->gameObject());
  }
}

TEST_F(Bodies, GravityDragAndTorque) {
  physics().groundEnabled = false;
  auto* rb = Crate({0, 100, 0});
  StepFixed(50);  // one second of free fall
  EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
  // Speed is updated before position, so n steps fall g x dt^2 x n(n + 1) / 2. For 50 steps that
  // is 9.81 x 0.0004 x 1275, about 5.003, where the exact half g t^2 would be 4.905.
  EXPECT_NEAR(rb->position().y, 100.0f - 0.5f * 9.81f * 1.02f, 0.01f);  // symplectic Euler
  rb->drag = 5.0f;
  StepFixed(200);
  EXPECT_NEAR(rb->velocity.y, -9.81f / 5.0f, 0.05f) << "terminal speed g / drag";
  rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  StepFixed(25);
  float yaw = rb->transform()->eulerAngles().y;
  // Half a radian is about 28.6 degrees.
  EXPECT_NEAR(yaw, 0.5f * engine::math::kRad2Deg, 1.0f);  // ~1 rad/s for 0.5 s, little drag
}

TEST_F(Bodies, KinematicBodiesAndTheGroundHeight) {
  auto* still = Crate({0, 3, 0});
  still->isKinematic = true;
  // A kinematic body must not store this either: kept until the body is freed below, 100 units a
  // second upwards would leave it far above the ground after two seconds.
  still->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  physics().groundHeight = 1.5f;
  auto* free = Crate({2, 3, 0});
  StepFixed(100);
  EXPECT_EQ(still->position(), Vector3(0, 3, 0));
  EXPECT_NEAR(Bottom(free), 1.5f, 1e-4f);
  // Made free, the kinematic one falls as ragdolls do.
  still->isKinematic = false;
  StepFixed(100);
  EXPECT_NEAR(Bottom(still), 1.5f, 1e-4f);
}

// The ground holds only free bodies: one made kinematic on it stops being grounded and, sunk
// below it, is neither lifted nor has its collider's step shape moved; freed again, it is.
TEST_F(Bodies, OnlyFreeBodiesAreGroundedAndLifted) {
  auto* rb = Crate({0, 1, 0});
  auto* box = rb->GetComponent<engine::BoxCollider>();
  StepFixed(100);
  ASSERT_TRUE(rb->isGrounded());
  rb->isKinematic = true;
  rb->transform()->SetPosition({0, -1, 0});
  StepFixed();
  EXPECT_FALSE(rb->isGrounded());
  EXPECT_EQ(rb->position(), Vector3(0, -1, 0));
  EXPECT_EQ(physics().stepShape(*box)->p0, Vector3(0, -1, 0));
  rb->isKinematic = false;
  StepFixed();
  EXPECT_TRUE(rb->isGrounded());
  EXPECT_NEAR(Bottom(rb), 0.0f, 1e-4f);
  // Once lifted, the step shape follows within the same step: its centre is half the box height of
  // 0.2 above the ground.
  EXPECT_NEAR(physics().stepShape(*box)->p0.y, 0.1f, 1e-4f);
}

TEST_F(Bodies, ATumblingPartComesToRest) {
  auto* rb = Crate({0, 1, 0}, {0.1f, 0.05f, 0.2f});
  rb->transform()->SetEulerAngles({30, 10, 60});
  rb->angularVelocity = {4, 2, -3};
  rb->velocity = {0.5f, 2, 0.3f};
  StepFixed(250);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(Bottom(rb), 0.0f, 1e-4f);
}

}  // namespace
