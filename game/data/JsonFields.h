#pragma once
// Reads the optional fields of one object of a settings file. A field that does not fit is
// refused with a message naming the file and the field ("<file>: "<prefix><name>" <why>; kept
// the default") and leaves its value as it was; the rest is read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string prefix, std::string_view file, std::vector<std::string>& errors)
      : o_(object), prefix_(std::move(prefix)), file_(file), errors_(errors) {}

  void Number(const char* name, float& out, float lo, float hi);
  void Number(const char* name, double& out, double lo, double hi);
  void Whole(const char* name, int& out, int lo, int hi);
  void Flag(const char* name, bool& out);
  // At most maxLength bytes; `shape` (optional) says what else the text must be.
  void Text(const char* name, std::string& out, bool (*shape)(const std::string&) = nullptr, const char* shapeText = nullptr,
            size_t maxLength = 256);
  void TextList(const char* name, std::vector<std::string>& out, bool (*shape)(const std::string&), const char* shapeText);
  const nlohmann::json* Find(const char* name) const;
  void Refuse(const char* name, std::string_view why);

  // The text as a JSON object capped at maxBytes and maxDepth, or none with one message.
  static std::optional<nlohmann::json> Document(std::string_view text, std::string_view file, std::vector<std::string>& errors,
                                                size_t maxBytes, int maxDepth);

 private:
  const nlohmann::json& o_;
  std::string prefix_;
  std::string_view file_;
  std::vector<std::string>& errors_;
};
