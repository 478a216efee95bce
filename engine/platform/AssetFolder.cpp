/*
 * Looks for the data folder on disk, one candidate after another. Failures in Resolve leave
 * through one helper, which fills the optional error text and returns an empty path.
 */
#include "engine/platform/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path AssetFolder::ExecutableDir() {
  // SDL gives this string to the caller, so it is copied into a path and then released with
  // SDL_free.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

std::filesystem::path AssetFolder::Resolve(const std::filesystem::path& explicitDir, const char* envVar,
                                           std::initializer_list<std::filesystem::path> besideExecutable, std::string* error) {
  std::error_code ec;
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::filesystem::path();
  };
  if (!explicitDir.empty()) {
    // The error_code overload returns false instead of throwing when the path cannot be examined.
    if (std::filesystem::is_directory(explicitDir, ec)) return explicitDir;
    return fail(explicitDir.string() + " is not a folder");
  }
  // A null envVar skips this step, and a variable set to an empty string counts as unset.
  if (const char* env = envVar ? std::getenv(envVar) : nullptr; env && *env) {
    if (std::filesystem::is_directory(env, ec)) return env;
    return fail(std::string(envVar) + "=" + env + " is not a folder");
  }
  std::filesystem::path exe = ExecutableDir();
  std::string tried;
  for (const auto& rel : besideExecutable) {
    std::filesystem::path dir = (exe / rel).lexically_normal();
    if (std::filesystem::is_directory(dir, ec)) return dir;
    tried += (tried.empty() ? "" : ", ") + dir.string();
  }
  return fail("no asset folder (tried " + tried + ")");
}

}  // namespace engine
