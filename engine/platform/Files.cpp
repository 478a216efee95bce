/*
 * Turns folder and name pairs into paths under one root and does the disk work on them, checking
 * the path again in each operation. The check has two halves: IsWithin compares normalised text,
 * then LinkOnTheWay asks the disk about links below the root. Failures come back as false, an
 * empty list or no value, and reads and writes also give a reason in `why`. WriteAllBytes does not
 * make missing folders, so CreateDirectory has to come before the first write into one.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/StorageSync.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares whole components, not characters: "/data" holds "/data/a" and itself, but not
// "/database".
bool IsWithin(const fs::path& base, const fs::path& path) {
  const fs::path b = base.lexically_normal(), p = path.lexically_normal();
  auto bi = b.begin(), pi = p.begin();
  for (; bi != b.end(); ++bi, ++pi) {
    // SafeChild with an empty folder makes such a base: "/data/" ends in an empty component that
    // "/data/a.txt" lacks, and comparing it would refuse the file.
    if (bi->empty() && std::next(bi) == b.end()) break;  // a trailing separator
    if (pi == p.end() || *bi != *pi) return false;
  }
  return true;
}

}  // namespace

bool Files::ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName) return false;
  auto alnum = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  if (!alnum(name[0])) return false;
  for (char c : name)
    if (!alnum(c) && c != '.' && c != '_' && c != '-') return false;
  return name.find("..") == std::string::npos;
}

bool Files::Inside(const fs::path& path) const { return IsWithin(root_, path) && !LinkOnTheWay(path); }

bool Files::LinkOnTheWay(const fs::path& path) const {
  // Text alone says nothing of a link planted inside the folder: look at each step below the
  // root as it stands on disk. A step that does not exist yet is no link.
  const fs::path b = root_.lexically_normal(), p = path.lexically_normal();
  fs::path at = b;
  auto pi = p.begin();
  // Skips the root's own components without looking at them. This counts on `path` lying under the
  // root, which is why callers test IsWithin first.
  for (auto bi = b.begin(); bi != b.end() && pi != p.end(); ++bi, ++pi)
    if (bi->empty()) break;
  for (; pi != p.end(); ++pi) {
    if (pi->empty()) continue;
    at /= *pi;
    struct stat st {};
    // lstat looks at the step itself, where stat would follow a link and hide it. Below a missing
    // step nothing can exist, so the walk ends.
    if (::lstat(at.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) return true;
  }
  return false;
}

std::optional<fs::path> Files::SafeChild(const std::string& folder, const std::string& name) const {
  if (!ValidName(name)) return std::nullopt;
  const fs::path dir = (root_ / folder).lexically_normal();
  // Joining an absolute folder discards the root: "/data" / "/etc" is "/etc".
  if (fs::path(folder).is_absolute() || !Inside(dir)) return std::nullopt;
  const fs::path child = (dir / name).lexically_normal();
  if (!IsWithin(dir, child) || child == dir) return std::nullopt;
  return child;
}

bool Files::Exists(const fs::path& path) const {
  std::error_code ec;
  return Inside(path) && fs::is_regular_file(path, ec);
}

bool Files::Delete(const fs::path& path) const {
  std::error_code ec;
  // Also false when there was nothing to remove.
  return Inside(path) && fs::remove(path, ec);
}

bool Files::CreateDirectory(const std::string& folder) const {
  const fs::path dir = (root_ / folder).lexically_normal();
  if (fs::path(folder).is_absolute() || !Inside(dir)) return false;
  std::error_code ec;
  // The error is not consulted, because the answer comes from the disk afterwards; a folder that
  // already existed counts as success.
  fs::create_directories(dir, ec);
  // A link made between the check and the creation is caught here, before anything is written.
  return !LinkOnTheWay(dir) && fs::is_directory(fs::symlink_status(dir, ec));
}

std::vector<std::string> Files::List(const std::string& folder) const {
  std::vector<std::string> out;
  const fs::path dir = (root_ / folder).lexically_normal();
  if (fs::path(folder).is_absolute() || !Inside(dir)) return out;
  std::error_code ec;
  // is_regular_file follows links, hence the separate symlink test. Names come in whatever order
  // the directory yields them.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) out.push_back(it->path().filename().string());
  return out;
}

bool Files::ReadAllBytes(const fs::path& path, size_t maxBytes, std::string& out, std::string& why) const {
  if (!Inside(path)) return why = "outside the data folder", false;
  // O_NOFOLLOW refuses a link put at the name after the check above, and O_NONBLOCK keeps a FIFO
  // without a writer from hanging the open before fstat can reject it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return why = std::strerror(errno), false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) why = "not a regular file";
  else if (static_cast<uintmax_t>(st.st_size) > maxBytes) ok = false, why = "file over " + std::to_string(maxBytes) + " bytes";
  if (ok) {
    out.assign(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    // One read may return less than asked. Reaching the end early means the file shrank since
    // fstat, and `out` then holds partial data.
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != out.size()) ok = false, why = "short read";
  }
  ::close(fd);
  return ok;
}

bool Files::WriteAllBytes(const fs::path& path, const std::string& data, std::string& why) const {
  // A link at the file's own name is replaced below, not followed: only the folders above count.
  if (!IsWithin(root_, path) || LinkOnTheWay(path.lexically_normal().parent_path())) return why = "outside the data folder", false;
  // Kept in the same folder so that the rename stays on one file system.
  const fs::path temp = path.string() + ".part";
  // Never through a link at the temporary name: the write would land wherever it points.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return why = "cannot create " + temp.filename().string() + ": " + std::strerror(errno), false;
  size_t put = 0;
  while (put < data.size()) {
    const ssize_t n = ::write(fd, data.data() + put, data.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<size_t>(n);
  }
  // close comes first so that it runs even after a short write; some file systems report a failed
  // write only there.
  const bool written = ::close(fd) == 0 && put == data.size();
  std::error_code ec;
  if (!written) {
    fs::remove(temp, ec);
    return why = "write failed", false;
  }
  // rename replaces a link at `path` itself, never its target.
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return why = "rename failed", false;
  }
  StorageSync::Changed();
  return true;
}

}  // namespace engine
