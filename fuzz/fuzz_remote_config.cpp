// The remote-configuration document, its kept copy and the values read from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/LocalRemoteConfig.h"
#include "game/services/TolvarRemoteConfig.h"

// Runs the bytes through the document, cached-copy and value parsers; results are discarded, so
// only a crash or a sanitizer report fails a run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  // Values come only from an accepted document, so the raw text also goes straight to number
  // parsers below.
  if (auto values = engine::LocalRemoteConfig::ParseDocument(text, why))
    for (const auto& [key, value] : *values) {
      (void)TolvarRemoteConfig::ParseInt(value);
      (void)TolvarRemoteConfig::ParseFloat(value);
      (void)TolvarRemoteConfig::ParseBool(value);
    }
  (void)TolvarRemoteConfig::ParseCached(text, why);
  (void)TolvarRemoteConfig::ParseInt(text);
  (void)TolvarRemoteConfig::ParseFloat(text);
  return 0;
}
