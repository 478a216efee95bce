#include <gtest/gtest.h>

#if HD_HAVE_IMGUI
#include <imgui.h>

#include "engine/text/Font.h"

namespace {

// Dear ImGui packs its font atlas through the stb_truetype the program compiles for it; a packer
// that does not match stb_rect_pack's crashed the overlay the first time it was drawn.
TEST(DevOverlayFontTest, ImGuiBuildsItsFontAtlasWithTheEnginesTruetype) {
  // The game's own text first, as in the program (FreeType beside ImGui's stb_truetype).
  auto font = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(font);
  ImGui::CreateContext();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ASSERT_NE(pixels, nullptr);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  const ImFontGlyph* g = ImGui::GetIO().Fonts->Fonts[0]->FindGlyph('A');
  ASSERT_NE(g, nullptr);
  EXPECT_GT(g->X1 - g->X0, 0.0f) << "the glyph has a size";
  ImGui::DestroyContext();
}

}  // namespace
#endif
