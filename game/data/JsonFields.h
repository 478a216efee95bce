#pragma once
// Reads the optional fields of one object of a settings file or a data table. A field that
// does not fit is refused with a message naming the file and the field ("<file>: "<prefix>
// <name>" <why>; <consequence>", the consequence "kept the default" unless told otherwise) and
// leaves its value as it was; the rest is read. refused() counts the refusals, for a table
// whose rule is to refuse a row with a bad field.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string prefix, std::string_view file, std::vector<std::string>& errors,
             std::string consequence = "kept the default")
      : o_(object), prefix_(std::move(prefix)), file_(file), errors_(errors), consequence_(std::move(consequence)) {}

  void Number(const char* name, float& out, float lo, float hi);
  void Number(const char* name, double& out, double lo, double hi);
  void Whole(const char* name, int& out, int lo, int hi);
  // Entry `index` of the list `name`, refused as "<name>[<index>]".
  void Whole(const char* name, size_t index, int& out, int lo, int hi);
  void Flag(const char* name, bool& out);
  // At most maxLength bytes; `shape` (optional) says what else the text must be.
  void Text(const char* name, std::string& out, bool (*shape)(const std::string&) = nullptr, const char* shapeText = nullptr,
            size_t maxLength = 256);
  void TextList(const char* name, std::vector<std::string>& out, bool (*shape)(const std::string&), const char* shapeText);
  // One of the named values, written in the file by its name.
  template <class T>
  void Choice(const char* name, T& out, std::initializer_list<std::pair<std::string_view, T>> values);
  // Refused as missing when the field is not there.
  bool Require(const char* name);
  const nlohmann::json* Find(const char* name) const;
  void Refuse(const char* name, std::string_view why);
  void Refuse(std::string_view name, std::string_view why, std::string_view consequence);
  int refused() const { return refused_; }

  // The text as a JSON object capped at maxBytes and maxDepth, or none with one message.
  static std::optional<nlohmann::json> Document(std::string_view text, std::string_view file, std::vector<std::string>& errors,
                                                size_t maxBytes, int maxDepth);

 private:
  const nlohmann::json& o_;
  std::string prefix_;
  std::string_view file_;
  std::vector<std::string>& errors_;
  std::string consequence_;
  int refused_ = 0;
};

template <class T>
void JsonFields::Choice(const char* name, T& out, std::initializer_list<std::pair<std::string_view, T>> values) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (v->is_string())
    for (const auto& [text, value] : values)
      if (v->get_ref<const std::string&>() == text) {
        out = value;
        return;
      }
  std::string why = "is not ";
  size_t n = 0;
  for (const auto& entry : values) {
    why += entry.first;
    ++n;
    why += n + 1 < values.size() ? ", " : n + 1 == values.size() ? " or " : "";
  }
  Refuse(name, why);
}
