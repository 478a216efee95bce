/*
 * Writes the reward state as JSON text and reads it back, refusing a text with a wrongly typed
 * member.
 */
#include "game/data/DailyRewardData.h"

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

std::string DailyRewardData::ToJson() const {
  std::string out = fmt::format("{{\"DayIndex\":{},\"NextDay\":{}", DayIndex, NextDay);
  // dump adds the quotes and escapes special characters, so any valid UTF-8 text keeps the JSON
  // well formed.
  if (NextDayString) out += ",\"NextDayString\":" + nlohmann::json(*NextDayString).dump();
  out += "}";
  return out;
}

std::optional<DailyRewardData> DailyRewardData::FromJson(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<DailyRewardData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why);
  if (!doc) return fail(why);
  if (!doc->is_object()) return fail("not a JSON object");
  DailyRewardData d;
  if (!engine::JsonLimits::ReadInt32(*doc, "DayIndex", d.DayIndex, &why)) return fail(why);
  // Read as 64 bits, since Unix seconds outgrow a signed 32-bit number in 2038. When absent, it
  // stays 0.
  if (auto it = doc->find("NextDay"); it != doc->end()) {
    if (!it->is_number_integer()) return fail("member \"NextDay\" is not an integer");
    d.NextDay = it->get<int64_t>();
  }
  // A null counts as absent and leaves the text unset.
  if (auto it = doc->find("NextDayString"); it != doc->end() && !it->is_null()) {
    if (!it->is_string()) return fail("member \"NextDayString\" is not a text");
    d.NextDayString = it->get<std::string>();
  }
  return d;
}
