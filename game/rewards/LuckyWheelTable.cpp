/*
 * Turns the wheel's JSON into a list of segments and a list of milestones, adding a message to the
 * caller's errors for what it refuses. The two lists fail differently: segments are kept only as a
 * complete set, while a bad milestone drops out alone. A caller with text in hand uses Parse and
 * ParseMilestones on the same text, and a caller with a path gets both lists from one read through
 * LoadTable.
 */
#include "game/rewards/LuckyWheelTable.h"

#include <fmt/format.h>

#include "game/data/DataTables.h"
#include "game/data/JsonFields.h"

namespace {

constexpr const char* kFallback = "the wheel does not spin";

std::vector<DataRewardLuckyWheel> Segments(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  JsonFields top(doc, "", file, errors, kFallback);
  const nlohmann::json* list = top.Find("segments");
  if (!list || !list->is_array()) {
    top.Refuse("segments", "is not a list");
    return {};
  }
  std::vector<DataRewardLuckyWheel> rows;
  for (size_t i = 0; i < list->size() && i < 64; ++i) {
    const auto& r = (*list)[i];
    if (!r.is_object()) {
      top.Refuse(fmt::format("segments[{}]", i), "is not an object", "row refused");
      continue;
    }
    JsonFields f(r, fmt::format("segments[{}]", i), file, errors, "row refused");
    DataRewardLuckyWheel row;
    if (f.Require("type"))
      f.Choice("type", row.Type, {{"GOLD", TypeGift::GOLD}, {"HAT", TypeGift::HAT}, {"SKIN", TypeGift::SKIN}, {"PET", TypeGift::PET}});
    f.Whole("id", row.IdType, 0, 1000000);
    f.Whole("amount", row.Amount, 0, 1000000);
    f.Whole("coinReplace", row.NumberCoinReplace, 0, 1000000);
    // Each row has its own JsonFields, so a refusal in one row does not count against the next,
    // and one bad field costs the whole row.
    if (f.refused() == 0) rows.push_back(row);
  }
  // Good rows are counted, not entries: eight entries with one bad leave 7 and the wheel is
  // refused, while ten with two bad leave 8 and pass, the later rows moving up to close the gaps.
  if (rows.size() != static_cast<size_t>(DataLuckyWheel::kSegments)) {
    top.Refuse("segments", fmt::format("has {} good segments, not {}", rows.size(), DataLuckyWheel::kSegments));
    return {};
  }
  return rows;
}

std::vector<RewardEndGame> Milestones(const nlohmann::json& doc, std::string_view file, std::vector<std::string>& errors) {
  std::vector<RewardEndGame> out;
  JsonFields top(doc, "", file, errors, "no milestone");
  const nlohmann::json* list = top.Find("milestones");
  if (!list) return out;
  if (!list->is_array()) {
    top.Refuse("milestones", "is not a list");
    return out;
  }
  for (size_t i = 0; i < list->size() && i < 32; ++i) {
    const auto& m = (*list)[i];
    if (!m.is_object()) {
      top.Refuse(fmt::format("milestones[{}]", i), "is not an object", "refused");
      continue;
    }
    JsonFields f(m, fmt::format("milestones[{}]", i), file, errors, "refused");
    RewardEndGame r;
    if (f.Require("type")) f.Choice("type", r.Type, {{"HAT", TypeEquipment::HAT}, {"SKIN", TypeEquipment::SKIN}, {"PET", TypeEquipment::PET}});
    // A milestone must name its id and spins, where a segment has only its type checked by
    // Require.
    if (f.Require("id")) f.Whole("id", r.Id, 0, 1000);
    if (f.Require("spins")) f.Whole("spins", r.NumberWin, 1, 1000);
    if (f.refused() == 0) out.push_back(r);
  }
  return out;
}

}  // namespace

std::vector<DataRewardLuckyWheel> LuckyWheelTable::Parse(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  auto doc = DataTables::Parse(text, file, kFallback, errors);
  return doc ? Segments(*doc, file, errors) : std::vector<DataRewardLuckyWheel>{};
}

std::vector<RewardEndGame> LuckyWheelTable::ParseMilestones(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
  // A file that does not read was said by Parse, which reads the same text.
  std::vector<std::string> said;
  // What lands in said is dropped, but refusals inside a document that does parse still go to
  // errors.
  auto doc = DataTables::Parse(text, file, kFallback, said);
  return doc ? Milestones(*doc, file, errors) : std::vector<RewardEndGame>{};
}

LuckyWheelTable::Table LuckyWheelTable::LoadTable(const std::filesystem::path& path, std::vector<std::string>& errors) {
  auto doc = DataTables::Read(path, kFallback, errors);
  if (!doc) return {};
  // Braces evaluate left to right, so segment messages come before milestone ones. A refused wheel
  // does not hold back its milestones.
  return {Segments(*doc, path.string(), errors), Milestones(*doc, path.string(), errors)};
}

std::vector<DataRewardLuckyWheel> LuckyWheelTable::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
  return LoadTable(path, errors).segments;
}
