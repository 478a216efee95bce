/*
 * Keeps settings in one map from key to a variant of int, float or string. Setters replace both
 * value and type, and getters return the default unless the stored type matches exactly.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

// No conversion takes place: after SetFloat("a", 2.0f), GetInt("a", 7) gives 7.
int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

// Key and value are copied into owned strings, so the caller's buffers need not outlive the call.
void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

// True whatever the stored type, even where a getter of another type would give its default.
bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Finding first lets the map compare the view directly, without building a string; an absent key
// is ignored.
void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

}  // namespace engine
