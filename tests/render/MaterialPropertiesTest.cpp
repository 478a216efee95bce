#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MaterialProperties.h"
#include "engine/render/Texture.h"

namespace hdtest {
namespace {

using engine::Color;
using engine::MaterialProperties;
using engine::Vector4;

// A block with `count` names of each kind under `prefix`; more than four spill past the
// in-place slots. Each texture is its own, so a test can see whether a copy still holds it.
struct Filled {
  MaterialProperties props;
  std::vector<std::weak_ptr<engine::Texture>> textures;
};

std::string Name(const std::string& prefix, int i) { return prefix + std::to_string(i); }

Filled Fill(const std::string& prefix, int count) {
  Filled f;
  for (int i = 0; i < count; ++i) {
    const float v = static_cast<float>(i + 1) + (prefix == "_Old" ? 100.0f : 0.0f);
    f.props.SetColor(Name(prefix + "C", i), Color(v, 0, 0, 1));
    f.props.SetFloat(Name(prefix + "F", i), v);
    f.props.SetVector(Name(prefix + "V", i), Vector4(v, v, 0, 1));
    auto tex = std::make_shared<engine::Texture>(1, 1);
    f.textures.push_back(tex);
    f.props.SetTexture(Name(prefix + "T", i), std::move(tex));
  }
  return f;
}

void ExpectHolds(const MaterialProperties& p, const Filled& from, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) {
    const float v = static_cast<float>(i + 1);
    EXPECT_EQ(p.FindColor(Name(prefix + "C", i)), Color(v, 0, 0, 1)) << i;
    EXPECT_EQ(p.FindFloat(Name(prefix + "F", i)), v) << i;
    EXPECT_EQ(p.FindVector(Name(prefix + "V", i)), Vector4(v, v, 0, 1)) << i;
    EXPECT_EQ(p.FindTexture(Name(prefix + "T", i)), from.textures[static_cast<size_t>(i)].lock()) << i;
  }
}

void ExpectNone(const MaterialProperties& p, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i)
    for (const char* kind : {"C", "F", "V", "T"}) EXPECT_FALSE(p.HasProperty(Name(prefix + kind, i))) << kind << i;
}

struct CopyCase {
  int source;  // names of each kind in the block copied
  int target;  // names of each kind in the block it lands on
};

class MaterialPropertiesCopy : public ::testing::TestWithParam<CopyCase> {};

// The block landed on must end up as the source: its own names gone (and their textures let
// go), the source's all there, whether the copy fits the in-place slots or spills past them.
TEST_P(MaterialPropertiesCopy, TargetEndsAsTheSource) {
  const CopyCase c = GetParam();
  const Filled src = Fill("_New", c.source);
  enum class How { Assign, Move };
  for (How how : {How::Assign, How::Move}) {
    SCOPED_TRACE(how == How::Assign ? "copy-assign" : "move-assign");
    Filled dst = Fill("_Old", c.target);
    MaterialProperties moved = src.props;
    if (how == How::Assign) dst.props = src.props;
    else dst.props = std::move(moved);
    ExpectHolds(dst.props, src, "_New", c.source);
    EXPECT_EQ(dst.props.empty(), c.source == 0);
    ExpectNone(dst.props, "_Old", c.target);
    for (const auto& t : dst.textures) EXPECT_TRUE(t.expired()) << "an overwritten slot keeps its texture alive";
    if (how == How::Move) {
      EXPECT_TRUE(moved.empty());
      ExpectNone(moved, "_New", c.source);
    }
    // A name set after the copy lands beside the copied ones, not over a stale one.
    dst.props.SetFloat("_Late", 7.0f);
    EXPECT_EQ(dst.props.FindFloat("_Late"), 7.0f);
    ExpectHolds(dst.props, src, "_New", c.source);
  }
  ExpectHolds(src.props, src, "_New", c.source);  // copying leaves the source as it was
  const MaterialProperties built(src.props);
  ExpectHolds(built, src, "_New", c.source);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MaterialPropertiesCopy,
                         ::testing::Values(CopyCase{2, 4}, CopyCase{1, 6}, CopyCase{0, 4}, CopyCase{4, 0},
                                           CopyCase{6, 2}, CopyCase{6, 6}, CopyCase{4, 4}, CopyCase{0, 0}),
                         [](const auto& info) {
                           return "From" + std::to_string(info.param.source) + "Onto" + std::to_string(info.param.target);
                         });

TEST(MaterialProperties, SelfAssignmentKeepsEverything) {
  for (int count : {0, 2, 6}) {
    SCOPED_TRACE(count);
    Filled f = Fill("_New", count);
    MaterialProperties& same = f.props;
    f.props = same;
    ExpectHolds(f.props, f, "_New", count);
    f.props = std::move(same);
    ExpectHolds(f.props, f, "_New", count);
  }
}

}  // namespace
}  // namespace hdtest
