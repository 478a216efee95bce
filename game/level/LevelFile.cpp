/*
 * Turns level text into a checked LevelFile and supplies the small conversions it needs. Load
 * reads the file and hands its text to Parse, which goes from JSON to LevelFileReader and then to
 * Check, so a level comes back once both its shape and its road hold together. A failure at any
 * stage gives nullopt, with one message if the caller passed an `error`.
 */
#include "game/level/LevelFile.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/path/SplinePath.h"
#include "engine/platform/JsonLimits.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelFileWriter.h"

namespace {
// Indexed by TrapKind in both directions, so the order must match the enum: "podium" is entry 2,
// as is TrapKind::Podium.
constexpr std::string_view kTrapKinds[] = {"barrier", "lock", "podium", "pusher", "barrel"};
}

std::string TrapKindText(TrapKind kind) { return std::string(kTrapKinds[static_cast<size_t>(kind)]); }

std::optional<TrapKind> ParseTrapKind(std::string_view text) {
  for (size_t i = 0; i < std::size(kTrapKinds); ++i)
    if (kTrapKinds[i] == text) return static_cast<TrapKind>(i);
  return std::nullopt;
}

std::string SignText(char16_t sign) {
  switch (sign) {
    case GateRule::kPlus: return "+";
    case GateRule::kMinus: return "-";
    case GateRule::kTimes: return "\u00D7";
    case GateRule::kDivide: return "\u00F7";
    default: return "?";
  }
}

std::optional<char16_t> ParseSign(std::string_view text) {
  if (text == "+") return GateRule::kPlus;
  if (text == "-") return GateRule::kMinus;
  if (text == "\u00D7") return GateRule::kTimes;
  if (text == "\u00F7") return GateRule::kDivide;
  return std::nullopt;
}

float LevelFile::PathLength() const { return engine::SplinePath(waypoints).length(); }

std::string LevelFile::Check() const { return LevelChecker::Check(*this); }

std::string LevelFile::ToJson() const { return LevelFileWriter::ToJson(*this); }

std::optional<LevelFile> LevelFile::Parse(std::string_view text, std::string_view source, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<LevelFile> {
    if (error) *error = fmt::format("{}: {}", source, why);
    return std::nullopt;
  };
  try {
    std::string why;
    auto doc = engine::JsonLimits::Parse(text, &why, kMaxFileBytes, kMaxDepth);
    if (!doc) return fail(why);
    LevelFile L;
    // The reader was given `source` and its message is passed on as it is; Check knows no file
    // name, so its message goes through `fail` to gain one.
    if (std::string e = LevelFileReader::Read(*doc, source, L); !e.empty()) {
      if (error) *error = e;
      return std::nullopt;
    }
    if (std::string e = L.Check(); !e.empty()) return fail(e);
    return L;
  } catch (const std::exception& e) {
    return fail(std::string("unreadable: ") + e.what());
  }
}

std::optional<LevelFile> LevelFile::Load(const std::string& path, std::string* error) {
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  // One byte past the cap, so that Parse refuses an oversized file without it all being read;
  // a FIFO or folder in a level's place is refused at once instead of blocking the boot.
  std::string text, why;
  if (!engine::JsonLimits::ReadFile(path, kMaxFileBytes + 1, text, why) && text.size() <= kMaxFileBytes) {
    // Drops as many characters as the path has and puts the bare file name there instead; the min
    // keeps substr from throwing when the message is shorter than the path.
    if (error) *error = name + why.substr(std::min(why.size(), path.size()));
    return std::nullopt;
  }
  return Parse(text, name, error);
}

// Without offsets, the first bystander stands in the centre and the rest share one full turn, the
// radius growing by 0.02 after every six. With count 8, numbers 1 to 6 stand at 0.045 and number 7
// at 0.065, each a seventh of a turn further on.
std::vector<engine::Vector2> LevelPeople::Spots() const {
  if (!offsets.empty()) return offsets;
  std::vector<engine::Vector2> out;
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      out.push_back({0, 0});
      continue;
    }
    float angle = 6.2831853f * static_cast<float>(i - 1) / static_cast<float>(std::max(1, count - 1));
    float r = 0.045f + 0.02f * static_cast<float>((i - 1) / 6);
    out.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return out;
}
