// The window's kept place: read back as written, refused when the file is not worth trusting,
// and not used where no display shows it any more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/WindowPlace.h"

namespace {

using app::WindowPlace;

TEST(WindowPlace, WrittenAndReadBack) {
  const auto dir = std::filesystem::temp_directory_path() / ("hd-window-place-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "window.json";
  WindowPlace p;
  p.x = -1900, p.y = 40, p.width = 1280, p.height = 720, p.fullscreen = true;
  ASSERT_TRUE(p.Save(file));
  EXPECT_FALSE(std::filesystem::exists(dir / "window.json.tmp"));
  auto back = WindowPlace::Load(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -1900);
  EXPECT_EQ(back->y, 40);
  EXPECT_EQ(back->width, 1280);
  EXPECT_EQ(back->height, 720);
  EXPECT_TRUE(back->fullscreen);
  std::string why;
  EXPECT_FALSE(WindowPlace::Load(dir / "none.json", &why));
  EXPECT_FALSE(why.empty());
  std::filesystem::remove_all(dir);
}

TEST(WindowPlace, RefusesWhatItCannotTrust) {
  const char* bad[] = {
      "",
      "[]",
      "{\"width\": 100, \"height\": 720}",
      "{\"width\": 1280, \"height\": 99999}",
      "{\"x\": \"left\"}",
      "{\"x\": 1e12}",
      "{\"fullscreen\": 1}",
      "{\"x\": [[[[[[1]]]]]]}",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(WindowPlace::Parse(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  auto defaults = WindowPlace::Parse("{}");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->width, 540);
  EXPECT_EQ(defaults->height, 960);
  EXPECT_FALSE(defaults->fullscreen);
}

TEST(WindowPlace, ShowsOnlyWhereADisplayIs) {
  WindowPlace p;
  p.width = 540, p.height = 960;
  struct Case {
    int x, y;
    bool shows;
  } cases[] = {
      {100, 100, true}, {-480, 100, true},  // mostly off the left edge, a grip of its title bar still there
      {1900, 100, false}, {-600, 100, false}, {100, -30, true}, {100, -100, false}, {100, 1070, false},
  };
  for (const Case& c : cases) {
    p.x = c.x, p.y = c.y;
    EXPECT_EQ(p.Shows(0, 0, 1920, 1080), c.shows) << c.x << "," << c.y;
  }
}

}  // namespace
