#pragma once
// One program per data folder: an exclusive lock on "<folder>/.lock", held while this object
// lives and released by the system when the process ends, however it ends. A second holder,
// in this process or another, is refused.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // Null, with the reason in `error`, when another holder has the folder or no lock file can be made.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  DataFolderLock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  std::filesystem::path folder_;
  int fd_;
};

}  // namespace engine
