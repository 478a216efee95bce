// When a frame's end asks GL for errors: each one waits for the GPU, so outside debug builds
// only after GL objects were made and every so many frames; a real error still reaches the log.
#include "RenderFixture.h"

#include <vector>

#include "engine/render/Texture.h"

namespace hdtest {
namespace {

struct CheckCase {
  const char* name;
  int everyFrames;
  std::vector<int> madeBefore;  // frames (from 1) before whose end objects were made
  std::vector<int> checked;     // frames (from 1) whose end checks, of the first 12
};

class ErrorCheckPolicyTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ErrorCheckPolicyTest, ChecksOnlyOnItsFrames) {
  const CheckCase& c = GetParam();
  engine::gl::ErrorCheckPolicy policy(c.everyFrames);
  std::vector<int> checked;
  for (int frame = 1; frame <= 12; ++frame) {
    for (int m : c.madeBefore)
      if (m == frame) policy.NoteObjectsMade();
    if (policy.FrameEnds()) checked.push_back(frame);
  }
  EXPECT_EQ(checked, c.checked);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ErrorCheckPolicyTest,
    ::testing::Values(CheckCase{"EveryFrame", 1, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      CheckCase{"EveryFifth", 5, {}, {5, 10}},
                      CheckCase{"AfterMaking", 100, {3, 7}, {3, 7}},
                      // A check after making restarts the count: the next one is five frames on.
                      CheckCase{"MakingRestartsTheCount", 5, {3}, {3, 8}},
                      CheckCase{"MakingTwiceInAFrameChecksOnce", 100, {4, 4}, {4}},
                      CheckCase{"ZeroMeansEveryFrame", 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorCheckPolicyBuild, DebugBuildsCheckEveryFrameAndOthersNot) {
#ifdef NDEBUG
  EXPECT_GT(engine::gl::ErrorCheckPolicy::kDefaultEveryFrames, 60) << "a release frame must not wait on the GPU";
#else
  EXPECT_EQ(engine::gl::ErrorCheckPolicy::kDefaultEveryFrames, 1);
#endif
}

TEST_F(RenderFixture, AnErrorMadeInAPassIsLoggedAtItsFrameEnd) {
  MakeCamera();
  Frame();
  renderer->AddPass("bad", 0, [](const engine::RenderContext&) { glEnable(0xFFFF); });  // GL_INVALID_ENUM
  engine::Log::Capture log;
  // A texture made in the frame makes even a release build look at its end.
  auto tex = std::make_shared<engine::Texture>(2, 2, engine::Color::White());
  renderer->AddPass("make", 1, [&](const engine::RenderContext&) { tex->Bind(0); });
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "0x500 at RenderSystem frame")) << "the error is not reported";
}

}  // namespace
}  // namespace hdtest
