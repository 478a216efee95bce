/*
 * Holds the language tables by code and answers lookups from the one in use. A lookup tries that
 * table, then the fallback's, and Text ends with the key itself. Adding a table or switching
 * language raises the version, by which holders of laid-out text notice the change.
 */
#include "engine/lang/Strings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/lang/TextPattern.h"

namespace engine {

bool Strings::LoadFolder(const std::filesystem::path& dir, std::vector<std::string>* errors) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
  if (ec && errors) errors->push_back(dir.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes loading and the error list repeatable.
  std::sort(files.begin(), files.end());
  bool any = false;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // One byte past the cap is enough to refuse a file as too big.
    text.resize(StringTable::kMaxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to what was read. A file that did not open gives zero bytes, which Parse
    // refuses.
    text.resize(static_cast<size_t>(in.gcount()));
    std::string why;
    std::optional<StringTable> table = StringTable::Parse(text, file.string(), &why);
    // Add replaces by code, so without this check a "fr.json" holding the code "de" would
    // overwrite the German table.
    if (table && table->code() != file.stem().string()) {
      why = file.string() + ": its code \"" + table->code() + "\" is not its file's name";
      table.reset();
    }
    if (!table) {
      if (errors) errors->push_back(why);
      continue;
    }
    Add(std::move(*table));
    any = true;
  }
  return any;
}

void Strings::Add(StringTable table) {
  // Copied first, because the table it belongs to is moved from on the next line.
  std::string code = table.code();
  tables_.insert_or_assign(std::move(code), std::move(table));
  // Until a language is chosen, the fallback (whichever table came first).
  if (!chosen_ || !tables_.count(language_)) language_ = tables_.count(fallback) ? fallback : tables_.begin()->first;
  // Raised even when another language is in use, since the new table may be the fallback that
  // fills its gaps.
  ++version_;
}

std::vector<std::string> Strings::languages() const {
  std::vector<std::string> out;
  if (tables_.count(fallback)) out.push_back(fallback);
  for (const auto& [code, table] : tables_)
    if (code != fallback) out.push_back(code);
  return out;
}

const StringTable* Strings::Table(std::string_view code) const {
  auto it = tables_.find(code);
  return it == tables_.end() ? nullptr : &it->second;
}

bool Strings::SetLanguage(std::string_view code) {
  if (!Table(code)) return false;
  // Set even if this language is already in use: it pins the choice, so a later Add does not go
  // back to the fallback.
  chosen_ = true;
  if (language_ != code) {
    language_ = std::string(code);
    ++version_;
  }
  return true;
}

const StringTable* Strings::Current() const { return Table(language_); }

const std::string* Strings::Find(std::string_view key) const {
  if (const StringTable* t = Current())
    if (const std::string* s = t->Find(key)) return s;
  if (const StringTable* t = Table(fallback)) return t->Find(key);
  return nullptr;
}

bool Strings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Strings::Text(std::string_view key) const {
  const std::string* s = Find(key);
  return s ? *s : std::string(key);
}

std::string Strings::Format(std::string_view key, const TextArgs& args) const {
  const StringTable* t = Current();
  // A pattern taken from the fallback table still gets its numbers in the style of the language in
  // use.
  return FormatPattern(Text(key), args, t ? t->numbers() : NumberStyle{});
}

std::string Strings::Number(long long value) const {
  const StringTable* t = Current();
  return (t ? t->numbers() : NumberStyle{}).Format(value);
}

}  // namespace engine
