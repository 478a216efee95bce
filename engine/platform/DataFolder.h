#pragma once
// Where an app keeps its saves: an explicit folder (the app's --data DIR) or the user's
// per-app folder from SDL_GetPrefPath(organisation, application). The folder is created.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  static constexpr std::string_view kSettingsFile = "settings.db";

  // `explicitDir` wins when not empty. If no folder can be made, logs an error and answers
  // the working directory, so that callers always get a usable path.
  static std::filesystem::path Resolve(const std::filesystem::path& explicitDir, std::string_view organisation,
                                       std::string_view application);
  static std::filesystem::path SettingsPath(const std::filesystem::path& folder) { return folder / kSettingsFile; }
};

}  // namespace engine
