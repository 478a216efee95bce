/*
 * The single-value reads fetch the field through Get, test its JSON type and then its range, and
 * write the caller's variable only when both fit. Refuse and Problem record the failures: each
 * counts the refusal and adds one message to the error list the caller passed in. Under
 * FirstProblem that list is also the stop signal, because ok() asks whether it is empty. Readers
 * made with At share the list, so a problem in one nested object stops its parent and siblings
 * too.
 */
#include "game/data/JsonFields.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/JsonLimits.h"

using nlohmann::json;

// The error list must be empty at the start: under this policy a message left from an earlier read
// makes every read here do nothing.
JsonFields JsonFields::Strict(const json& object, std::string path, std::string_view file, std::vector<std::string>& errors) {
  JsonFields f(object, std::move(path), file, errors, "");
  f.policy_ = Policy::FirstProblem;
  return f;
}

// The new reader counts its own refusals from 0, so a bad field in a row does not show in the
// parent's refused(). It keeps a reference to `object`, which must outlive it.
JsonFields JsonFields::At(const json& object, std::string path) const {
  JsonFields f(object, std::move(path), file_, errors_, consequence_);
  f.policy_ = policy_;
  return f;
}

// Looks without refusing anything, even after a first problem. The pointer leads into the document
// and lasts only as long as it does.
const json* JsonFields::Find(const char* name) const {
  if (!o_.is_object()) return nullptr;
  auto it = o_.find(name);
  return it == o_.end() ? nullptr : &*it;
}

const json* JsonFields::Get(const char* name, bool required) {
  if (!ok()) return nullptr;
  const json* v = Find(name);
  if (!v && required) Refuse(name, "missing");
  return v;
}

void JsonFields::Refuse(const char* name, std::string_view why) { Refuse(std::string_view(name), why, consequence_); }

// Under FirstProblem the message added here is what turns ok() false, so the test must come before
// it. Path "rows[2]" and name "sign" are reported as "rows[2].sign".
void JsonFields::Refuse(std::string_view name, std::string_view why, std::string_view consequence) {
  if (!ok()) return;
  ++refused_;
  const std::string field = Join(path_, name);
  if (policy_ == Policy::FirstProblem || consequence.empty())
    errors_.push_back(fmt::format("{}: {}: {}", file_, field, why));
  else
    errors_.push_back(fmt::format("{}: {}: {}; {}", file_, field, why, consequence));
}

void JsonFields::Problem(const std::string& field, std::string_view why) {
  if (!ok()) return;
  ++refused_;
  if (policy_ == Policy::FirstProblem || consequence_.empty())
    errors_.push_back(fmt::format("{}: {}: {}", file_, field, why));
  else
    errors_.push_back(fmt::format("{}: {}: {}; {}", file_, field, why, consequence_));
}

bool JsonFields::Require(const char* name) { return Get(name, true) != nullptr; }

void JsonFields::Number(const char* name, double& out, double lo, double hi, bool required) {
  const json* v = Get(name, required);
  if (!v) return;
  if (!v->is_number()) return Refuse(name, "expected a number");
  const double d = v->get<double>();
  // NaN compares false with both bounds, so only the isfinite test stops it.
  if (!std::isfinite(d) || d < lo || d > hi) return Refuse(name, fmt::format("{} is outside {}..{}", d, lo, hi));
  out = d;
}

void JsonFields::Number(const char* name, float& out, double lo, double hi, bool required) {
  // Starting from the current value makes a refusal harmless: the same number is written back, and
  // float to double to float loses nothing.
  double d = out;
  Number(name, d, lo, hi, required);
  out = static_cast<float>(d);
}

namespace {
// A whole number as 64 bits, the largest unsigned ones saturating.
int64_t WholeValue(const json& v) {
  // Read directly as int64_t, 18446744073709551615 would become -1 and could pass a range that
  // allows it. Held at INT64_MAX it fails any upper bound that fits an int.
  return v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX)) : v.get<int64_t>();
}
}  // namespace

// lo and hi must lie within int, as the final cast is not checked. A value written 3.0 is a
// floating number to the parser and is refused.
void JsonFields::Whole(const char* name, int& out, int64_t lo, int64_t hi, bool required) {
  const json* v = Get(name, required);
  if (!v) return;
  if (!v->is_number_integer()) return Refuse(name, "expected a whole number");
  const int64_t n = WholeValue(*v);
  if (n < lo || n > hi) return Refuse(name, fmt::format("{} is outside {}..{}", n, lo, hi));
  out = static_cast<int>(n);
}

void JsonFields::Unsigned(const char* name, uint64_t& out, bool required) {
  const json* v = Get(name, required);
  if (!v) return;
  // The parser keeps whole numbers of 0 or more as unsigned and negative ones as signed, so -1 is
  // refused here.
  if (!v->is_number_unsigned()) return Refuse(name, "expected a whole number of 0 or more");
  out = v->get<uint64_t>();
}

void JsonFields::Whole(const char* name, size_t index, int& out, int64_t lo, int64_t hi) {
  const json* list = Get(name, false);
  // A missing field, a value that is no list and a list that is too short all leave `out` alone
  // without a message.
  if (!list || !list->is_array() || index >= list->size()) return;
  const json& v = (*list)[index];
  const std::string field = Index(name, index);
  if (!v.is_number_integer()) return Refuse(field, "expected a whole number", consequence_);
  const int64_t n = WholeValue(v);
  if (n < lo || n > hi) return Refuse(field, fmt::format("{} is outside {}..{}", n, lo, hi), consequence_);
  out = static_cast<int>(n);
}

void JsonFields::Flag(const char* name, bool& out) {
  const json* v = Get(name, false);
  if (!v) return;
  if (!v->is_boolean()) return Refuse(name, "expected true or false");
  out = v->get<bool>();
}

const std::string* JsonFields::FindText(const char* name, bool required) {
  const json* v = Get(name, required);
  if (!v) return nullptr;
  if (!v->is_string()) {
    Refuse(name, "expected text");
    return nullptr;
  }
  return v->get_ptr<const std::string*>();
}

void JsonFields::Text(const char* name, std::string& out, bool (*shape)(const std::string&), const char* shapeText, size_t maxLength) {
  const std::string* s = FindText(name, false);
  if (!s) return;
  // size() counts bytes: 200 letters of two bytes each make 400 and are over the default 256.
  if (s->size() > maxLength) return Refuse(name, fmt::format("is longer than {} characters", maxLength));
  // shapeText must not be null when a shape is given, since it becomes the message.
  if (shape && !shape(*s)) return Refuse(name, shapeText);
  out = *s;
}

void JsonFields::TextList(const char* name, std::vector<std::string>& out, bool (*shape)(const std::string&), const char* shapeText) {
  const json* v = Get(name, false);
  if (!v) return;
  if (!v->is_array() || v->size() > 256) return Refuse(name, "expected a list of at most 256 texts");
  // Built aside and moved at the end, so one bad entry leaves the caller's whole list as it was.
  std::vector<std::string> list;
  for (const json& item : *v) {
    if (!item.is_string() || item.get<std::string>().size() > 256 || (shape && !shape(item.get<std::string>()))) return Refuse(name, shapeText);
    list.push_back(item.get<std::string>());
  }
  out = std::move(list);
}

const json* JsonFields::List(const char* name, size_t maxSize, bool required) {
  const json* v = Get(name, required);
  if (!v) return nullptr;
  if (!v->is_array()) {
    Refuse(name, "expected an array");
    return nullptr;
  }
  if (v->size() > maxSize) {
    Refuse(name, fmt::format("more than {} entries", maxSize));
    return nullptr;
  }
  return v;
}

bool JsonFields::Only(std::initializer_list<std::string_view> allowed) {
  if (!ok()) return false;
  if (!o_.is_object()) {
    Problem(path_, "expected an object");
    return false;
  }
  for (const auto& item : o_.items())
    if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
      // Stops at the first unknown field, so an object with several gives one message a call.
      Refuse(std::string_view(item.key()), "unknown field", consequence_);
      return false;
    }
  return true;
}

// `out` needs room for n floats. They are written one by one, so for [1, 2, "x"] the first two are
// already replaced when false comes back; use them only on true.
bool JsonFields::Numbers(const json& v, const std::string& field, size_t n, float* out, double limit) {
  if (!ok()) return false;
  if (!v.is_array() || v.size() != n) {
    Problem(field, fmt::format("expected an array of {} numbers", n));
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) {
      Problem(Index(field, i), "expected a number");
      return false;
    }
    const double d = v[i].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) {
      Problem(Index(field, i), fmt::format("{} is outside -{}..{}", d, limit, limit));
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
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
