#pragma once
// The engine log. One switch turns printing of chatter off (the game does at start-up);
// errors always print. Capture sinks and the recent-lines history receive every message,
// so tests can assert the texts the game writes and the overlay shows them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

class Log {
 public:
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void SetEnabled(bool on);
  static bool enabled();

  struct Entry {
    LogLevel level;
    std::string text;
  };

  // Collects every message written while it lives. Nested captures all receive.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

   private:
    friend class Log;
    std::vector<Entry> entries_;
  };

  // The last messages, for the developer overlay.
  static const std::vector<Entry>& Recent();
};

}  // namespace engine
