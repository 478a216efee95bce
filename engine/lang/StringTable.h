#pragma once
// One language's texts: a table of keys to patterns, with the language's code, its own name
// and how it writes numbers. Read from a JSON document:
//   {"code": "de", "name": "DEUTSCH", "thousands": ".", "groupFrom": 5,
//    "texts": {"lobby.play": "SPIELEN", "lobby.level": "LEVEL {n}"}}
// A bad document is refused with its reason; every text must be a string.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lang/NumberStyle.h"

namespace engine {

class StringTable {
 public:
  static constexpr size_t kMaxBytes = 256 * 1024;

  // Nothing (and why in `error`, naming `source`) when the text is not such a document.
  static std::optional<StringTable> Parse(std::string_view json, std::string_view source, std::string* error = nullptr);

  const std::string& code() const { return code_; }
  const std::string& name() const { return name_; }
  const NumberStyle& numbers() const { return numbers_; }
  // Null when the table has no such key.
  const std::string* Find(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

 private:
  std::string code_, name_;
  NumberStyle numbers_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
