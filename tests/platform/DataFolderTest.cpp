/*
 * Checks how the data folder is chosen: a given path is used as it is, and without one the folder
 * is the user's data home plus the two names. Resolve also creates it.
 */
#include <cstdlib>

#include "engine/platform/DataFolder.h"
#include "support/EngineFixture.h"

namespace {

using DataFolderTest = hdtest::EngineFixture;

TEST_F(DataFolderTest, AnExplicitFolderIsCreatedAndWins) {
  auto dir = DataDir() / "a" / "b";
  EXPECT_EQ(engine::DataFolder::Resolve(dir, "Studio", "Game"), dir);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(engine::DataFolder::SettingsPath(dir), dir / "settings.db");
}

TEST_F(DataFolderTest, TheDefaultIsTheUsersPerAppFolder) {
  // Point the user's data home at the test folder so the real one is never touched.
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", DataDir().c_str(), 1);
  auto dir = engine::DataFolder::Resolve({}, "Studio", "Game");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  // Canonical forms keep a symlink in the path from making equal folders differ.
  EXPECT_EQ(std::filesystem::weakly_canonical(dir), std::filesystem::weakly_canonical(DataDir() / "Studio" / "Game"));
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
