#pragma once
// Opening a file that came from outside for reading, regular files only and never blocking:
// a FIFO in its place would hold the reader forever, a device might never end, a folder is
// no file. Whatever else stands at the name is refused, saying what it is.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class RegularFile {
 public:
  // An open descriptor (the caller closes it), or -1 with the reason in `why`: "cannot be
  // opened" when there is nothing to open, else "is a FIFO, not a regular file" and the like.
  static int OpenForReading(const std::filesystem::path& path, std::string& why);
  // What a file of this mode is, for messages: "a FIFO", "a folder", "a device", ...
  static const char* Kind(mode_t mode);
};

}  // namespace engine
