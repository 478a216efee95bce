#pragma once
// The texts of the local notifications, by kind, from assets/data/notifications.json:
// {"Spin": {"titles": [...], "contents": [...]}, "Open_App": {...}}. Read through DataTables; a kind whose
// lists are missing or empty is refused with a message, the rest is read.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

enum class TypeNoti { None = 0, Spin = 1, Open_App = 2 };

struct DataNoti {
  std::vector<std::string> ListTitles, ListContents;
  bool usable() const { return !ListTitles.empty() && !ListContents.empty(); }
};

struct DataNotification {
  std::map<TypeNoti, DataNoti> DictDataNoti;

  static DataNotification Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors);
  // Reads the file through DataTables.
  static DataNotification Load(const std::filesystem::path& path, std::vector<std::string>& errors);
  // The kind's texts when usable, else none.
  const DataNoti* Find(TypeNoti type) const;

 private:
  static DataNotification Read(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors);
};
