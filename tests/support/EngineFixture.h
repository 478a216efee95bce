#pragma once
// A fresh engine per test, stepped at a fixed 1/60 s, with the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hdtest {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::SetEnabled(false);
    world = std::make_unique<engine::Engine>(12345);
  }
  void TearDown() override {
    world.reset();
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
  }

  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) world->Tick(dt);
  }
  void StepSeconds(double seconds, float dt = kFrame) {
    int n = static_cast<int>(seconds / dt + 0.5);
    Step(n, dt);
  }
  // A temporary data folder of this test's own, removed afterwards.
  const std::filesystem::path& DataDir() {
    if (dataDir_.empty()) {
      auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      dataDir_ = std::filesystem::temp_directory_path() /
                 ("hd-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
      std::filesystem::remove_all(dataDir_);
      std::filesystem::create_directories(dataDir_);
    }
    return dataDir_;
  }
  // Presses touch 0 at `from`, drags to `to` over `frames` frames and releases.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    world->input().SetPointer(from, true);
    Step();
    for (int i = 1; i <= frames; ++i) {
      world->input().SetPointer(from + (to - from) * (static_cast<float>(i) / frames), true);
      Step();
    }
    world->input().SetPointer(to, false);
    Step();
  }

  std::unique_ptr<engine::Engine> world;
  engine::Log::Capture log;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace hdtest
