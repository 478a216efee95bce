#include <cmath>

#include "engine/path/PathFollower.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class PathFollowerTest : public hdtest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    go = world->CreateGameObject("crowd");
    follower = go->AddComponent<PathFollower>();
    // A road with a turn to the right and a turn back.
    follower->SetPath(SplinePath({{0, 0, 0}, {0, 0, 4}, {2, 0, 6}, {2, 0, 10}}));
    follower->onReachedEnd = [this] { ++arrivals; };
  }
  Transform* t() { return go->transform(); }
  GameObject* go = nullptr;
  PathFollower* follower = nullptr;
  int arrivals = 0;
};

TEST_F(PathFollowerTest, SpeedIsMeasuredAlongTheCurveThroughTheTurns) {
  follower->speed = 1.5f;
  Step();
  Vector3 prev = t()->position();
  float walked = 0.0f, minStep = 1.0f, maxStep = 0.0f;
  for (int i = 0; i < 300; ++i) {
    Step();
    float step = glm::length(t()->position() - prev);
    walked += step;
    minStep = std::min(minStep, step);
    maxStep = std::max(maxStep, step);
    prev = t()->position();
  }
  EXPECT_NEAR(follower->distanceTravelled, 1.5f * 301 / 60.0f, 1e-3f);
  EXPECT_NEAR(walked, 1.5f * 300 / 60.0f, 0.005f);
  // Every frame covers the same length of road, in the straights and in the turns.
  EXPECT_NEAR(minStep, 1.5f / 60.0f, 0.0005f);
  EXPECT_NEAR(maxStep, 1.5f / 60.0f, 0.0005f);
  EXPECT_FALSE(follower->reachedEnd());
}

TEST_F(PathFollowerTest, StopsAtTheEndReportsOnceAndCanStartAgain) {
  follower->speed = 3.0f;
  const float length = follower->path()->length();
  StepSeconds(length / 3.0f + 0.5);
  ExpectNear(t()->position(), {2, 0, 10}, 1e-4f);
  EXPECT_EQ(follower->distanceTravelled, length);
  EXPECT_TRUE(follower->reachedEnd());
  EXPECT_EQ(arrivals, 1);
  StepSeconds(1.0);
  EXPECT_EQ(arrivals, 1);
  ExpectNear(t()->position(), {2, 0, 10}, 1e-4f);

  follower->ResetToStart();
  ExpectNear(t()->position(), {0, 0, 0}, 1e-5f);
  EXPECT_FALSE(follower->reachedEnd());
  StepSeconds(length / 3.0f + 0.1);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(PathFollowerTest, SpeedZeroAndPausedGameTimeStopIt) {
  follower->speed = 0.0f;
  StepSeconds(1.0);
  EXPECT_EQ(follower->distanceTravelled, 0.0f);
  follower->speed = 2.0f;
  StepSeconds(0.5);
  EXPECT_NEAR(follower->distanceTravelled, 1.0f, 1e-4f);
  world->time().timeScale = 0.0f;
  StepSeconds(0.5);
  EXPECT_NEAR(follower->distanceTravelled, 1.0f, 1e-4f);
  world->time().timeScale = 1.0f;
  follower->speed = -4.0f;  // back past the start: held there
  StepSeconds(1.0);
  EXPECT_EQ(follower->distanceTravelled, 0.0f);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(PathFollowerTest, FacesAlongThePathWithAnOptionalOffset) {
  ExpectNear(t()->forward(), {0, 0, 1}, 1e-4f);  // placed by SetPath, leaving along the first leg
  follower->speed = 1.0f;
  for (int i = 0; i < 5; ++i) {
    StepSeconds(1.0);
    ExpectNear(t()->forward(), follower->path()->TangentAt(follower->distanceTravelled), 1e-4f);
    ExpectNear(t()->up(), {0, 1, 0}, 1e-4f);  // the road is flat: no roll, no pitch
  }
  EXPECT_GT(t()->forward().x, 0.3f);  // in the turn

  // Rolled a quarter turn, the object's own y lies across the road.
  follower->rotationOffset = math::Euler(0, 0, 90);
  follower->ResetToStart();
  ExpectNear(t()->forward(), {0, 0, 1}, 1e-4f);
  EXPECT_NEAR(std::fabs(t()->up().x), 1.0f, 1e-4f);
}

TEST_F(PathFollowerTest, WaypointsMayBeLocalToAnotherTransform) {
  Transform* level = world->CreateGameObject("level")->transform();
  level->SetPosition({10, 0, 0});
  level->SetRotation(math::Euler(0, 90, 0));  // the road runs along +x
  follower->pathSpace = level;
  follower->ResetToStart();
  ExpectNear(t()->position(), {10, 0, 0}, 1e-4f);
  follower->speed = 2.0f;
  StepSeconds(1.0);
  const SplinePath& path = *follower->path();
  ExpectNear(t()->position(), level->TransformPoint(path.PointAt(2.0f)), 1e-3f);
  ExpectNear(t()->forward(), level->TransformDirection(path.TangentAt(2.0f)), 1e-3f);
  EXPECT_GT(t()->position().x, 11.5f);  // the road runs along +x
}

}  // namespace
