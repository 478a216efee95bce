/*
 * Tests that a data folder admits one holder at a time: Acquire returns an owning pointer when the
 * folder is free, and null with a reason when it is not. A second try is made while the first
 * holder lives, first within one process, then against a forked child, then on a read-only folder.
 * The last test covers folders that cannot be locked at all, where the reason must name the real
 * cause. Folders come from the fixture's DataDir().
 */
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/DataFolderLock.h"
#include "support/EngineFixture.h"
#include "support/SmallDisk.h"

namespace {

using engine::DataFolderLock;

class DataFolderLockTest : public hdtest::EngineFixture {};

TEST_F(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo) {
  std::string why;
  auto first = DataFolderLock::Acquire(DataDir(), &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(DataFolderLock::Acquire(DataDir(), &why), nullptr);
  EXPECT_NE(why.find("in use by another running game"), std::string::npos) << why;
  // Destroying the object is what gives the folder back; without this the next Acquire would be
  // refused like the one above.
  first.reset();
  EXPECT_NE(DataFolderLock::Acquire(DataDir(), &why), nullptr) << why;
}

TEST_F(DataFolderLockTest, AnotherProcessIsRefusedAndTheLockDiesWithItsHolder) {
  const std::filesystem::path folder = DataDir();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    std::string why;
    auto lock = DataFolderLock::Acquire(folder, &why);
    // Sent only after Acquire has returned, so the parent's blocking read doubles as the signal
    // that the child holds the lock.
    char c = lock ? '1' : '0';
    (void)!write(ready[1], &c, 1);
    // Holds the lock until SIGKILL arrives. No destructor runs then, so the release can come only
    // from the process ending.
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  std::string why;
  EXPECT_EQ(DataFolderLock::Acquire(folder, &why), nullptr);
  kill(child, SIGKILL);
  // Waits until the child has really ended; kill alone returns earlier, and the retry below could
  // still meet a live holder.
  waitpid(child, nullptr, 0);
  EXPECT_NE(DataFolderLock::Acquire(folder, &why), nullptr) << "a killed holder leaves no stale lock: " << why;
}

// A folder that can be read but not written still takes one game at a time.
TEST_F(DataFolderLockTest, AReadOnlyFolderIsLockedOnTheFolderItself) {
  const std::filesystem::path folder = DataDir() / "ro";
  hdtest::SmallDisk disk(folder, 64 * 1024);
  // A read-only mount stops root too, while the chmod fallback works only for an ordinary user,
  // hence the skip for root without a mount.
  if (disk.mounted()) {
    ASSERT_TRUE(disk.SetReadOnly(true));
  } else if (::geteuid() == 0) {
    GTEST_SKIP() << "as root a mode bit does not stop writes, and " << disk.why();
  } else {
    ::chmod(folder.c_str(), 0555);
  }
  std::string why;
  // Starts at a value the test does not expect, so None below proves that Acquire wrote it.
  DataFolderLock::Refusal refusal = DataFolderLock::Refusal::Unusable;
  auto first = DataFolderLock::Acquire(folder, &why, &refusal);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(refusal, DataFolderLock::Refusal::None);
  EXPECT_TRUE(first->onFolder());
  EXPECT_NE(first->noLockFile().find(".lock"), std::string::npos) << first->noLockFile();
  EXPECT_EQ(DataFolderLock::Acquire(folder, &why, &refusal), nullptr);
  EXPECT_EQ(refusal, DataFolderLock::Refusal::InUse) << why;
  if (!disk.mounted()) ::chmod(folder.c_str(), 0755);
}

// Every other refusal names what is wrong, not another game.
TEST_F(DataFolderLockTest, AFolderThatCannotBeLockedSaysWhy) {
  std::ofstream(DataDir() / "file") << "x";
  std::filesystem::create_directories(DataDir() / "linked-lock");
  // The target does not exist, so opening the lock file through this link with creation allowed
  // would make it; the last check looks for that.
  std::filesystem::create_symlink(DataDir() / "target", DataDir() / "linked-lock" / ".lock");
  const struct {
    std::filesystem::path folder;
    const char* cause;
  } cases[] = {
      {DataDir() / "file", "Not a directory"},
      {DataDir() / "missing", "No such file or directory"},
      {DataDir() / "linked-lock", "ymbolic link"},  // glibc and musl word it differently
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    std::string why;
    DataFolderLock::Refusal refusal = DataFolderLock::Refusal::None;
    EXPECT_EQ(DataFolderLock::Acquire(c.folder, &why, &refusal), nullptr);
    EXPECT_EQ(refusal, DataFolderLock::Refusal::Unusable);
    EXPECT_NE(why.find(c.cause), std::string::npos) << why;
    EXPECT_EQ(why.find("in use"), std::string::npos) << why;
  }
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "target")) << "a linked lock file is not followed";
}

}  // namespace
