// Texts read back from the settings store and the settings files: the level record, the
// service and ad settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/AdSettings.h"
#include "game/data/DataLevel.h"
#include "game/services/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)DataLevel::FromJson(text, &error);
  std::vector<std::string> errors;
  ServiceSettings s;
  s.Parse(text, "fuzz.json", errors);
  AdUnits units;
  AdSettings::ParseAccount(text, "fuzz.json", units, errors);
  engine::LocalAdNetworkConfig network;
  AdSettings::ParseNetwork(text, "fuzz.json", network, errors);
  return 0;
}
