#pragma once
// Parses JSON text that came from outside the program (the store, asset files) without
// letting an exception escape, after capping its size and nesting depth.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonLimits {
 public:
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr int kMaxDepth = 32;

  // The document, or nothing with the reason in `error`.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                             size_t maxBytes = kMaxBytes, int maxDepth = kMaxDepth);
  // Reads the optional 32-bit integer member `name` of `object` into `out` (left alone when
  // absent). False, with the reason in `error`, when it is not an integer or out of range.
  static bool ReadInt32(const nlohmann::json& object, const char* name, int& out, std::string* error);
  // The text of a regular file, read no further than `maxBytes` and never blocking: false
  // with the reason in `error` ("<path>: cannot be opened", "<path>: is a FIFO, not a
  // regular file" or "<path>: larger than N bytes").
  static bool ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& text, std::string& error);
  // Deepest nesting of arrays and objects outside strings.
  static int Depth(std::string_view text);
};

}  // namespace engine
