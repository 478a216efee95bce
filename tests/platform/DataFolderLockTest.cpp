/*
 * Checks that a data folder has one lock holder at a time, first within one process and then
 * between a parent and a forked child. Both tests call Acquire on the fixture's folder and take a
 * null result as a refusal.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/DataFolderLock.h"
#include "support/EngineFixture.h"

namespace {

using engine::DataFolderLock;

class DataFolderLockTest : public hdtest::EngineFixture {};

TEST_F(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo) {
  std::string why;
  auto first = DataFolderLock::Acquire(DataDir(), &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(DataFolderLock::Acquire(DataDir(), &why), nullptr);
  EXPECT_NE(why.find("in use by another running game"), std::string::npos) << why;
  first.reset();
  EXPECT_NE(DataFolderLock::Acquire(DataDir(), &why), nullptr) << why;
}

TEST_F(DataFolderLockTest, AnotherProcessIsRefusedAndTheLockDiesWithItsHolder) {
  const std::filesystem::path folder = DataDir();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The child's byte orders the two processes: the parent's read blocks until the child has tried
  // for the lock.
  pid_t child = fork();
  if (child == 0) {
    std::string why;
    auto lock = DataFolderLock::Acquire(folder, &why);
    char c = lock ? '1' : '0';
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  std::string why;
  EXPECT_EQ(DataFolderLock::Acquire(folder, &why), nullptr);
  kill(child, SIGKILL);
  // Reaping the child means it has fully exited before the lock is tried again.
  waitpid(child, nullptr, 0);
  EXPECT_NE(DataFolderLock::Acquire(folder, &why), nullptr) << "a killed holder leaves no stale lock: " << why;
}

}  // namespace
