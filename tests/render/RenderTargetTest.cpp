// A camera that draws into a texture: it sees only what lies under its root, the screen's
// camera no longer sees that, and a UI image can show the texture the same frame.
#include "RenderFixture.h"

#include "engine/render/RenderTarget.h"

namespace hdtest {
namespace {

using engine::Vector3;

engine::Image ReadTarget(engine::RenderTarget& target) {
  engine::Image img(target.width(), target.height());
  if (!target.Bind()) return img;
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return img;
}

TEST_F(RenderFixture, ATextureCameraDrawsOnlyItsStageAndTheScreenNoLongerDoes) {
  MakeCamera({0, 0, 1, 1});
  engine::GameObject* stage = world->CreateGameObject("Stage");
  stage->transform()->SetPosition({100, 0, 0});
  auto* camGo = world->CreateGameObject("PreviewCamera", stage->transform());
  auto* preview = camGo->AddComponent<engine::Camera>();
  preview->clearFlags = engine::CameraClearFlags::SolidColor;
  preview->backgroundColor = {0, 0, 0, 0};
  preview->nearClipPlane = 0.1f;
  preview->targetTexture = std::make_shared<engine::RenderTarget>(64, 64);
  preview->cullingRoot = engine::Ref<engine::Transform>(stage->transform());
  EXPECT_NE(engine::Camera::main(*world), preview) << "a texture camera is never the main camera";

  MakeBox({100, 0, 5}, Unlit({0, 1, 0, 1}))->transform()->SetParent(stage->transform(), true);  // the stage's
  MakeBox({0, 0, 5}, Unlit({1, 1, 0, 1}))->transform()->SetParent(stage->transform(), true);    // the stage's, in the screen's view
  MakeBox({100, 0, 3}, Unlit({1, 0, 0, 1}), 0.3f);  // not the stage's, in front of the preview
  engine::Image screen = Frame();
  EXPECT_TRUE(PixelNear(screen, kWidth / 2, kHeight / 2, 0, 0, 255)) << "the stage's box is not drawn on the screen";
  engine::Image tex = ReadTarget(*preview->targetTexture);
  EXPECT_TRUE(PixelNear(tex, 32, 32, 0, 255, 0)) << "only the stage is drawn into the texture";
  EXPECT_EQ(tex.At(1, 1).a, 0) << "the background stays clear";

  // Switched off, the stage is the screen's again.
  preview->SetEnabled(false);
  screen = Frame();
  EXPECT_TRUE(PixelNear(screen, kWidth / 2, kHeight / 2, 255, 255, 0));
}

}  // namespace
}  // namespace hdtest
