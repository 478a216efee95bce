#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::path file = folder / ".lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock belongs to the open file, so a second open in this same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (error) *error = err == EWOULDBLOCK ? folder.string() + " is in use by another running game" : file.string() + ": " + std::strerror(err);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
