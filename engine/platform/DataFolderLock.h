#pragma once
// One program per data folder: an exclusive lock on "<folder>/.lock", held while this object
// lives and released by the system when the process ends, however it ends. A second holder,
// in this process or another, is refused.
//
// A folder where no lock file can be made (read-only, full, not ours to write) is still
// locked, on the folder itself: nothing can be saved there, but the game can start and play,
// and two games on it still cannot both run.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum class Refusal {
    None,
    InUse,     // another holder has the folder
    Unusable,  // the folder cannot be locked at all (not a folder, gone, ...)
  };

  // Null, with the reason in `error` and its kind in `refusal`, when the folder is refused.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error,
                                                 Refusal* refusal = nullptr);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // True when the lock is on the folder because no lock file could be written there, and why.
  bool onFolder() const { return !noLockFile_.empty(); }
  const std::string& noLockFile() const { return noLockFile_; }

 private:
  DataFolderLock(std::filesystem::path folder, int fd, std::string noLockFile)
      : folder_(std::move(folder)), fd_(fd), noLockFile_(std::move(noLockFile)) {}
  std::filesystem::path folder_;
  int fd_;
  std::string noLockFile_;
};

}  // namespace engine
