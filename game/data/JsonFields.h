#pragma once
// The one reader of JSON fields: level files, settings files and data tables all read their
// fields through it, so that a field that does not fit is said the same way everywhere:
// "<file>: <field>: <why>", e.g. "level_007.json: rows[2].single.sign: expected one of
// + - × ÷" or "ads.json: rewarded.fill: 1.5 is outside 0..1; kept the default".
//
// Two policies. KeepDefault (settings, tables): a refused field keeps its value, the message
// ends with what happens instead ("; kept the default" unless told otherwise) and the rest is
// read; refused() counts the refusals, for a table whose rule is to drop a row with a bad
// field. FirstProblem (level files, refused whole): the first message is the only one and
// every read after it does nothing.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class JsonFields {
 public:
  enum class Policy { KeepDefault, FirstProblem };

  // The fields of `object`, which sits at `path` in the file ("" for the top, "rows[2]").
  JsonFields(const nlohmann::json& object, std::string path, std::string_view file, std::vector<std::string>& errors,
             std::string consequence = "kept the default")
      : o_(object), path_(std::move(path)), file_(file), errors_(errors), consequence_(std::move(consequence)) {}
  // FirstProblem reading of `object` at `path`.
  static JsonFields Strict(const nlohmann::json& object, std::string path, std::string_view file, std::vector<std::string>& errors);
  // Another object of the same file, read with the same policy into the same messages.
  JsonFields At(const nlohmann::json& object, std::string path) const;

  // A field absent from the object is left alone, or refused as "missing" when `required`.
  void Number(const char* name, float& out, double lo, double hi, bool required = false);
  void Number(const char* name, double& out, double lo, double hi, bool required = false);
  void Whole(const char* name, int& out, int64_t lo, int64_t hi, bool required = false);
  // A whole number of 0 or more, all 64 bits of it (a seed).
  void Unsigned(const char* name, uint64_t& out, bool required = false);
  // Entry `index` of the list `name`, refused as "<name>[<index>]".
  void Whole(const char* name, size_t index, int& out, int64_t lo, int64_t hi);
  void Flag(const char* name, bool& out);
  // At most maxLength bytes; `shape` (optional) says what else the text must be.
  void Text(const char* name, std::string& out, bool (*shape)(const std::string&) = nullptr, const char* shapeText = nullptr, size_t maxLength = 256);
  // The text itself, or none (absent, refused, or after the first problem).
  const std::string* FindText(const char* name, bool required);
  void TextList(const char* name, std::vector<std::string>& out, bool (*shape)(const std::string&), const char* shapeText);
  // One of the named values, written in the file by its name.
  template <class T>
  void Choice(const char* name, T& out, std::initializer_list<std::pair<std::string_view, T>> values);
  // The list `name` of at most maxSize entries, or none.
  const nlohmann::json* List(const char* name, size_t maxSize, bool required);
  // True when the object is one and holds no field outside `allowed`.
  bool Only(std::initializer_list<std::string_view> allowed);
  // `v` as n finite numbers within ±limit, `field` naming it.
  bool Numbers(const nlohmann::json& v, const std::string& field, size_t n, float* out, double limit);
  // Refused as missing when the field is not there.
  bool Require(const char* name);

  const nlohmann::json* Find(const char* name) const;
  // `name` is joined to the path; Problem takes the whole field.
  void Refuse(const char* name, std::string_view why);
  void Refuse(std::string_view name, std::string_view why, std::string_view consequence);
  void Problem(const std::string& field, std::string_view why);
  int refused() const { return refused_; }
  // False once a FirstProblem reading met its problem.
  bool ok() const { return policy_ == Policy::KeepDefault || errors_.empty(); }

  static std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
  }
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // The text as a JSON object capped at maxBytes and maxDepth, or none with one message.
  static std::optional<nlohmann::json> Document(std::string_view text, std::string_view file, std::vector<std::string>& errors, size_t maxBytes,
                                                int maxDepth);

 private:
  // The field's value, or none when absent (refused when required) or after the first problem.
  const nlohmann::json* Get(const char* name, bool required);

  const nlohmann::json& o_;
  std::string path_;
  std::string_view file_;
  std::vector<std::string>& errors_;
  std::string consequence_;
  Policy policy_ = Policy::KeepDefault;
  int refused_ = 0;
};

template <class T>
void JsonFields::Choice(const char* name, T& out, std::initializer_list<std::pair<std::string_view, T>> values) {
  const nlohmann::json* v = Get(name, false);
  if (!v) return;
  if (v->is_string())
    for (const auto& [text, value] : values)
      if (v->get_ref<const std::string&>() == text) {
        out = value;
        return;
      }
  std::string why = "expected ";
  size_t n = 0;
  for (const auto& entry : values) {
    why += entry.first;
    ++n;
    why += n + 1 < values.size() ? ", " : n + 1 == values.size() ? " or " : "";
  }
  Refuse(name, why);
}
