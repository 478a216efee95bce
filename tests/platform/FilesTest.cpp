// Data-folder files: names from outside never leave their folder, and a write is whole or
// absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/Files.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart, and remove_all clears what a dead run with
    // the same id left.
    root = fs::temp_directory_path() / ("hd-files-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(FilesTest, OnlyAllowedNamesInsideTheirFolderMakeAPath) {
  engine::Files files(root / "data");
  // The explicit length keeps the NUL; built from the bare literal, the string would end after
  // "a".
  const std::string nul("a\0b", 3);
  for (const std::string& bad : {std::string("../../evil"), std::string("a/b"), std::string(""), std::string(300, 'a'), nul,
                                 std::string("/etc/passwd"), std::string(".."), std::string(".hidden"), std::string("a..b"),
                                 std::string("a\\b"), std::string("é")})
    EXPECT_FALSE(files.SafeChild("AppPromotion/Image", bad)) << bad;
  // Single inner dots and an underscore pass, unlike the leading and doubled dots above.
  auto ok = files.SafeChild("AppPromotion/Image", "com.a.b_17");
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, (root / "data/AppPromotion/Image/com.a.b_17").lexically_normal());
  EXPECT_FALSE(files.SafeChild("../elsewhere", "x")) << "our own folder names are held to the rule too";
  EXPECT_FALSE(files.SafeChild("/tmp", "x"));
}

TEST_F(FilesTest, AWriteReplacesTheFileWholeAndReadsAreCapped) {
  engine::Files files(root);
  ASSERT_TRUE(files.CreateDirectory("AppPromotion/Video"));
  auto path = *files.SafeChild("AppPromotion/Video", "game.mp4");
  std::string why, back;
  ASSERT_TRUE(files.WriteAllBytes(path, "first", why)) << why;
  ASSERT_TRUE(files.WriteAllBytes(path, "second", why)) << why;
  // "second" is 6 bytes, so a cap of 6 just admits it and the cap of 5 further down refuses it.
  ASSERT_TRUE(files.ReadAllBytes(path, 6, back, why)) << why;
  EXPECT_EQ(back, "second");
  EXPECT_FALSE(fs::exists(path.string() + ".part")) << "no temporary file is left behind";
  EXPECT_FALSE(files.ReadAllBytes(path, 5, back, why));
  // This path was not built by SafeChild, so WriteAllBytes has to check for itself that the target
  // is inside the root.
  EXPECT_FALSE(files.WriteAllBytes(root.parent_path() / "outside", "x", why));
  EXPECT_TRUE(files.Delete(path));
  EXPECT_FALSE(files.Exists(path));
  // A write that fails (here its temporary name is taken by a folder) keeps what was there.
  ASSERT_TRUE(files.WriteAllBytes(path, "kept", why));
  // A folder at the temporary name blocks the write even when the tests run as root, whom
  // permission bits would not stop.
  fs::create_directory(path.string() + ".part");
  EXPECT_FALSE(files.WriteAllBytes(path, "lost", why));
  ASSERT_TRUE(files.ReadAllBytes(path, 100, back, why));
  EXPECT_EQ(back, "kept");
}

}  // namespace
}  // namespace hdtest
