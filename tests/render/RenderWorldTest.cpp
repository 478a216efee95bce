#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

using RenderWorldTest = EngineFixture;

// Pooled objects switch their renderers on and off all the time: the list keeps creation
// order, holds each enabled renderer once, and does not grow with the switches, headless too.
TEST_F(RenderWorldTest, SwitchingRenderersKeepsOrderAndBoundsTheList) {
  std::vector<engine::MeshRenderer*> rs;
  for (int i = 0; i < 10; ++i) rs.push_back(world->CreateGameObject("r")->AddComponent<engine::MeshRenderer>());
  auto& rw = world->GetSystem<engine::RenderWorld>();
  for (int round = 0; round < 5000; ++round) {
    rs[static_cast<size_t>(round % 10)]->gameObject()->SetActive(false);
    rs[static_cast<size_t>(round % 10)]->gameObject()->SetActive(true);
  }
  rs[3]->SetEnabled(false);
  const auto& list = rw.renderers();
  EXPECT_EQ(list.size(), 9u);
  EXPECT_EQ(std::count(list.begin(), list.end(), rs[3]), 0);
  EXPECT_LE(list.capacity(), 64u) << "the holes were closed as they came, not kept";
  for (auto* r : rs) {
    if (r == rs[3]) continue;
    EXPECT_EQ(std::count(list.begin(), list.end(), r), 1);
  }
  rs[3]->SetEnabled(true);
  EXPECT_EQ(rw.renderers().back(), rs[3]) << "re-enabled renderers go last";
}

// A bullet that comes out of its pool while another went back in takes the place that one left:
// a full list with a hole in it closes the hole before it would grow.
TEST_F(RenderWorldTest, ARendererComingInFillsAHoleBeforeTheListGrows) {
  auto& rw = world->GetSystem<engine::RenderWorld>();
  std::vector<engine::MeshRenderer*> rs;
  while (rs.size() < 3 || rw.renderers().size() < rw.renderers().capacity())
    rs.push_back(world->CreateGameObject("r")->AddComponent<engine::MeshRenderer>());
  auto* parked = world->CreateGameObject("parked");
  parked->SetActive(false);
  auto* late = parked->AddComponent<engine::MeshRenderer>();
  const size_t room = rw.renderers().capacity();
  rs[2]->gameObject()->SetActive(false);
  parked->SetActive(true);
  const auto& list = rw.renderers();
  EXPECT_EQ(list.capacity(), room) << "the list grew while it had a hole";
  EXPECT_EQ(list.size(), rs.size());
  EXPECT_EQ(std::count(list.begin(), list.end(), rs[2]), 0);
  EXPECT_EQ(list.back(), late);
}

// Pooled effects switch their particle systems on and off just as often: the list keeps them in
// the order they were last enabled, once each, without growing with the switches, and one
// coming in takes a hole before the list would grow.
TEST_F(RenderWorldTest, SwitchingParticleSystemsKeepsOrderAndBoundsTheList) {
  auto& rw = world->GetSystem<engine::RenderWorld>();
  std::vector<engine::ParticleSystem*> ps;
  for (int i = 0; i < 10; ++i) ps.push_back(world->CreateGameObject("p")->AddComponent<engine::ParticleSystem>());
  for (int round = 0; round < 5000; ++round) {
    ps[static_cast<size_t>(round % 10)]->gameObject()->SetActive(false);
    ps[static_cast<size_t>(round % 10)]->gameObject()->SetActive(true);
  }
  ps[7]->gameObject()->SetActive(false);
  ps[3]->SetEnabled(false);
  ps[7]->gameObject()->SetActive(true);
  std::vector<engine::ParticleSystem*> expected;
  for (auto* p : ps)
    if (p != ps[3] && p != ps[7]) expected.push_back(p);
  expected.push_back(ps[7]);
  EXPECT_EQ(rw.particleSystems(), expected);
  EXPECT_LE(rw.particleSystems().capacity(), 64u) << "the holes were closed as they came, not kept";
  ps[3]->SetEnabled(true);
  expected.push_back(ps[3]);
  EXPECT_EQ(rw.particleSystems(), expected) << "re-enabled systems go last";

  while (rw.particleSystems().size() < rw.particleSystems().capacity())
    ps.push_back(world->CreateGameObject("p")->AddComponent<engine::ParticleSystem>());
  auto* parked = world->CreateGameObject("parked");
  parked->SetActive(false);
  auto* late = parked->AddComponent<engine::ParticleSystem>();
  const size_t room = rw.particleSystems().capacity();
  ps[2]->gameObject()->SetActive(false);
  parked->SetActive(true);
  EXPECT_EQ(rw.particleSystems().capacity(), room) << "the list grew while it had a hole";
  EXPECT_EQ(std::count(rw.particleSystems().begin(), rw.particleSystems().end(), ps[2]), 0);
  EXPECT_EQ(rw.particleSystems().back(), late);
}

}  // namespace
}  // namespace hdtest
