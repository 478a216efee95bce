/*
 * Turns a JSON document into a StringTable, or refuses it whole with a reason. Size and nesting
 * are checked on the raw text before the parser runs, then each field is checked before it is
 * read. The table is built in a local and returned only at the end, so a caller never sees a
 * half-filled one.
 */
#include "engine/lang/StringTable.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Tables are flat: a document nested deeper is not one, and is refused before the parser
// recurses into it.
bool Shallow(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string. Brackets inside strings
      // are not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > maxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

std::optional<StringTable> Fail(std::string* error, std::string_view source, const std::string& why) {
  if (error) *error = std::string(source) + ": " + why;
  return std::nullopt;
}

}  // namespace

std::optional<StringTable> StringTable::Parse(std::string_view json, std::string_view source, std::string* error) {
  if (json.size() > kMaxBytes) return Fail(error, source, "larger than " + std::to_string(kMaxBytes) + " bytes");
  // A valid table needs two levels, the document and "texts".
  if (!Shallow(json, 3)) return Fail(error, source, "nested too deep");
  // With exceptions turned off, a syntax error yields a discarded value, which the next line
  // tests.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Fail(error, source, "not a JSON object");
  StringTable t;
  for (const char* field : {"code", "name"}) {
    auto it = doc.find(field);
    if (it == doc.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
      return Fail(error, source, std::string("\"") + field + "\" must be a text");
  }
  t.code_ = doc["code"].get<std::string>();
  t.name_ = doc["name"].get<std::string>();
  if (auto it = doc.find("thousands"); it != doc.end()) {
    if (!it->is_string()) return Fail(error, source, "\"thousands\" must be a text");
    t.numbers_.thousands = it->get<std::string>();
  }
  if (auto it = doc.find("groupFrom"); it != doc.end()) {
    // Compared as long long before narrowing to int. 19 is the digit count of the largest long
    // long.
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 19)
      return Fail(error, source, "\"groupFrom\" must be a whole number from 1 to 19");
    t.numbers_.groupFrom = it->get<int>();
  }
  auto texts = doc.find("texts");
  if (texts == doc.end() || !texts->is_object()) return Fail(error, source, "\"texts\" must be an object");
  for (const auto& [key, value] : texts->items()) {
    // One bad text refuses the whole table.
    if (!value.is_string()) return Fail(error, source, "text \"" + key + "\" is not a string");
    t.texts_.emplace(key, value.get<std::string>());
  }
  return t;
}

const std::string* StringTable::Find(std::string_view key) const {
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace engine
