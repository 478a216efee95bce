/*
 * Turns the wheel's JSON text into prize rows and milestones, reporting problems as lines in
 * errors. Read fetches the text under a size limit; Parse and ParseMilestones each take such a
 * text, so one read can serve both. They differ in strictness: the prizes are accepted whole or
 * not at all, while a bad milestone is dropped and the others stay.
 */
#include "game/rewards/LuckyWheelTable.h"


#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

std::vector<DataRewardLuckyWheel> LuckyWheelTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, 64 * 1024, 8);
  // Points into doc, so doc must live as long as it is used. It stays null for unreadable text, a
  // root that is not an object and a missing or wrong "segments", and one message covers them all.
  const nlohmann::json* list = nullptr;
  if (doc && doc->is_object())
    if (auto it = doc->find("segments"); it != doc->end() && it->is_array()) list = &*it;
  if (!list) {
    errors.push_back(fmt::format("{}: {}; the wheel does not spin", file, !doc ? why : "\"segments\" is not a list"));
    return {};
  }
  std::vector<DataRewardLuckyWheel> rows;
  // The cap bounds the work and the number of messages. It lies above the needed count, so nine
  // good rows are still seen as nine and refused, not cut down to eight.
  for (size_t i = 0; i < list->size() && i < 64; ++i) {
    const auto& r = (*list)[i];
    auto refuse = [&](const char* field, const char* what) { errors.push_back(fmt::format("{}: segment {}: \"{}\" {}; row refused", file, i, field, what)); };
    if (!r.is_object()) {
      refuse("(row)", "is not an object");
      continue;
    }
    DataRewardLuckyWheel row;
    auto type = r.find("type");
    // A type that is missing or not text ends in the refusal below, like an unknown name.
    const std::string t = type != r.end() && type->is_string() ? type->get<std::string>() : "";
    if (t == "GOLD") row.Type = TypeGift::GOLD;
    else if (t == "HAT") row.Type = TypeGift::HAT;
    else if (t == "SKIN") row.Type = TypeGift::SKIN;
    else if (t == "PET") row.Type = TypeGift::PET;
    else {
      refuse("type", "is not GOLD, HAT, SKIN or PET");
      continue;
    }
    bool ok = true;
    // A missing field keeps the row's default and is no error; a wrong one is reported and costs
    // the row. The value is read as 64 bits before the cast, so 5000000000 fails the range test
    // instead of wrapping into an int.
    auto number = [&](const char* field, int& out) {
      auto it = r.find(field);
      if (it == r.end()) return;
      if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 1000000) out = static_cast<int>(it->get<int64_t>());
      else refuse(field, "is not a whole number from 0 to 1000000"), ok = false;
    };
    number("id", row.IdType);
    number("amount", row.Amount);
    number("coinReplace", row.NumberCoinReplace);
    // ok is tested after all three fields, so a row with two bad fields gets a message for each.
    if (ok) rows.push_back(row);
  }
  // Only good rows count: eight segments with one refused leave seven, and the whole table goes.
  if (rows.size() != static_cast<size_t>(DataLuckyWheel::kSegments)) {
    errors.push_back(fmt::format("{}: {} good segments, not {}; the wheel does not spin", file, rows.size(), DataLuckyWheel::kSegments));
    return {};
  }
  return rows;
}

std::string LuckyWheelTable::Read(const std::filesystem::path& path, std::vector<std::string>& errors) {
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, 64 * 1024, text, why)) {
    errors.push_back(why + "; the wheel does not spin");
    return {};
  }
  return text;
}

std::vector<DataRewardLuckyWheel> LuckyWheelTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  const std::string text = Read(path, errors);
  // Empty text skips Parse, so a file that could not be read gets one message and not two.
  return text.empty() ? std::vector<DataRewardLuckyWheel>{} : Parse(text, path.string(), errors);
}

std::vector<RewardEndGame> LuckyWheelTable::ParseMilestones(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  std::vector<RewardEndGame> out;
  // No reason is collected here: Parse already reports broken text, and a file without milestones
  // is no error.
  auto doc = engine::JsonLimits::Parse(text, nullptr, 64 * 1024, 8);
  if (!doc || !doc->is_object()) return out;
  auto list = doc->find("milestones");
  if (list == doc->end()) return out;
  if (!list->is_array()) {
    errors.push_back(fmt::format("{}: \"milestones\" is not a list", file));
    return out;
  }
  for (size_t i = 0; i < list->size() && i < 32; ++i) {
    const auto& m = (*list)[i];
    const std::string t = m.is_object() && m.contains("type") && m["type"].is_string() ? m["type"].get<std::string>() : "";
    RewardEndGame r;
    if (t == "HAT") r.Type = TypeEquipment::HAT;
    else if (t == "SKIN") r.Type = TypeEquipment::SKIN;
    else if (t == "PET") r.Type = TypeEquipment::PET;
    else {
      errors.push_back(fmt::format("{}: milestone {}: \"type\" is not HAT, SKIN or PET; refused", file, i));
      continue;
    }
    // -1 marks a missing, wrong or out of range field. It lies below both lower limits, so the
    // test below catches it: "spins": 0 becomes -1 and the milestone is refused.
    auto number = [&](const char* f, int lo) -> int {
      return m.contains(f) && m[f].is_number_integer() && m[f].get<int64_t>() >= lo && m[f].get<int64_t>() <= 1000 ? static_cast<int>(m[f].get<int64_t>()) : -1;
    };
    r.Id = number("id", 0);
    r.NumberWin = number("spins", 1);
    if (r.Id < 0 || r.NumberWin < 1) {
      errors.push_back(fmt::format("{}: milestone {}: \"id\" or \"spins\" is out of range; refused", file, i));
      continue;
    }
    out.push_back(r);
  }
  return out;
}
