#pragma once
// The texts of one engine in every language the program ships, and the one in use. A key
// missing from the language in use is read from the fallback language's table (and failing
// that, shows as the key itself, so a missing text is seen rather than blank). `version`
// changes with every language change, for whatever keeps laid-out text.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/lang/StringTable.h"
#include "engine/lang/TextArgs.h"

namespace engine {

class Engine;

class Strings : public EngineSystem {
 public:
  explicit Strings(Engine&) {}

  // Reads every <code>.json of `dir`. A file that cannot be read is named in `errors` and
  // skipped; false when none could be read.
  bool LoadFolder(const std::filesystem::path& dir, std::vector<std::string>* errors = nullptr);
  // A table of its own code (replacing one of the same code).
  void Add(StringTable table);

  // The codes held: the fallback first, the others by code.
  std::vector<std::string> languages() const;
  const StringTable* Table(std::string_view code) const;
  const std::string& language() const { return language_; }
  // False (and nothing changes) for a code no table holds.
  bool SetLanguage(std::string_view code);
  std::string fallback = "en";

  std::string Text(std::string_view key) const;
  std::string Format(std::string_view key, const TextArgs& args) const;
  // A number as the language in use writes it.
  std::string Number(long long value) const;
  bool Has(std::string_view key) const;
  uint32_t version() const { return version_; }

 private:
  const std::string* Find(std::string_view key) const;
  const StringTable* Current() const;

  std::map<std::string, StringTable, std::less<>> tables_;
  std::string language_;
  bool chosen_ = false;
  uint32_t version_ = 0;
};

}  // namespace engine
