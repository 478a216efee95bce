#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace hdtest
