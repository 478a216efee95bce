#pragma once
// The one way a table of assets/data/ is read: the daily gift (daily.json), the gachapon
// (gachapon.json), the shop (shop.json), the wheel and its milestones (wheel.json), the daily
// missions (missions.json), the end-of-level track (reward_track.json), the notifications'
// texts (notifications.json) and the ad account (ads.json). Each table's own class reads its rows from the document this
// gives it, field by field through JsonFields.
//
// What a bad file does, the same for every table, and nothing throws:
// - a file that is missing, not a regular file, over kMaxBytes, not JSON, nested deeper than
//   kMaxDepth or not a JSON object gives one message "<file>: <why>; <fallback>", and the
//   table is its fallback: its built-in rows (daily gift, missions, track) or none (the
//   gachapon does not roll, the wheel does not spin, the shop is empty, no notification, the
//   ads have no account and never fill);
// - a field that does not fit gives one message naming the file and the field, with the row
//   ("<file>: "<list>[<row>].<field>" <why>; <what happens>"), and the table's rule for it:
//   the row is refused (shop, wheel, milestones, track) or the field keeps its built-in value
//   (daily gift, missions); a table that needs a whole shape (the wheel's eight segments, the
//   gachapon's deck holding every prize) and does not end with it is its fallback, with one
//   message more.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class DataTables {
 public:
  static constexpr size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 8;

  // The file as a JSON object, or none with one message ending in `fallback`.
  static std::optional<nlohmann::json> Read(const std::filesystem::path& path, std::string_view fallback, std::vector<std::string>& errors);
  // The same for a text already in hand; `file` names it in messages.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view file, std::string_view fallback,
                                             std::vector<std::string>& errors);
};
