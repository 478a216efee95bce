#pragma once
// A real little disk for a test: a tmpfs of a given size mounted on a folder while the object
// lives, so SQLite and the file code meet a true ENOSPC or EROFS instead of a stand-in.
// Mounting needs root; without it `mounted()` is false and the test skips, naming the reason.
#ifndef __EMSCRIPTEN__
#include <sys/mount.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace hdtest {

class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& dir, size_t bytes) : dir_(dir) {
    std::filesystem::create_directories(dir_);
    const std::string options = "size=" + std::to_string(bytes);
#ifdef __EMSCRIPTEN__
    (void)options;
    why_ = "the browser build has no disks to mount";
#else
    if (::geteuid() != 0) {
      why_ = "mounting a small tmpfs needs root (run this test as root to include it)";
      return;
    }
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("mount tmpfs failed: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
#endif
  }
  ~SmallDisk() {
#ifndef __EMSCRIPTEN__
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
#endif
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Turns the whole disk read-only (or writable again), as a write-protected card would be.
  bool SetReadOnly(bool readOnly) {
#ifdef __EMSCRIPTEN__
    (void)readOnly;
    return false;
#else
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mounted_ && ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, nullptr) == 0;
#endif
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace hdtest
