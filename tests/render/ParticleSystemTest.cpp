// Particles simulate headless, so gameplay can rely on isPlaying and the stop notification.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/render/ParticleSystem.h"

namespace hdtest {
namespace {

// Make returns a configured but idle system; stoppedCalls counts stop notifications from every
// system made in the same test.
class ParticleSystemTest : public EngineFixture {
 protected:
  engine::ParticleSystem* Make(bool loop, float rate, std::vector<engine::ParticleBurst> bursts = {}) {
    // Configured before the object activates, as a prefab builder does.
    auto* go = world->CreateGameObject("Fx");
    // Activation is what triggers playOnAwake, so the object stays inactive until every field is
    // set.
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = loop;
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = rate;
    ps->bursts = std::move(bursts);
    ps->randomSeed = 99;
    // The callback captures the fixture, so it may only fire while the fixture exists.
    ps->onStopped = [this](engine::ParticleSystem&) { ++stoppedCalls; };
    go->SetActive(true);
    return ps;
  }
  int stoppedCalls = 0;
};

TEST_F(ParticleSystemTest, OneShotBurstPlaysThenFinishesOnce) {
  // A burst reads as time, count, cycles, interval: 12 particles once at 0 s, then 3 at 0.5 s and
  // 3 more at 0.7 s.
  auto* ps = Make(false, 0, {{0.0f, 12, 1, 0.1f}, {0.5f, 3, 2, 0.2f}});
  Step();
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Step();
  EXPECT_EQ(ps->particleCount(), 12);
  StepSeconds(0.55);  // first burst died (lifetime 0.5), second burst's first cycle alive
  EXPECT_EQ(ps->particleCount(), 3);
  StepSeconds(0.3);   // its second cycle at 0.7 s
  EXPECT_EQ(ps->particleCount(), 6);
  EXPECT_TRUE(ps->isPlaying());
  // About 1.1 s in, the 0.5 s particles died at 1.0 s and the 0.7 s ones last until 1.2 s, so
  // emission has ended while playing has not.
  StepSeconds(0.25);  // past the 1 s duration: no more emission, but the 0.7 s particles live
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still has particles";
  EXPECT_EQ(stoppedCalls, 0);
  StepSeconds(0.2);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(stoppedCalls, 1);
  // A further second shows that the notification is not repeated once the system has finished.
  StepSeconds(1.0);
  EXPECT_EQ(stoppedCalls, 1);
}

TEST_F(ParticleSystemTest, StopEndsPlayingAtOnceAndNotifiesWhenTheLastParticleDies) {
  auto* ps = Make(true, 20);
  ps->Play();
  StepSeconds(2.0);
  EXPECT_TRUE(ps->isPlaying()) << "a looping system keeps playing";
  EXPECT_EQ(stoppedCalls, 0);
  int alive = ps->particleCount();
  EXPECT_NEAR(alive, 10, 2);  // 20 per second, living 0.5 s
  ps->Stop();
  // After Stop, isPlaying drops at once even though particles remain; IsAlive is the one that
  // follows the particles.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Step();
  EXPECT_EQ(stoppedCalls, 0);
  StepSeconds(0.6);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(stoppedCalls, 1);

  ps->Play();
  StepSeconds(0.2);
  // These arguments also clear the live particles, so the count is 0 straight away and the second
  // notification has arrived by the next step.
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  Step();
  EXPECT_EQ(stoppedCalls, 2);
}

TEST_F(ParticleSystemTest, CapsAtMaxParticlesAndPlaysOnActivation) {
  auto* ps = Make(true, 1000);
  ps->maxParticles = 25;
  // With a 10 s life nothing dies during the run, so 0.5 s at 1000 per second would give about 500
  // particles without the cap of 25.
  ps->startLifetime = 10;
  ps->Play();
  StepSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), 25);

  auto* go = world->CreateGameObject("Pooled");
  go->SetActive(false);
  auto* auto_ = go->AddComponent<engine::ParticleSystem>();
  EXPECT_FALSE(auto_->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(auto_->isPlaying()) << "playOnAwake plays whenever the object becomes active";
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [&](uint32_t seed) {
    auto* ps = Make(true, 30);
    // This replaces the seed 99 set by Make and has to come before Play, so that the run draws
    // from it from the start.
    ps->randomSeed = seed;
    ps->startSpeedMin = 1;
    ps->Play();
    StepSeconds(0.3);
    std::vector<float> xs;
    // Folds a position and a velocity component into one float per particle; the vectors are then
    // compared exactly, with no tolerance.
    for (const auto& p : ps->particles()) xs.push_back(p.position.x + p.velocity.y);
    return xs;
  };
  auto a = run(5), b = run(5), c = run(6);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// Particles of mixed lifetimes die out of order while new ones are born: after every step the
// survivors are the ones before it, in their order, each aged and moved exactly as one step
// moves a particle (its speed takes the gravity first), and the newborn come after them.
TEST_F(ParticleSystemTest, SurvivorsKeepTheirOrderAndMoveExactlyOneStep) {
  for (auto space : {engine::SimulationSpace::World, engine::SimulationSpace::Local}) {
    auto* ps = Make(true, 200);
    ps->simulationSpace = space;
    ps->startLifetimeMin = 0.05f;
    ps->gravityModifier = 0.7f;
    ps->transform()->SetEulerAngles({0, 0, space == engine::SimulationSpace::Local ? 30.0f : 0.0f});
    ps->Play();
    int deaths = 0;
    for (int step = 0; step < 40; ++step) {
      const float dt = step % 3 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f;
      const engine::Vector3 down = engine::Vector3(0, -9.81f * ps->gravityModifier, 0) * dt;
      const engine::Vector3 g = space == engine::SimulationSpace::Local ? ps->transform()->InverseTransformDirection(down) : down;
      std::vector<engine::Particle> expected;
      for (engine::Particle p : ps->particles()) {
        p.age += dt;
        if (p.age >= p.lifetime) {
          ++deaths;
          continue;
        }
        p.velocity += g;
        p.position += p.velocity * dt;
        expected.push_back(p);
      }
      ps->Simulate(dt);
      ASSERT_GE(ps->particles().size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        const engine::Particle& got = ps->particles()[i];
        ASSERT_EQ(std::memcmp(&got, &expected[i], sizeof got), 0) << "step " << step << ", particle " << i;
      }
    }
    EXPECT_GT(deaths, 100) << "particles should have died on the way";
  }
}

}  // namespace
}  // namespace hdtest
