#pragma once
// Parses JSON text that came from outside the program (the store, asset files) without
// letting an exception escape, after capping its size and nesting depth.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class JsonLimits {
 public:
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr int kMaxDepth = 32;

  // The document, or nothing with the reason in `error`.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                             size_t maxBytes = kMaxBytes, int maxDepth = kMaxDepth);
  // Deepest nesting of arrays and objects outside strings.
  static int Depth(std::string_view text);
};
