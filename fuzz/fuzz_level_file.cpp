// A level file from disk: any bytes are refused or read, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/level/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  (void)LevelFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", &error);
  return 0;
}
