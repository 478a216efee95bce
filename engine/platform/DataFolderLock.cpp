#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The errors of a folder that can be read but not written: worth playing in all the same.
bool CannotWrite(int err) { return err == EROFS || err == EACCES || err == EPERM || err == ENOSPC || err == EDQUOT; }

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error, Refusal* refusal) {
  auto refuse = [&](Refusal kind, std::string why) -> std::unique_ptr<DataFolderLock> {
    if (error) *error = std::move(why);
    if (refusal) *refusal = kind;
    return nullptr;
  };
  if (refusal) *refusal = Refusal::None;
  const std::filesystem::path file = folder / ".lock";
  std::string noLockFile;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int err = errno;
    if (!CannotWrite(err)) return refuse(Refusal::Unusable, file.string() + ": " + std::strerror(err));
    noLockFile = file.string() + ": " + std::strerror(err);
    // An existing lock file is still the one other games lock; else the folder itself.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return refuse(Refusal::Unusable, folder.string() + ": " + std::strerror(errno));
  }
  // flock belongs to the open file, so a second open in this same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return refuse(Refusal::InUse, folder.string() + " is in use by another running game");
    return refuse(Refusal::Unusable, file.string() + ": " + std::strerror(err));
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, fd, std::move(noLockFile)));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
