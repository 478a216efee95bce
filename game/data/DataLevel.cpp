/*
 * Turns the level record into a readable line or into JSON, and reads the JSON back. ToString
 * writes the level type by name, while ToJson writes its number, which is what FromJson expects.
 */
#include "game/data/DataLevel.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLimits.h"

std::string DataLevel::ToString() const {
  return fmt::format(
      "level: {}, levelType: {}, levelCountToBonus: {}, bonusStepInterstitialIndex: {}, bonusLevelIndex: {}, "
      "displayLevel: {}, isKeyCollected: {}",
      level, EnumName(levelType), levelCountToBonus, bonusStepInterstitialIndex, bonusLevelIndex, displayLevel, isKeyCollected ? "True" : "False");
}

std::string DataLevel::ToJson() const {
  // Doubled braces print as single ones. The text is built by hand because nlohmann's default
  // object sorts its keys and would lose the field order; with only numbers and a boolean, nothing
  // needs escaping.
  return fmt::format(
      "{{\"level\":{},\"levelType\":{},\"levelCountToBonus\":{},\"bonusStepInterstitialIndex\":{},\"bonusLevelIndex\":{},"
      "\"displayLevel\":{},\"isKeyCollected\":{}}}",
      level, static_cast<int32_t>(levelType), levelCountToBonus, bonusStepInterstitialIndex, bonusLevelIndex, displayLevel,
      isKeyCollected ? "true" : "false");
}

std::optional<DataLevel> DataLevel::FromJson(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<DataLevel> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why);
  if (!doc) return fail(why);
  if (!doc->is_object()) return fail("not a JSON object");
  DataLevel r;
  auto readInt = [&](const char* name, int& out) { return engine::JsonLimits::ReadInt32(*doc, name, out, &why); };
  // The type is read through an int that starts at the default, so a missing member leaves
  // Tutorial.
  int type = static_cast<int>(r.levelType);
  // Reading stops at the first member that fails, so the reason passed on is that member's.
  if (!readInt("level", r.level) || !readInt("levelType", type) || !readInt("levelCountToBonus", r.levelCountToBonus) ||
      !readInt("bonusStepInterstitialIndex", r.bonusStepInterstitialIndex) || !readInt("bonusLevelIndex", r.bonusLevelIndex) ||
      !readInt("displayLevel", r.displayLevel))
    return fail(why);
  r.levelType = static_cast<LevelType>(type);
  if (auto it = doc->find("isKeyCollected"); it != doc->end()) {
    // Only true or false is accepted: a 1 or a "true" in quotes fails the whole record.
    if (!it->is_boolean()) return fail("member \"isKeyCollected\" is not a boolean");
    r.isKeyCollected = it->get<bool>();
  }
  return r;
}
