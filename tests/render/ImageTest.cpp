/*
 * Checks how pictures are decoded, shrunk and saved, with inputs mostly made in memory by libpng
 * and libjpeg rather than by the code under test. The two encoders turn known colours into file
 * bytes, Image::Decode reads them back, and the tests compare size, single pixels and the words of
 * the error. Encoded files start at the top row while Image counts y from the bottom, so a file's
 * first pixel is looked up at y = height - 1. File-based tests write under DataDir() and load
 * again from there. Refusals are matched by a phrase in the error, so rewording a message can
 * break a test.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>

#include <jpeglib.h>

#include "support/EngineFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace hdtest {
namespace {

using engine::Image;
using engine::Rgba8;

class ImageTest : public EngineFixture {};

// A w x h picture whose top-left pixel is `corner` and the rest `fill`, as `format` (libpng's
// simplified formats: grey, grey+alpha, RGB, RGBA, palette...).
std::vector<uint8_t> EncodePng(int w, int h, png_uint_32 format, Rgba8 corner, Rgba8 fill) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(w);
  png.height = static_cast<png_uint_32>(h);
  png.format = PNG_FORMAT_RGBA;
  std::vector<Rgba8> rgba(static_cast<size_t>(w) * h, fill);
  rgba[0] = corner;
  // Through libpng's own conversion to the wanted layout: read back in that format first.
  std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(png) * 2);
  // In and out: libpng reads the buffer's capacity here and leaves the number of bytes written,
  // which the resize then trims to.
  png_alloc_size_t size = out.size();
  EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr)) << png.message;
  out.resize(size);
  if (format == PNG_FORMAT_RGBA) return out;
  png_image again{};
  again.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&again, out.data(), out.size()));
  // Set between begin and finish: begin fills the struct from the file's header, and the size
  // macros below work from this field. A 5 x 3 picture takes 45 bytes as RGB but 120 as 16-bit
  // RGBA.
  again.format = format;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(again));
  std::vector<uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(again));
  EXPECT_TRUE(png_image_finish_read(&again, nullptr, pixels.data(), 0, colormap.data())) << again.message;
  std::vector<uint8_t> result(PNG_IMAGE_PNG_SIZE_MAX(again) * 2);
  size = result.size();
  // The finished read leaves width, height, layout and palette size in the same struct, so it
  // describes the pixels to write. The 0 after the size keeps 16-bit samples from being reduced to
  // 8.
  EXPECT_TRUE(png_image_write_to_memory(&again, result.data(), &size, 0, pixels.data(), 0, colormap.data())) << again.message;
  result.resize(size);
  return result;
}

// One colour over a w x h JPEG: RGB (baseline or progressive), grey, or Adobe CMYK.
enum class JpegKind { Baseline, Progressive, Grey, Cmyk };
// Fills one row with the colour and writes that row h times. Grey takes only the red channel of
// the colour given.
std::vector<uint8_t> EncodeJpeg(int w, int h, JpegKind kind, Rgba8 c) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // The error manager has to be in place before jpeg_create_compress, which already reports
  // through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one with malloc and replaces it as the output grows.
  // Ownership passes to the caller, hence the free at the end.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
  info.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
  // Needs the input colour space set above, and resets the quality and scan settings, so the
  // quality and progressive calls must follow it. For CMYK it also turns on the Adobe marker.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (kind == JpegKind::Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * static_cast<size_t>(info.input_components));
  for (int x = 0; x < w; ++x) {
    unsigned char* p = &row[static_cast<size_t>(x) * static_cast<size_t>(info.input_components)];
    if (kind == JpegKind::Grey) p[0] = c.r;
    else if (kind == JpegKind::Cmyk) p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;  // Adobe's inverted CMYK, no black
    else p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  for (int y = 0; y < h; ++y) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  // Flushes the last bytes and only then stores the final address and length in buffer and size,
  // so neither may be read earlier.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Allows the colour channels to drift by the tolerance, as conversion and JPEG loss make them do,
// but alpha must match exactly.
bool Near(Rgba8 a, Rgba8 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance && a.a == b.a;
}

TEST_F(ImageTest, DecodesEveryPngLayoutAsRgbaWithTheTopRowLast) {
  // Colours of libpng's palette cube, so that the palette case keeps them too.
  const Rgba8 corner{255, 153, 51, 255}, fill{0, 51, 204, 255};
  struct Case {
    const char* name;
    png_uint_32 format;
    // What Decode must return, not what is encoded: each case encodes the same outer corner and
    // fill, and only the grey layouts change them.
    Rgba8 corner, fill;
  } cases[] = {
      {"RGBA", PNG_FORMAT_RGBA, corner, fill},
      {"RGB", PNG_FORMAT_RGB, corner, fill},
      {"grey", PNG_FORMAT_GRAY, {177, 177, 177, 255}, {72, 72, 72, 255}},  // libpng's own grey of the two colours
      {"grey+alpha", PNG_FORMAT_GA, {177, 177, 177, 255}, {72, 72, 72, 255}},
      {"palette", PNG_FORMAT_RGBA_COLORMAP, corner, fill},
      {"16-bit", PNG_FORMAT_LINEAR_RGB_ALPHA, corner, fill},
  };
  for (const Case& c : cases) {
    std::string err;
    auto img = Image::Decode(EncodePng(5, 3, c.format, corner, fill), &err);
    ASSERT_TRUE(img) << c.name << ": " << err;
    EXPECT_EQ(img->width(), 5) << c.name;
    EXPECT_EQ(img->height(), 3) << c.name;
    EXPECT_TRUE(Near(img->At(0, 2), c.corner, 2)) << c.name << " top-left is the top row's first pixel";
    EXPECT_TRUE(Near(img->At(0, 0), c.fill, 2)) << c.name;
    EXPECT_TRUE(Near(img->At(4, 2), c.fill, 2)) << c.name;
  }
}

TEST_F(ImageTest, DecodesBaselineProgressiveGreyAndCmykJpegs) {
  const Rgba8 colour{200, 60, 30, 255};
  struct Case {
    const char* name;
    JpegKind kind;
    Rgba8 expect;
  } cases[] = {{"baseline", JpegKind::Baseline, colour},
               {"progressive", JpegKind::Progressive, colour},
               {"grey", JpegKind::Grey, {200, 200, 200, 255}},
               {"CMYK", JpegKind::Cmyk, colour}};
  for (const Case& c : cases) {
    std::string err;
    auto img = Image::Decode(EncodeJpeg(40, 24, c.kind, colour), &err);
    ASSERT_TRUE(img) << c.name << ": " << err;
    EXPECT_EQ(img->width(), 40) << c.name;
    EXPECT_EQ(img->height(), 24) << c.name;
    // The far corner matters because 40 and 24 are not multiples of 16: with libjpeg's default
    // chroma subsampling the last blocks of the colour cases are only partly picture.
    for (auto [x, y] : {std::pair{0, 0}, {39, 23}, {20, 12}}) EXPECT_TRUE(Near(img->At(x, y), c.expect, 6)) << c.name << " at " << x << "," << y;
  }
}

TEST_F(ImageTest, ABudgetRefusesFromTheHeaderAndFitsWhatItKeeps) {
  const auto png = EncodePng(64, 32, PNG_FORMAT_RGBA, {255, 0, 0, 255}, {0, 255, 0, 255});
  const auto jpeg = EncodeJpeg(256, 128, JpegKind::Baseline, {0, 0, 255, 255});
  struct Case {
    const char* name;
    const std::vector<uint8_t>* bytes;
    // Largest pixel count first, then the width and height to fit, where 0 asks for no fitting.
    // The count is inclusive: 64 x 32 is 2048, which passes at 2048 and is refused at 2047. Each
    // axis shrinks on its own, so 64 x 32 fitted to 32 x 100 becomes 32 x 32. For the JPEG, an
    // eighth is 32 x 16, still above 20 x 10, while 64 x 32 is exactly a quarter.
    Image::Budget budget;
    int width, height;  // 0: refused
  } cases[] = {
      {"PNG within", &png, {64 * 32, 0, 0}, 64, 32},
      {"PNG one pixel over", &png, {64 * 32 - 1, 0, 0}, 0, 0},
      {"PNG fitted", &png, {64 * 32, 16, 16}, 16, 16},
      {"PNG smaller than its fit", &png, {64 * 32, 100, 100}, 64, 32},
      {"PNG fitted on one axis", &png, {64 * 32, 32, 100}, 32, 32},
      {"JPEG over", &jpeg, {256 * 128 - 1, 0, 0}, 0, 0},
      {"JPEG fitted (scaled in the library, then averaged)", &jpeg, {256 * 128, 20, 10}, 20, 10},
      {"JPEG fitted exactly by the library", &jpeg, {256 * 128, 64, 32}, 64, 32},
  };
  for (const Case& c : cases) {
    std::string err;
    auto img = Image::Decode(*c.bytes, c.budget, &err);
    if (c.width == 0) {
      EXPECT_FALSE(img) << c.name;
      EXPECT_NE(err.find("budget"), std::string::npos) << c.name << ": " << err;
      continue;
    }
    ASSERT_TRUE(img) << c.name << ": " << err;
    EXPECT_EQ(img->width(), c.width) << c.name;
    EXPECT_EQ(img->height(), c.height) << c.name;
  }
  // A picture of 4096x4096 in a small file costs nothing to refuse.
  const auto large = EncodePng(4096, 4096, PNG_FORMAT_RGBA, {1, 2, 3, 255}, {1, 2, 3, 255});
  EXPECT_LT(large.size(), 200u * 1024u);
  std::string err;
  // The limit applies to the size in the header, not to the fitted result: 4096 x 4096 is about
  // 16.8 million pixels against 1.6 million allowed, although 160 x 160 would fit easily.
  EXPECT_FALSE(Image::Decode(large, Image::Budget{1280 * 1280, 160, 160}, &err));
  EXPECT_NE(err.find("4096x4096 is over its budget"), std::string::npos) << err;
}

TEST_F(ImageTest, DownscalingAveragesByAlphaSoTransparencyLendsNoColour) {
  Image img(4, 2, {0, 255, 0, 0});  // transparent green
  img.Set(0, 0, {255, 0, 0, 255});
  img.Set(1, 1, {255, 0, 0, 255});
  img.Set(2, 0, {0, 0, 255, 255});
  img.Set(3, 0, {0, 0, 255, 255});
  img.Set(2, 1, {0, 0, 255, 255});
  img.Set(3, 1, {0, 0, 255, 255});
  // Each result pixel averages a 2 x 2 block. The left block has two opaque reds and two clear
  // greens: alpha is 510 / 4 = 127.5, rounded to 128, and colour weighted by alpha stays pure red.
  // A plain average would mix in green.
  Image half = img.Downscaled(2, 1);
  ASSERT_EQ(half.width(), 2);
  ASSERT_EQ(half.height(), 1);
  EXPECT_EQ(half.At(0, 0), (Rgba8{255, 0, 0, 128})) << "half covered: red at half alpha, no green";
  EXPECT_EQ(half.At(1, 0), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(img.Downscaled(8, 8).pixels(), img.pixels()) << "never scaled up";
  // Zero and negative sizes are raised to one pixel rather than giving an empty picture.
  EXPECT_EQ(img.Downscaled(0, -3).width(), 1);
}

// Damaged files of either format are refused with a reason, never read past their end. The
// first is the file that had stb_image read uninitialised Huffman tables.
TEST_F(ImageTest, DamagedFilesAreRefusedOrDecodedWithinTheirBytes) {
  std::ifstream in(std::filesystem::path(HD_SOURCE_DIR) / "fuzz/corpus/fuzz_image_jpeg/jpeg-uninitialised-huffman.jpg", std::ios::binary);
  const std::vector<uint8_t> repro((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as no bytes, which would be refused too; the exact size
  // proves that the intended sample was loaded.
  ASSERT_EQ(repro.size(), 1172u);
  std::string err;
  EXPECT_FALSE(Image::Decode(repro, &err));
  EXPECT_NE(err.find("JPEG"), std::string::npos) << err;

  const auto png = EncodePng(30, 30, PNG_FORMAT_RGBA, {255, 0, 0, 255}, {0, 0, 255, 255});
  const auto jpeg = EncodeJpeg(64, 64, JpegKind::Baseline, {0, 0, 255, 255});
  std::vector<uint8_t> badCrc = png;
  badCrc[40] ^= 0x55;  // inside IHDR's or IDAT's data: its CRC no longer matches
  // The 20-byte PNG ends after the signature (8), IHDR's length and type (8) and the width (4), so
  // the height is missing.
  for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::vector<uint8_t>>>{
           {"PNG cut in its data", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
           {"PNG cut in its header", {png.begin(), png.begin() + 20}},
           {"PNG with a bad CRC", badCrc},
           {"JPEG cut after its markers", {jpeg.begin(), jpeg.begin() + 12}}}) {
    // Without this, the reason left by the previous case would satisfy the check for a non-empty
    // error.
    err.clear();
    EXPECT_FALSE(Image::Decode(bytes, &err)) << name;
    EXPECT_FALSE(err.empty()) << name;
  }
  // A chunk that claims more bytes than the file holds is refused before libpng allocates it.
  std::vector<uint8_t> lying(png.begin(), png.begin() + 33);  // the signature and IHDR
  // A PNG chunk opens with a four-byte length, high byte first, then a four-byte type. The first
  // byte alone puts this length above 1.8 billion, while eight bytes follow the type.
  for (int b : {0x6F, 0x46, 0x46, 0x73, int{'z'}, int{'T'}, int{'X'}, int{'t'}, 1, 2, 3, 4, 5, 6, 7, 8}) lying.push_back(static_cast<uint8_t>(b));
  EXPECT_FALSE(Image::Decode(lying, &err));
  EXPECT_NE(err.find("longer than the file"), std::string::npos) << err;
  // A JPEG cut in its scans still decodes (grey where data is missing), as browsers show it.
  auto cut = Image::Decode(std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 20), &err);
  ASSERT_TRUE(cut) << err;
  EXPECT_EQ(cut->width(), 64);
  const uint8_t neither[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_FALSE(Image::Decode(neither, &err));
  EXPECT_NE(err.find("neither"), std::string::npos);
}

TEST_F(ImageTest, PngRoundTripKeepsPixelsAndBottomRowFirst) {
  Image img(3, 2, {0, 0, 0, 255});
  img.Set(0, 0, {255, 0, 0, 255});    // bottom-left
  img.Set(2, 1, {0, 255, 0, 128});    // top-right
  auto path = DataDir() / "a.png";
  std::string err;
  ASSERT_TRUE(img.SavePng(path, &err)) << err;
  auto back = Image::LoadPng(path, &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  // PNG is lossless, so equality is exact, half alpha included. The two marked pixels sit in
  // opposite corners, so a flip on either axis alone would show.
  EXPECT_EQ(back->pixels(), img.pixels());

  auto tex = engine::Texture::LoadPng(path, &err);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(tex->glHandle(), 0u) << "no upload without a context";
}

TEST_F(ImageTest, RefusesOversizedAndBrokenFiles) {
  std::string err;
  auto wide = DataDir() / "wide.png";
  // Saving does not enforce the side limit, which lets the test produce a file that loading must
  // refuse. The limit is inclusive: 4097 fails here and 4096 loads below.
  ASSERT_TRUE(Image(4097, 1).SavePng(wide));
  EXPECT_FALSE(Image::LoadPng(wide, &err));
  EXPECT_NE(err.find("4096"), std::string::npos) << err;

  auto edge = DataDir() / "edge.png";
  ASSERT_TRUE(Image(4096, 1).SavePng(edge));
  EXPECT_TRUE(Image::LoadPng(edge, &err)) << err;

  auto big = DataDir() / "big.png";
  {
    // The inner block closes the stream, and so flushes it, before the file is resized.
    std::ofstream f(big, std::ios::binary);
    std::vector<char> head(1024, 0);
    f.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  // Extends the file to one byte over the limit without writing that much. Its content is no PNG
  // either, so the error naming the size shows that length is checked first.
  std::filesystem::resize_file(big, Image::kMaxFileBytes + 1);
  EXPECT_FALSE(Image::LoadPng(big, &err));
  EXPECT_NE(err.find("16 MB"), std::string::npos) << err;

  // Only the first four of the eight signature bytes are right.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
  EXPECT_FALSE(Image::DecodePng(junk, &err));
  EXPECT_FALSE(Image::LoadPng(DataDir() / "missing.png", &err));
  EXPECT_FALSE(Image().SavePng(DataDir() / "empty.png", &err));
}

}  // namespace
}  // namespace hdtest
