#pragma once
// Where a program's data files are: never a path compiled in, so that a moved or installed
// program finds its own. In order: an explicit folder (a command-line option), a folder named
// by an environment variable, then folders relative to the executable's own folder.
#include <filesystem>
#include <initializer_list>
#include <string>

namespace engine {

class AssetFolder {
 public:
  // The first of the candidates that is a folder; empty, with the places tried in `error`,
  // when none is. An explicit folder or a set variable that is not a folder is an error, not
  // a reason to look elsewhere.
  static std::filesystem::path Resolve(const std::filesystem::path& explicitDir, const char* envVar,
                                       std::initializer_list<std::filesystem::path> besideExecutable, std::string* error);
  // The folder of the running executable (empty when the platform cannot say).
  static std::filesystem::path ExecutableDir();
};

}  // namespace engine
