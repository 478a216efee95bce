#pragma once
// Where the game's data files are, for the scene builders: the boot resolves the folder and
// provides it as an engine service. Absent (tests that build scenes by hand): built-in values.
#include <filesystem>

struct GameAssets {
  std::filesystem::path root;
  std::filesystem::path Data(const char* file) const { return root.empty() ? root : root / "data" / file; }
};
