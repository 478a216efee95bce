/*
 * Reads notification titles and contents from JSON into a map by kind. Parse takes text and Load
 * takes a path; both pass the document to Read, which checks each kind on its own. Problems are
 * added to the caller's error list, and a document that cannot be read gives an empty result.
 */
#include "game/services/DataNotification.h"

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {
constexpr const char* kFallback = "no notification is sent";
}

DataNotification DataNotification::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Read(*doc, file, errors) : DataNotification{};
}

DataNotification DataNotification::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  return doc ? Read(*doc, path.string(), errors) : DataNotification{};
}

DataNotification DataNotification::Read(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  DataNotification out;
  const std::pair<const char*, TypeNoti> kinds[] = {{"Spin", TypeNoti::Spin}, {"Open_App", TypeNoti::Open_App}};
  JsonFields top(doc, "", file, errors);
  // A bad kind is skipped with continue, so it cannot stop the other from being read. An absent
  // kind simply gets no entry.
  for (const auto& [name, type] : kinds) {
    const nlohmann::json* entry = top.Find(name);
    if (!entry) continue;
    if (!entry->is_object()) {
      top.Refuse(name, "is not an object");
      continue;
    }
    DataNoti d;
    JsonFields f(*entry, name, file, errors);
    auto any = [](const std::string& s) { return !s.empty() && s.size() <= 200; };
    f.TextList("titles", d.ListTitles, any, "is not a list of texts of 1 to 200 characters");
    f.TextList("contents", d.ListContents, any, "is not a list of texts of 1 to 200 characters");
    // Both lists are needed: titles without contents are dropped as a whole rather than stored
    // half filled.
    if (!d.usable()) {
      top.Refuse(std::string_view(name), "needs titles and contents", "not used");
      continue;
    }
    out.DictDataNoti[type] = std::move(d);
  }
  return out;
}

const DataNoti* DataNotification::Find(TypeNoti type) const {
  auto it = DictDataNoti.find(type);
  // Checks usable again because the map is public and may be filled without Read. The pointer
  // stays valid only while that entry remains in the map.
  return it != DictDataNoti.end() && it->second.usable() ? &it->second : nullptr;
}
