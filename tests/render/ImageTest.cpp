/*
 * Writes small images to PNG files and reads them back, then feeds the loader files that it must
 * refuse. Pixels and row order have to survive the round trip through Image and Texture. Refusals
 * come back as an empty result, and the size limits also name themselves in the error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace hdtest {
namespace {

using engine::Image;
using engine::Rgba8;

class ImageTest : public EngineFixture {};

TEST_F(ImageTest, PngRoundTripKeepsPixelsAndBottomRowFirst) {
  Image img(3, 2, {0, 0, 0, 255});
  img.Set(0, 0, {255, 0, 0, 255});    // bottom-left
  // The partial alpha shows that transparency is stored unchanged, without being multiplied into
  // the colour.
  img.Set(2, 1, {0, 255, 0, 128});    // top-right
  auto path = DataDir() / "a.png";
  std::string err;
  ASSERT_TRUE(img.SavePng(path, &err)) << err;
  auto back = Image::LoadPng(path, &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), img.pixels());

  auto tex = engine::Texture::LoadPng(path, &err);
  ASSERT_TRUE(tex);
  // Red at (0, 0) shows that the bottom row is still first; flipped rows would give black here.
  EXPECT_EQ(tex->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(tex->glHandle(), 0u) << "no upload without a context";
}

TEST_F(ImageTest, RefusesOversizedAndBrokenFiles) {
  std::string err;
  auto wide = DataDir() / "wide.png";
  ASSERT_TRUE(Image(4097, 1).SavePng(wide));
  EXPECT_FALSE(Image::LoadPng(wide, &err));
  EXPECT_NE(err.find("4096"), std::string::npos) << err;

  auto edge = DataDir() / "edge.png";
  ASSERT_TRUE(Image(4096, 1).SavePng(edge));
  EXPECT_TRUE(Image::LoadPng(edge, &err)) << err;

  auto big = DataDir() / "big.png";
  {
    std::ofstream f(big, std::ios::binary);
    std::vector<char> head(1024, 0);
    f.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  // One byte over the limit. The content is only zeros, so the error must name the size rather
  // than a bad format.
  std::filesystem::resize_file(big, Image::kMaxFileBytes + 1);
  EXPECT_FALSE(Image::LoadPng(big, &err));
  EXPECT_NE(err.find("16 MB"), std::string::npos) << err;

  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
  EXPECT_FALSE(Image::DecodePng(junk, &err));
  EXPECT_FALSE(Image::LoadPng(DataDir() / "missing.png", &err));
  EXPECT_FALSE(Image().SavePng(DataDir() / "empty.png", &err));
}

}  // namespace
}  // namespace hdtest
