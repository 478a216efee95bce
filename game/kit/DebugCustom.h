#pragma once
// Debug output that is discarded: it accepts any values and does nothing with them.
class DebugCustom {
 public:
  template <class... Args>
  static void Log(const Args&...) {}
  template <class... Args>
  static void LogError(const Args&...) {}
  template <class... Args>
  static void LogColor(const Args&...) {}
};
