#include "game/data/JsonFields.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

using nlohmann::json;

const json* JsonFields::Find(const char* name) const {
  auto it = o_.find(name);
  return it == o_.end() ? nullptr : &*it;
}

void JsonFields::Refuse(const char* name, std::string_view why) { Refuse(std::string_view(name), why, consequence_); }

void JsonFields::Refuse(std::string_view name, std::string_view why, std::string_view consequence) {
  ++refused_;
  errors_.push_back(fmt::format("{}: \"{}{}\" {}; {}", file_, prefix_, name, why, consequence));
}

bool JsonFields::Require(const char* name) {
  if (Find(name)) return true;
  Refuse(name, "is missing");
  return false;
}

void JsonFields::Number(const char* name, double& out, double lo, double hi) {
  const json* v = Find(name);
  if (!v) return;
  if (!v->is_number() || !std::isfinite(v->get<double>())) return Refuse(name, "is not a number");
  const double d = v->get<double>();
  if (d < lo || d > hi) return Refuse(name, fmt::format("is outside {}..{}", lo, hi));
  out = d;
}

void JsonFields::Number(const char* name, float& out, float lo, float hi) {
  double d = out;
  Number(name, d, lo, hi);
  out = static_cast<float>(d);
}

void JsonFields::Whole(const char* name, int& out, int lo, int hi) {
  const json* v = Find(name);
  if (!v) return;
  if (!v->is_number_integer()) return Refuse(name, "is not a whole number");
  const auto n = v->get<int64_t>();
  if (n < lo || n > hi) return Refuse(name, fmt::format("is outside {}..{}", lo, hi));
  out = static_cast<int>(n);
}

void JsonFields::Whole(const char* name, size_t index, int& out, int lo, int hi) {
  const json* list = Find(name);
  if (!list || !list->is_array() || index >= list->size()) return;
  const json& v = (*list)[index];
  const std::string field = fmt::format("{}[{}]", name, index);
  if (!v.is_number_integer()) return Refuse(field, "is not a whole number", consequence_);
  const auto n = v.get<int64_t>();
  if (n < lo || n > hi) return Refuse(field, fmt::format("is outside {}..{}", lo, hi), consequence_);
  out = static_cast<int>(n);
}

void JsonFields::Flag(const char* name, bool& out) {
  const json* v = Find(name);
  if (!v) return;
  if (!v->is_boolean()) return Refuse(name, "is not true or false");
  out = v->get<bool>();
}

void JsonFields::Text(const char* name, std::string& out, bool (*shape)(const std::string&), const char* shapeText, size_t maxLength) {
  const json* v = Find(name);
  if (!v) return;
  if (!v->is_string()) return Refuse(name, "is not a text");
  const std::string s = v->get<std::string>();
  if (s.size() > maxLength) return Refuse(name, fmt::format("is longer than {} characters", maxLength));
  if (shape && !shape(s)) return Refuse(name, shapeText);
  out = s;
}

void JsonFields::TextList(const char* name, std::vector<std::string>& out, bool (*shape)(const std::string&), const char* shapeText) {
  const json* v = Find(name);
  if (!v) return;
  if (!v->is_array() || v->size() > 256) return Refuse(name, "is not a list of at most 256 texts");
  std::vector<std::string> list;
  for (const json& item : *v) {
    if (!item.is_string() || item.get<std::string>().size() > 256 || (shape && !shape(item.get<std::string>()))) return Refuse(name, shapeText);
    list.push_back(item.get<std::string>());
  }
  out = std::move(list);
}

std::optional<json> JsonFields::Document(std::string_view text, std::string_view file, std::vector<std::string>& errors, size_t maxBytes,
                                         int maxDepth) {
  std::string why;
  auto doc = engine::JsonLimits::Parse(text, &why, maxBytes, maxDepth);
  if (!doc) {
    errors.push_back(fmt::format("{}: {}; not used", file, why));
    return std::nullopt;
  }
  if (!doc->is_object()) {
    errors.push_back(fmt::format("{}: is not a JSON object; not used", file));
    return std::nullopt;
  }
  return doc;
}
