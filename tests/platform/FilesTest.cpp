// Data-folder files: names from outside never leave their folder, and a write is whole or
// absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Links planted inside the data folder, pointing at a folder of someone else's: nothing is
// written, listed or deleted through them, and what they point at is left as it was.
TEST_F(FilesTest, NothingIsWrittenOrDeletedThroughALinkInsideTheFolder) {
  const fs::path data = root / "data", elsewhere = root / "elsewhere";
  fs::create_directories(elsewhere / "Image");
  std::ofstream(elsewhere / "Image" / "victim") << "theirs";
  std::ofstream(elsewhere / "file") << "theirs";
  engine::Files files(data);
  struct Case {
    const char* what;
    const char* link;    // below data
    fs::path target;
    const char* folder;  // the folder the game writes in
  };
  const Case cases[] = {
      {"the folder itself", "AppPromotion", elsewhere, "AppPromotion/Image"},
      {"a sub-folder", "AppPromotion/Image", elsewhere / "Image", "AppPromotion/Image"},
      {"the temporary name", "AppPromotion/Image/victim.part", elsewhere / "file", "AppPromotion/Image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::create_directories((data / c.link).parent_path());
    fs::create_symlink(c.target, data / c.link);
    std::string why, back;
    const fs::path path = data / c.folder / "victim";
    if (std::string(c.what) != "the temporary name") {
      EXPECT_FALSE(files.CreateDirectory(c.folder));
    }
    EXPECT_FALSE(files.WriteAllBytes(path, "ours", why));
    EXPECT_FALSE(files.ReadAllBytes(path, 100, back, why));
    EXPECT_FALSE(files.Exists(path));
    EXPECT_FALSE(files.Delete(path));
    const std::vector<std::string> listed = files.List(c.folder);
    EXPECT_TRUE(listed.empty()) << "listed through a link: " << listed.front();
    EXPECT_EQ(Contents(elsewhere / "Image" / "victim"), "theirs");
    EXPECT_EQ(Contents(elsewhere / "file"), "theirs");
    EXPECT_FALSE(fs::exists(elsewhere / "Image" / "Image")) << "no folder made through the link";
  }
  // A link to a file at the file's own name is replaced by the file, its target untouched.
  fs::remove_all(data);
  fs::create_directories(data);
  fs::create_symlink(elsewhere / "file", data / "notifications.json");
  std::string why, back;
  EXPECT_FALSE(files.ReadAllBytes(data / "notifications.json", 100, back, why));
  EXPECT_TRUE(files.WriteAllBytes(data / "notifications.json", "ours", why)) << why;
  EXPECT_FALSE(fs::is_symlink(data / "notifications.json"));
  EXPECT_EQ(Contents(data / "notifications.json"), "ours");
  EXPECT_EQ(Contents(elsewhere / "file"), "theirs");
}

}  // namespace
}  // namespace hdtest
