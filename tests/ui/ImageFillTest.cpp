/*
 * Checks the geometry an Image builds, without drawing it: filled images that show part of a
 * sprite, and sliced ones that keep their borders. PopulateMesh writes triangles into a UiMesh,
 * and the tests compare its area, probe single points and check that texture coordinates match
 * positions. The area tells how much is covered, the probe points tell on which side, so a fill
 * running the wrong way fails even when its amount is right.
 */
#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace hdtest {
namespace {

struct FillCase {
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  // Probe points in the unit rect (0..1) that must be covered / left empty.
  Vector2 inside;
  Vector2 outside;
};

// A point is inside a triangle unless the cross products with its three edges have mixed signs.
// This works for either winding, and a point on an edge counts as covered.
bool Covers(const UiMesh& m, Vector2 p) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position, c = m.vertices[m.indices[i + 2]].position;
    auto side = [](Vector2 u, Vector2 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y); };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

// A 200 x 100 rect: radial fills work in normalised space, so area = amount at 1/8 steps.
TEST_P(ImageFillTest, FilledAreaMatchesAmountAndDirection) {
  const FillCase& c = GetParam();
  Image* img = MakeImage(root(), {0, 0}, {200, 100});
  img->type = Image::Type::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  img->SetFillAmount(c.amount);
  UiMesh mesh;
  img->PopulateMesh(mesh);
  EXPECT_NEAR(mesh.Area(), 200 * 100 * c.amount, 1e-1f);
  // Turns a unit-rect point into mesh coordinates, which are centred on the rect with y upwards:
  // {0.2, 0.5} becomes (-60, 0).
  auto at = [](Vector2 n) { return Vector2(-100 + 200 * n.x, -50 + 100 * n.y); };
  // An empty image has no covered point and a full one no free point, so those cases leave the
  // unused probe as {}.
  if (c.amount > 0) {
    EXPECT_TRUE(Covers(mesh, at(c.inside)));
  }
  if (c.amount < 1) {
    EXPECT_FALSE(Covers(mesh, at(c.outside)));
  }
  // Texture coordinates follow the covered part of the sprite.
  for (const UiVertex& v : mesh.vertices) {
    // Turns the position back into a unit coordinate. A partly filled image therefore cuts the
    // sprite off where the fill ends and does not squeeze it into the covered part.
    EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
    EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f);
  }
}

using M = Image::FillMethod;
// Origins count 0 = left, 1 = right for Horizontal and 0 = bottom, 1 = top for Vertical. For
// Radial360 they are 0 = bottom, 1 = right, 2 = top, 3 = left. A quarter clockwise from the top
// thus covers the upper right, and the same quarter counter-clockwise the upper left.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFillTest,
                         ::testing::Values(FillCase{M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
                                           FillCase{M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
                                           FillCase{M::Vertical, 0, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.3f}},
                                           FillCase{M::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
                                           FillCase{M::Horizontal, 0, true, 0.0f, {}, {0.01f, 0.5f}},
                                           FillCase{M::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
                                           FillCase{M::Radial360, 2, false, 0.25f, {0.2f, 0.8f}, {0.8f, 0.8f}},
                                           FillCase{M::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
                                           FillCase{M::Radial360, 1, true, 0.125f, {0.9f, 0.4f}, {0.9f, 0.6f}},
                                           FillCase{M::Radial360, 3, true, 0.875f, {0.1f, 0.6f}, {0.1f, 0.45f}},
                                           FillCase{M::Radial360, 0, true, 1.0f, {0.5f, 0.02f}, {}},
                                           FillCase{M::Radial360, 0, true, 0.0f, {}, {0.5f, 0.02f}}));

TEST_F(UiFixture, FillAmountIsClampedAndNotANumberIsEmpty) {
  Image* img = MakeImage(root(), {0, 0}, {10, 10});
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  // Comparisons with a NaN are false, so range checks alone can let it through; here it has to end
  // up as 0.
  img->SetFillAmount(std::nanf(""));
  EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(UiFixture, SlicedImageKeepsBordersAndShrinksThemWhenTooSmall) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, 64, 64};
  sprite->textureSize = {64, 64};
  sprite->border = {16, 16, 16, 16};
  Image* img = MakeImage(root(), {0, 0}, {300, 100});
  img->sprite = sprite;
  img->type = Image::Type::Sliced;
  UiMesh mesh;
  img->PopulateMesh(mesh);
  // Nine patches with four vertices each: neighbours share no vertices.
  ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
  EXPECT_NEAR(mesh.Area(), 300 * 100, 1e-2f);
  // The lower-left corner patch is 16 x 16 units showing the sprite's 16-texel corner.
  EXPECT_EQ(mesh.vertices[2].position, Vector2(-150 + 16, -50 + 16));
  EXPECT_EQ(mesh.vertices[2].uv, Vector2(0.25f, 0.25f));

  // Two borders of 16 need 32 units but only 20 are left, so each shrinks to 16 * 20 / 32 = 10.
  img->rectTransform()->SetSizeDelta({20, 100});
  mesh.Clear();
  img->PopulateMesh(mesh);
  EXPECT_NEAR(mesh.Area(), 20 * 100, 1e-2f);
  EXPECT_EQ(mesh.vertices[2].position.x, -10 + 10);  // borders halved to fit 20 units
}

}  // namespace
}  // namespace hdtest
