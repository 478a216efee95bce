#pragma once
// Files in the app's data folder. Every path is made by SafeChild: a name that passes the
// allow-list (letters, digits, '.', '_', '-'; starting with a letter or digit; at most 200
// bytes) inside one of our own sub-folders, and the normalised result must still lie inside
// that folder. Writes go to a temporary name first and are renamed over the file, so a crash
// mid-write leaves the old file or none, never half of one.
//
// Nothing follows a symbolic link below the root: a link planted inside the folder (to a
// folder or file elsewhere) makes every read, write, listing and delete through it refuse,
// so the game never writes or deletes outside its folder. The root itself may be a link.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
 public:
  // Room for a package name (150) with "_" and an id; the temporary name adds 5 more.
  static constexpr size_t kMaxName = 200;

  explicit Files(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }

  static bool ValidName(const std::string& name);
  // `folder` is relative to the root ("AppPromotion/Image"); none when the name is refused or
  // the path would leave the folder.
  std::optional<std::filesystem::path> SafeChild(const std::string& folder, const std::string& name) const;

  bool Exists(const std::filesystem::path& path) const;
  bool Delete(const std::filesystem::path& path) const;
  bool CreateDirectory(const std::string& folder) const;
  // The names of the regular files in one of our folders (none when it is missing).
  std::vector<std::string> List(const std::string& folder) const;
  // The whole file when it is at most maxBytes long.
  bool ReadAllBytes(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& why) const;
  bool WriteAllBytes(const std::filesystem::path& path, const std::string& data, std::string& why) const;

 private:
  bool Inside(const std::filesystem::path& path) const;
  // A step of `path` below the root is a symbolic link.
  bool LinkOnTheWay(const std::filesystem::path& path) const;
  std::filesystem::path root_;
};

}  // namespace engine
