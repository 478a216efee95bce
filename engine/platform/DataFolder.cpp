/*
 * Tries the explicit folder, then SDL's, and answers one only after creating it; failures are
 * logged and end at the working directory.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& explicitDir, std::string_view organisation,
                                          std::string_view application) {
  std::filesystem::path dir = explicitDir;
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str());
    if (pref) {
      dir = pref;
      // The path is SDL's allocation, freed once dir holds a copy.
      SDL_free(pref);
    } else {
      Log::Error(std::string("No user data folder: ") + SDL_GetError());
    }
  }
  std::error_code ec;
  if (!dir.empty()) {
    std::filesystem::create_directories(dir, ec);
    // An empty ec after a failed test means the path exists but is no folder.
    if (!ec && std::filesystem::is_directory(dir, ec)) return dir;
    Log::Error("Data folder " + dir.string() + " cannot be created: " + (ec ? ec.message() : "not a folder"));
  }
  return std::filesystem::current_path(ec);
}

}  // namespace engine
