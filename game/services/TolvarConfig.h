#pragma once
// Build constants of this game that its services report.
#include <string_view>

struct TolvarConfig {
  static constexpr int kVersionCode = 20004;
  static constexpr std::string_view kVersionText = "20004";
  static constexpr std::string_view OPEN_LINK_RATE = "market://details?id=com.qbx.horde.dash";
  static constexpr std::string_view kPackageName = "com.qbx.horde.dash";
};
